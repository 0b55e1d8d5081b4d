// The cross-tabulation window: layout, the field lists from the catalogue zbmc, what choosing
// a row or column field does, the width of the cross-table's title, help and exit.
#include "vemo9_vuzo/query/w_query_tj.h"

#include <string>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/value_lists.h"

namespace vemo9_vuzo {

RT_WINDOW(w_query_tj);

namespace {

using rt::ui::Rect;

const std::string entry_gap(30, ' ');

template <class C>
C& place(C& control, const char* caption, Rect r) {
    control.text(caption);
    control.geometry(r);
    return control;
}

}  // namespace

FieldEntry split_field_entry(std::string_view entry) {
    auto slash = entry.find('/');
    auto amp = entry.find('&');
    FieldEntry f;
    f.caption = rt::trim(entry.substr(0, slash));
    if (slash != std::string_view::npos) {
        auto from = slash + 1;
        f.code = std::string(entry.substr(from, amp == std::string_view::npos || amp < from
                                                    ? std::string_view::npos
                                                    : amp - from));
    }
    if (amp != std::string_view::npos) f.list = std::string(entry.substr(amp + 1));
    return f;
}

w_query_tj::w_query_tj(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("数据查询结果统计");
    geometry({123, 128, 3333, 2160});
    lay_out();
    open = [this] { fill_field_lists(); };
    ddlb_zl.selectionchanged = [this](int) { row_field_chosen(); };
    ddlb_bl.selectionchanged = [this](int) { column_field_chosen(); };
    dw_tj.clicked = [this](long, const std::string&) { fit_title_width(); };
    dw_tj.losefocus = [this] { fit_title_width(); };
    cb_tj.clicked = [this] { run(); };
    cb_help.clicked = [this] { show_help(); };
    cb_exit.clicked = [this] { close(); };
    wire_output();
}

void w_query_tj::lay_out() {
    const rt::ui::Font bold{.weight = 700};
    const rt::ui::Font arial{.face = "Arial"};
    place(st_3, "正在统计，请稍候:", {2523, 164, 731, 60}).visible(false);
    st_3.font(bold);
    st_3.text_colour(rt::ui::rgb(128, 0, 0));
    place(cb_help, "帮助", {2761, 32, 251, 108}).font(bold);
    dw_cgwcr.geometry({101, 664, 1755, 1072});
    dw_cgwcr.set_data_object("d_vemo_cgwcr");
    dw_1.geometry({1623, 16, 827, 412});
    place(cb_cancel_preview, "取消预览", {389, 1956, 274, 96}).enabled(false);
    place(st_2, "%", {1207, 1960, 78, 80});
    sle_factor.geometry({992, 1960, 206, 80});
    sle_factor.background_colour(rt::ui::Colour::White);
    place(st_1, "显示比例：", {731, 1976, 274, 60});
    place(cb_end, "最末页", {2121, 1956, 251, 96});
    place(cb_first, "第一页", {1339, 1956, 251, 96}).enabled(false);
    place(cb_next, "下一页", {1600, 1956, 251, 96});
    place(cb_prior, "上一页", {1861, 1956, 251, 96}).enabled(false);
    place(cb_preview, "打印预览", {110, 1956, 251, 96});
    place(cb_1, "保存", {2853, 1956, 251, 96});
    dw_bl.geometry({2039, 572, 699, 1084});
    dw_zl.geometry({590, 20, 768, 660});
    place(st_bl, "统计宾栏:", {1189, 108, 247, 56}).font(arial);
    place(cb_print, "打印", {2583, 1956, 251, 96});
    place(cb_tj, "统计", {2510, 32, 251, 108}).font(bold);
    place(cb_exit, "退出", {3013, 32, 251, 108}).font(bold);
    place(st_zl, "统计主栏:", {87, 108, 247, 56}).font(arial);
    dw_tj.geometry({23, 244, 3296, 1696});
    dw_tj.hscroll_bar(true);
    dw_tj.vscroll_bar(true);
    place(gb_1, "请选择统计选项：", {32, 24, 2171, 204}).font(arial);
    gb_1.text_colour(rt::ui::rgb(255, 0, 0));
    for (auto* list : {&ddlb_bl, &ddlb_zl}) {
        list->sorted(false);
        list->vscroll(true);
    }
    ddlb_bl.geometry({1431, 100, 763, 904});
    ddlb_bl.allow_edit(true);
    ddlb_zl.geometry({338, 100, 695, 912});
    ddlb_zl.allow_edit(false);
    for (auto* grid : {&dw_cgwcr, &dw_1, &dw_bl, &dw_zl})
        grid->visible(false);
    int order = 0;
    for (rt::ui::Control* c : std::vector<rt::ui::Control*>{
             &dw_bl, &ddlb_zl, &dw_zl, &ddlb_bl, &cb_tj, &cb_help, &cb_exit, &dw_cgwcr, &dw_tj,
             &dw_1, &cb_preview, &cb_cancel_preview, &sle_factor, &cb_first, &cb_next, &cb_prior,
             &cb_end, &cb_print, &cb_1})
        c->tab_order(order += 10);
}

void w_query_tj::fill_field_lists() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    auto cursor = sqlca.declare(
        "SELECT zddm, zbmc, sort, dwname FROM zbmc "
        "WHERE tjid LIKE '%1%' OR tjid LIKE '%2%' ORDER BY sort");
    if (cursor.open() == 0) {
        std::vector<rt::Value> row;
        while (cursor.fetch(row) == 0) {
            std::string code = rt::trim(row[0].to_text());
            if (code.ends_with("_l")) code.resize(code.size() - 2);
            std::string entry =
                rt::trim(row[1].to_text()) + entry_gap + "/" + code + "&" + row[3].to_text();
            ddlb_zl.add_item(entry);
            ddlb_bl.add_item(entry);
        }
        cursor.close();
    }
    ddlb_zl.add_item("研制人姓名" + entry_gap + "/item_180&d_cdxx_name");
    ddlb_bl.add_item("研制人排名" + entry_gap + "/item_187&d_cdxx_sort");
    ddlb_zl.text("");
    ddlb_bl.text("");
}

void w_query_tj::row_field_chosen() {
    dw_tj.set_data_object("");
    dw_tj.set_trans_object(session().app<vemo9::Application>().sqlca);
}

void w_query_tj::column_field_chosen() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    dw_tj.set_data_object("");
    dw_tj.set_trans_object(sqlca);
    const std::string entry = ddlb_bl.text();
    if (entry.empty()) return;
    dw_bl.set_data_object(split_field_entry(entry).list);
    dw_bl.set_trans_object(sqlca);
    session().open_with_parm("w_select_bl", entry);
}

void w_query_tj::fit_title_width() {
    const std::string heading = "bl" + std::to_string(dw_bl.row_count()) + "_t";
    int x = described_number(dw_tj.describe(heading + ".x"));
    int width = described_number(dw_tj.describe(heading + ".width"));
    dw_tj.set_object_width("title", x + width + 5);
}

void w_query_tj::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                               "w_query_tj");
    session().open_with_parm("w_help", app.v_help);
}

}  // namespace vemo9_vuzo
