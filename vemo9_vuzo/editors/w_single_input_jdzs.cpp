#include "vemo9_vuzo/editors/w_single_input_jdzs.h"

#include <algorithm>
#include <string>

#include "runtime/base/convert.h"
#include "runtime/base/datetime.h"
#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/shared_functions.h"

namespace vemo9_vuzo {

RT_WINDOW(w_single_input_jdzs);

namespace {

constexpr const char* save_title = "系统信息";
constexpr rt::ui::Colour blue{16711680};

bool digits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A month or day as the save writes it: "01" when it was never entered.
std::string two_digits(const rt::Value& part) {
    return part.is_null() ? "01" : date_s(part).to_text();
}

}  // namespace

w_single_input_jdzs::w_single_input_jdzs(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(true);
    control_menu(false);
    lay_out();
    expose("l_tag", l_tag);
    dw_13_2.set_data_object("d_vemo_jdzs_13_2");
    dw_13_3.set_data_object("d_vemo_jdzs_13_3");
    dw_133.set_data_object("d_vemo_jdzs_133");
    dw_303.set_data_object("d_vemo_jdzs_303");

    open = [this] { opened(); };
    dw_1.editchanged = [this](long, const std::string&, const std::string&) { l_tag = 1; };
    dw_1.itemchanged = [this](long, const std::string&, const std::string&) {
        l_tag = 1;
        return 0;
    };
    // Enter moves on as Tab does, with its checks and events.
    dw_1.processenter = [this] {
        dw_1.send_tab();
        return 1;
    };
    for (rt::dw::DataWindowControl* page : {&dw_13_2, &dw_13_3, &dw_133, &dw_303}) {
        // Each keystroke on a page is in the shared row at once.
        page->editchanged = [this, page](long, const std::string&, const std::string&) {
            l_tag = 1;
            page->accept_text();
        };
        page->itemchanged = [this](long, const std::string&, const std::string&) {
            l_tag = 1;
            return 0;
        };
    }
    ue_enter = [this] { focus_next(); };
    for (rt::ui::Control* c :
         {static_cast<rt::ui::Control*>(&sle_2), static_cast<rt::ui::Control*>(&tab_1)})
        c->keydown = [this](rt::ui::Key key) {
            if (key == rt::ui::Key::Enter) ue_enter.trigger();
        };
    cb_save.clicked = [this] { save(); };
    cb_help.clicked = [this] { show_help(); };
    cb_close.clicked = [this] { close_editor(); };
}

void w_single_input_jdzs::lay_out() {
    using vemo9::from_pixels;
    geometry(from_pixels(10, 10, 1070, 560));
    st_2.text("科技成果名称:");
    st_2.text_colour(blue);
    st_2.geometry(from_pixels(10, 16, 100, 20));
    st_2.tab_order(10);
    sle_2.display_only(true);
    sle_2.text_colour(blue);
    sle_2.geometry(from_pixels(110, 12, 820, 24));
    sle_2.tab_order(20);
    dw_1.geometry(from_pixels(4, 44, 940, 68));
    dw_1.border(rt::ui::Border::None);
    dw_1.tab_order(30);
    tab_1.geometry(from_pixels(4, 116, 940, 436));
    tab_1.tab_order(40);
    tabpage_13_2.text("推广应用前景与措施");
    tabpage_13_3.text("主要技术文件目录及来源");
    tabpage_133.text("评价委员会专家测试报告");
    tabpage_303.text("评价意见");
    for (rt::dw::DataWindowControl* page : {&dw_13_2, &dw_13_3, &dw_133, &dw_303}) {
        page->geometry(from_pixels(4, 4, 920, 396));
        page->border(rt::ui::Border::None);
        page->tab_order(10);
    }
    gb_1.geometry(from_pixels(952, 44, 108, 150));
    gb_1.tab_order(50);
    cb_save.text("存储");
    cb_help.text("帮助");
    cb_close.text("退出");
    int y = 62;
    int order = 60;
    for (rt::ui::CommandButton* b : {&cb_save, &cb_help, &cb_close}) {
        b->geometry(from_pixels(966, y, 80, 26));
        b->tab_order(order);
        y += 42;
        order += 10;
    }
}

void w_single_input_jdzs::opened() {
    lstr_parm = parm().get<str_parm>();
    title(lstr_parm.s_title);
    sle_2.text(lstr_parm.s_item_3);
    dw_1.set_data_object(rt::trim(lstr_parm.s_datawindow));
    dw_1.set_trans_object(session().app<vemo9::Application>().sqlca);
    const long rows = dw_1.retrieve(lstr_parm.s_item_4, lstr_parm.s_item_dqdm);
    // Every handler works on the record's row: without it there is nothing to edit. A failed
    // retrieval has shown the database's report.
    if (rows < 1) {
        if (rows == 0) session().message_box("系统提示", "请先存储，再进入子表！");
        close();
        return;
    }
    for (rt::dw::DataWindowControl* page : {&dw_13_2, &dw_13_3, &dw_133, &dw_303})
        dw_1.share_data(*page);
    dw_1.set_focus();
}

bool w_single_input_jdzs::compose_date() {
    const rt::Value year = dw_1.get_item_string(1, "jd_yy");
    const std::string y = year.is_null() ? std::string() : rt::trim(year.text());
    if (y.empty()) {
        dw_1.set_item(1, "item_302", rt::Value(""));
        return true;
    }
    const std::string m = two_digits(dw_1.get_item_string(1, "jd_mm"));
    const std::string d = two_digits(dw_1.get_item_string(1, "jd_dd"));
    const bool valid =
        digits(y) && digits(m) && digits(d) &&
        rt::Date::make(static_cast<int>(rt::to_long(y)), static_cast<int>(rt::to_long(m)),
                       static_cast<int>(rt::to_long(d)))
            .has_value();
    if (!valid) {
        session().message_box("系统提示信息", "非法日期！");
        return false;
    }
    dw_1.set_item(1, "item_302", rt::Value(y + "." + m + "." + d));
    return true;
}

void w_single_input_jdzs::save() {
    if (dw_1.accept_text() != 1) {
        session().message_box(save_title, "数据存盘失败!");
        return;
    }
    if (!compose_date()) return;
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    // A failed update has shown the database's report.
    if (dw_1.update() == 1) {
        sqlca.commit();
        l_tag = 0;
        session().message_box(save_title, "数据存盘成功!");
    } else {
        session().message_box(save_title, "数据存盘失败!");
        sqlca.rollback();
    }
}

void w_single_input_jdzs::close_editor() {
    if (l_tag != 0) {
        const int answer = session().message_box(save_title, "数据窗中有尚未存盘的信息，是否存盘？",
                                                 rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2);
        if (answer == 1) {
            cb_save.clicked.trigger();
            if (l_tag != 0) return;
        }
    }
    close();
}

void w_single_input_jdzs::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                               "w_vuzo_pjnr");
    session().open_with_parm("w_help", app.v_help);
}

}  // namespace vemo9_vuzo
