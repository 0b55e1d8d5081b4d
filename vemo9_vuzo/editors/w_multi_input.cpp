#include "vemo9_vuzo/editors/w_multi_input.h"

#include <array>
#include <map>
#include <utility>

#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/records/f_validation.h"

namespace vemo9_vuzo {

RT_WINDOW(w_multi_input);

namespace {

constexpr std::string_view persons = "d_vemo_zyyzry";
constexpr std::string_view committee = "d_vemo_jdwyhmd";
constexpr std::string_view units = "d_vemo_hzwcdw";
constexpr std::string_view patents = "d_vemo_zlqk";
constexpr const char* chairman = "主任委员";
constexpr rt::ui::Colour blue{16711680};

// What differs between the four forms: the column made current on opening and after an add
// (nullptr: the current column stays) and the help key.
struct Form {
    std::string_view name;
    const char* first_column;
    const char* added_column;
    const char* help;
};

constexpr std::array<Form, 4> forms = {{
    {persons, "item_187", "item_180", "w_vuzo_cgwcr"},
    {committee, nullptr, "item_191", "w_vuzo_jdwyh"},
    {units, "item_176", "item_170", "w_vuzo_hzwcdw"},
    {patents, "patent_st", nullptr, "w_vuzo_zlqk"},
}};

const Form* form_named(std::string_view name) {
    for (const Form& f : forms)
        if (f.name == name) return &f;
    return nullptr;
}

// The columns that never make a row count as filled.
bool ignored_in_empty_rows(const std::string& column) {
    return column == "item_4" || column == "item_dqdm" || column == "item_191a" ||
           column == "item_188";
}

}  // namespace

w_multi_input::w_multi_input(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(true);
    control_menu(false);
    lay_out();
    expose("l_tag", l_tag);
    expose("patent_num_ap", patent_num_ap);
    expose("patent_num_au", patent_num_au);

    open = [this] { opened(); };
    // Every keystroke and every change marks the list changed first, refused ones too.
    dw_1.editchanged = [this](long, const std::string&, const std::string&) { changed(); };
    dw_1.itemchanged = [this](long row, const std::string& column, const std::string& data) {
        return item_changed(row, column, data);
    };
    // Enter moves on as Tab does, with its checks and events.
    dw_1.processenter = [this] {
        dw_1.send_tab();
        return 1;
    };
    cb_add.clicked = [this] { add_row(); };
    cb_del.clicked = [this] { delete_row(); };
    cb_save.clicked = [this] { save(); };
    cb_help.clicked = [this] { show_help(); };
    cb_exit.clicked = [this] { exit(); };
}

void w_multi_input::lay_out() {
    using vemo9::from_pixels;
    geometry(from_pixels(10, 10, 1070, 600));
    gb_1.geometry(from_pixels(620, 2, 440, 44));
    gb_1.tab_order(10);
    st_2.text("科技成果名称:");
    st_2.text_colour(blue);
    st_2.geometry(from_pixels(10, 16, 100, 20));
    st_2.tab_order(20);
    sle_mc.display_only(true);
    sle_mc.text_colour(blue);
    sle_mc.geometry(from_pixels(110, 12, 500, 24));
    sle_mc.tab_order(30);
    dw_1.geometry(from_pixels(4, 52, 1054, 540));
    dw_1.border(rt::ui::Border::Lowered);
    dw_1.vscroll_bar(true);
    dw_1.tab_order(40);
    cb_add.text("新增");
    cb_del.text("删除");
    cb_save.text("存储");
    cb_help.text("帮助");
    cb_exit.text("退出");
    int x = 632;
    int order = 50;
    for (rt::ui::CommandButton* b : {&cb_add, &cb_del, &cb_save, &cb_help, &cb_exit}) {
        b->geometry(from_pixels(x, 14, 80, 26));
        b->tab_order(order);
        x += 84;
        order += 10;
    }
    cb_save.enabled(false);
}

rt::db::Transaction& w_multi_input::sqlca() {
    return session().app<vemo9::Application>().sqlca;
}

std::string w_multi_input::number_column() const {
    return dw_1.has_object() && dw_1.column_count() > 0 ? dw_1.column(0).name : std::string();
}

void w_multi_input::opened() {
    lstr_parm = parm().get<str_parm>();
    lstr_parm.s_datawindow = rt::trim(lstr_parm.s_datawindow);
    title(lstr_parm.s_title);
    sle_mc.text(lstr_parm.s_item_3);
    dw_1.set_data_object(lstr_parm.s_datawindow);
    dw_1.set_trans_object(sqlca());
    // A failed retrieval has shown the database's report; the grid stays empty.
    dw_1.retrieve(lstr_parm.s_item_4, lstr_parm.s_item_dqdm);
    const Form* form = form_named(lstr_parm.s_datawindow);
    if (form && form->first_column) dw_1.set_column(form->first_column);
    dw_1.set_focus();
    dw_1.set_row_focus_indicator(rt::dw::DataWindow::FocusIndicator::Hand);
    if (is_form(persons)) normalise_persons();
    if (is_form(committee)) sortbyitem_191();
}

void w_multi_input::normalise_persons() {
    bool any = false;
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        const rt::Value flag = dw_1.get_item_string(row, "item_188");
        if (!flag.is_null() && (flag.text() == "1" || flag.text() == "0")) continue;
        dw_1.set_item(row, "item_188", rt::Value("0"));
        any = true;
    }
    // Stored without a question; a failure has shown its report and leaves the values to the
    // next save.
    if (any) dw_1.update();
}

void w_multi_input::sortbyitem_191() {
    std::map<std::string, std::string> codes;
    auto cursor = sqlca().declare("SELECT xxmc, xxdm FROM zdxx WHERE zddm = 'item_191'");
    int rc = cursor.open();
    std::vector<rt::Value> entry;
    while (rc == 0 && (rc = cursor.fetch(entry)) == 0)
        if (!entry[0].is_null() && !entry[1].is_null())
            codes.emplace(entry[0].text(), rt::trim(entry[1].text()));
    cursor.close();
    if (rc != 100) {
        session().message_box("系统提示",
                              "无法读取评价委员会职务的排序代码：" + sqlca().sqlerrtext(),
                              rt::ui::Icon::Exclamation);
        codes.clear();
    }
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        const rt::Value role = dw_1.get_item_string(row, "item_191");
        auto found = role.is_null() || role.text().empty() ? codes.end() : codes.find(role.text());
        const std::string code = found == codes.end() ? "9" : found->second;
        dw_1.set_item(row, "item_191a", rt::Value(code));
    }
    dw_1.set_sort("item_191a A, item_190 A");
    dw_1.sort();
}

void w_multi_input::changed() {
    l_tag = 1;
    cb_save.enabled(true);
}

int w_multi_input::item_changed(long row, const std::string& column, const std::string& data) {
    changed();
    if (!is_form(committee) || column != "item_191" || data != chairman) return 0;
    for (long other = 1; other <= dw_1.row_count(); ++other) {
        if (other == row) continue;
        const rt::Value role = dw_1.get_item_string(other, "item_191");
        // Refused with the column's own message.
        if (!role.is_null() && role.text() == chairman) return 1;
    }
    return 0;
}

void w_multi_input::add_row() {
    const std::string missing =
        f_validation(session(), dw_1, lstr_parm.s_datawindow + " %", dw_1.get_row());
    // "" is a check that could not be made; its reason has been shown.
    if (missing != "null") {
        if (!missing.empty()) focus_column(dw_1, missing);
        return;
    }
    l_tag = 1;
    const long number = dw_1.row_count() + 1;
    const long row = dw_1.insert_row(0);
    if (row < 1) return;
    dw_1.scroll_to_row(row);
    if (is_form(committee) || is_form(patents)) {
        dw_1.set_item(row, number_column(), rt::Value(number));
    } else if (is_form(persons)) {
        dw_1.set_item(row, "item_188", rt::Value("0"));
        dw_1.set_item(row, "item_187", rt::Value(dw_1.row_count()));
    }
    dw_1.set_item(row, "item_4", rt::Value(lstr_parm.s_item_4));
    dw_1.set_item(row, "item_dqdm", rt::Value(lstr_parm.s_item_dqdm));
    const Form* form = form_named(lstr_parm.s_datawindow);
    focus_column(dw_1, form && form->added_column ? form->added_column : "");
    cb_save.enabled(true);
}

void w_multi_input::delete_row() {
    l_tag = 1;
    dw_1.delete_row(0);
    // The rows below the gap close up; those above keep their numbers.
    const std::string number = number_column();
    for (long row = dw_1.get_row(); row >= 1 && row <= dw_1.row_count(); ++row)
        dw_1.set_item(row, number, rt::Value(row));
    if (is_form(committee)) sortbyitem_191();
    cb_save.enabled(true);
}

void w_multi_input::delline(rt::dw::DataWindow& dw_n) {
    const int columns = rt::to_long(dw_n.describe("datawindow.column.count"));
    std::vector<std::string> looked_at;
    for (int c = 2; c <= columns; ++c) {
        std::string name = dw_n.describe("#" + std::to_string(c) + ".name");
        if (!ignored_in_empty_rows(name)) looked_at.push_back(std::move(name));
    }
    long row = 1;
    while (row <= dw_n.row_count()) {
        bool empty = true;
        for (const std::string& column : looked_at)
            if (!rt::trim(dw_n.get_item(row, column).to_text()).empty()) {
                empty = false;
                break;
            }
        // The row that moves into the gap is looked at next.
        if (empty)
            dw_n.delete_row(row);
        else
            ++row;
    }
}

void w_multi_input::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    if (const Form* form = form_named(lstr_parm.s_datawindow))
        rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                                   form->help);
    session().open_with_parm("w_help", app.v_help);
}

void w_multi_input::exit() {
    if (l_tag != 0) {
        const int answer = session().message_box("系统信息", "数据窗中有尚未存盘的信息，是否存盘？",
                                                 rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2);
        if (answer == 1) {
            cb_save.clicked.trigger();
            if (l_tag > 0) return;
        }
    }
    if (is_form(persons)) {
        if (dw_1.row_count() == 0) {
            session().message_box("提示", "成果完成人员名单不能为空！");
            return;
        }
        if (dw_1.row_count() == 1) {
            const std::string missing = f_validation(session(), dw_1, persons, 1);
            if (missing != "null") {
                if (!missing.empty()) {
                    dw_1.set_row(1);
                    focus_column(dw_1, missing);
                }
                return;
            }
        }
    }
    close();
}

}  // namespace vemo9_vuzo
