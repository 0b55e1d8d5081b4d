#include "vemo9_vuzo/query/w_achievesum.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/datetime.h"
#include "runtime/base/strings.h"
#include "runtime/dw/expr/quote.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_achievesum);

namespace {

constexpr const char* summary_title = "系统提示信息";

using Key = std::pair<std::string, std::string>;  // item_4, item_dqdm

// The heading row of the saved file: the grid's headings, but "地方部门登记号" and "推荐部门".
const std::vector<std::string> file_headings = {
    "序号",     "地方部门登记号", "项目名称",   "完成单位", "学科分类", "完成人",
    "推荐部门", "联系人",         "联系人电话", "",         "",         ""};

std::string rtrim(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

w_achievesum::w_achievesum(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Popup);
    lay_out();
    cb_1.clicked = [this] { build(); };
    cb_2.clicked = [this] { save(); };
    cb_3.clicked = [this] { close(); };
}

void w_achievesum::lay_out() {
    title("项目汇总表");
    icon("AppIcon!");
    min_box(true);
    max_box(true);
    resizable(true);
    geometry({0, 0, 4603, 1844});
    struct Label {
        rt::ui::StaticText& text;
        const char* caption;
        rt::ui::Rect place;
    };
    for (const Label& l :
         {Label{st_2, "完成单位：", {18, 40, 270, 64}},
          Label{st_1, "推荐单位：", {900, 40, 270, 64}},
          Label{st_3, "成果年份：", {1790, 40, 270, 64}}, Label{st_4, "至", {2260, 40, 60, 64}},
          Label{st_5, "批准登记日期：", {2540, 40, 380, 64}},
          Label{st_6, "(yyyy-mm-dd)", {2920, 40, 370, 64}},
          Label{st_7, "至", {3630, 40, 60, 64}}}) {
        l.text.text(l.caption);
        l.text.geometry(l.place);
    }
    struct Field {
        rt::ui::SingleLineEdit& edit;
        const char* text;
        rt::ui::Rect place;
        int tab;
    };
    for (const Field& f : {Field{sle_wcdw, " ", {288, 28, 600, 88}, 10},
                           Field{sle_tjdw, " ", {1170, 28, 600, 88}, 20},
                           Field{sle_year1, "", {2060, 28, 190, 88}, 30},
                           Field{sle_year2, "", {2330, 28, 190, 88}, 40},
                           Field{sle_djdate1, "", {3300, 28, 320, 88}, 50},
                           Field{sle_djdate2, "", {3700, 28, 320, 88}, 60}}) {
        f.edit.text(f.text);
        f.edit.geometry(f.place);
        f.edit.tab_order(f.tab);
    }
    cb_1.text("生成项目汇总表");
    cb_1.geometry({2934, 140, 460, 100});
    cb_1.tab_order(70);
    cb_2.text("项目汇总表存储为Excel文件");
    cb_2.geometry({3404, 140, 720, 100});
    cb_2.tab_order(80);
    cb_2.enabled(false);
    cb_3.text("退出");
    cb_3.geometry({4134, 140, 420, 100});
    cb_3.tab_order(90);
    dw_1.set_data_object("d_achieve_sum");
    dw_1.geometry({18, 260, 4549, 1480});
    dw_1.vscroll_bar(true);
    dw_1.hsplit_scroll(true);
    dw_1.live_scroll(true);
    dw_1.border(rt::ui::Border::Lowered);
    dw_1.tab_order(80);
    dw_2.set_data_object("d_cgwcr_achievesum");
    dw_2.visible(false);
    dw_2.tab_order(90);
}

bool w_achievesum::conditions(std::string& expression) {
    expression = "1 = 1";
    const auto like = [](const char* column, const std::string& t) {
        return std::string(" and ") + column + " like " + rt::dw::quote("%" + t + "%");
    };
    const std::string unit = rt::trim(sle_wcdw.text());
    const std::string recommender = rt::trim(sle_tjdw.text());
    if (!unit.empty()) expression += like("item_9", unit);
    if (!recommender.empty()) expression += like("item_128", recommender);
    struct Bound {
        const rt::ui::SingleLineEdit& edit;
        const char* op;
    };
    for (const Bound& b : {Bound{sle_djdate1, ">="}, Bound{sle_djdate2, "<="}}) {
        const std::string t = rt::trim(b.edit.text());
        if (t.empty()) continue;
        auto day = rt::Date::parse(t);
        if (!day) {
            session().message_box(summary_title, "批准登记日期必须是有效的日期（yyyy-mm-dd）！");
            return false;
        }
        expression +=
            std::string(" and item_121 ") + b.op + " date(" + rt::dw::quote(day->to_iso()) + ")";
    }
    for (const Bound& b : {Bound{sle_year1, ">="}, Bound{sle_year2, "<="}}) {
        const std::string t = rt::trim(b.edit.text());
        if (!t.empty())
            expression += std::string(" and left(item_4, 4) ") + b.op + " " + rt::dw::quote(t);
    }
    return true;
}

void w_achievesum::build() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    std::string expression;
    if (!conditions(expression)) return;
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    cb_2.enabled(false);
    dw_1.set_trans_object(sqlca);
    dw_1.set_filter("");
    if (dw_1.retrieve() < 0) return;
    dw_1.set_filter(expression);
    dw_1.filter();
    fill_rows();
    cb_2.enabled(dw_1.row_count() > 0);
    session().set_pointer(rt::ui::Pointer::Arrow);
    session().message_box(summary_title, "项目汇总表生成完毕！");
}

void w_achievesum::fill_rows() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    const long rows = dw_1.row_count();
    std::map<Key, std::string> completers;
    for (long row = 1; row <= rows; ++row)
        completers[{dw_1.get_item(row, "item_4").to_text(),
                    dw_1.get_item(row, "item_dqdm").to_text()}];
    // The completers of every listed record, each record's in the order of their sequence.
    std::set<Key> started;
    auto persons = sqlca.declare(
        "SELECT item_4, item_dqdm, item_180 FROM cgwcr ORDER BY item_4, item_dqdm, item_187");
    std::vector<rt::Value> found;
    if (persons.open() == 0)
        while (persons.fetch(found) == 0) {
            Key key{found[0].to_text(), found[1].to_text()};
            auto it = completers.find(key);
            if (it == completers.end()) continue;
            if (!started.insert(key).second) it->second += ";";
            it->second += found[2].to_text();
        }
    persons.close();
    // The discipline names by code without trailing blanks; a code that two rows share has
    // none, as a single-row read of it finds no single name.
    std::map<std::string, std::optional<std::string>> disciplines;
    auto codes = sqlca.declare("SELECT xxdm, xxmc FROM xkfl");
    if (codes.open() == 0)
        while (codes.fetch(found) == 0) {
            if (found[0].is_null()) continue;
            auto [it, fresh] =
                disciplines.try_emplace(rtrim(found[0].to_text()), found[1].to_text());
            if (!fresh) it->second.reset();
        }
    codes.close();
    for (long row = 1; row <= rows; ++row) {
        dw_1.set_item(row, "xh", std::to_string(row));
        const rt::Value code = dw_1.get_item(row, "item_15");
        std::string name;
        if (!code.is_null())
            if (auto it = disciplines.find(rtrim(code.to_text()));
                it != disciplines.end() && it->second)
                name = *it->second;
        dw_1.set_item(row, "item_15", name);
        dw_1.set_item(row, "item_14",
                      completers[{dw_1.get_item(row, "item_4").to_text(),
                                  dw_1.get_item(row, "item_dqdm").to_text()}]);
    }
}

void w_achievesum::save() {
    const std::string& folder = session().app<vemo9::Application>().gs_apppath;
    for (long row = 1, rows = dw_1.row_count(); row <= rows; ++row) {
        dw_1.set_item(row, "item_121", rt::Value());
        dw_1.set_item(row, "item_4", "");
        dw_1.set_item(row, "item_dqdm", "");
    }
    if (dw_1.save_as(folder + "xmhz.xls", rt::dw::SaveType::Excel, file_headings) != 1) {
        session().message_box(summary_title, "xmhz.xls存储失败：" + dw_1.file_error());
        return;
    }
    session().message_box(summary_title, "存储完毕！文件名为xmhz.xls,存储在:" + folder + "目录下");
}

}  // namespace vemo9_vuzo
