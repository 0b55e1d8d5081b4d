// Data reorganisation: layout, opening and the counter rebuild.
#include "vemo9_vuzo/records/w_sjzl.h"

#include "runtime/sys/ini.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_sjzl);

namespace {

using vemo9::from_pixels;

constexpr rt::ui::Colour navy = 8388608;  // rgb(0,0,128)
constexpr rt::ui::Colour blue = 16711680;
constexpr rt::ui::Colour red = 255;

}  // namespace

w_sjzl::w_sjzl(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    control_menu(false);
    lay_out();
    dw_yy.set_data_object("d_vemo_year_list");
    open = [this] { open_window(); };
    cb_jsxh.clicked = [this] { rebuild_counters(); };
    cb_check.clicked = [this] { check_required(); };
    cb_exit.clicked = [this] { close(); };
}

void w_sjzl::lay_out() {
    title("数据整理");
    geometry(from_pixels(240, 160, 480, 240));
    st_2.text("数据整理");
    st_2.font({.face = "楷体_GB2312", .size = 22, .weight = 700});
    st_2.text_colour(navy);
    st_2.alignment(rt::ui::Alignment::Center);
    st_2.border(rt::ui::Border::Box);
    st_2.geometry(from_pixels(150, 12, 180, 44));
    st_1.text_colour(blue);
    st_1.geometry(from_pixels(340, 24, 130, 22));
    st_yy.text("请选择年份");
    st_yy.text_colour(red);
    st_yy.geometry(from_pixels(110, 88, 100, 22));
    dw_yy.geometry(from_pixels(220, 84, 100, 24));
    dw_yy.border(rt::ui::Border::None);
    dw_yy.vscroll_bar(false);
    dw_yy.hscroll_bar(false);
    dw_yy.tab_order(50);
    gb_2.geometry(from_pixels(30, 130, 420, 80));
    gb_2.tab_order(30);
    cb_jsxh.text("数据整理");
    cb_jsxh.geometry(from_pixels(60, 156, 100, 32));
    cb_jsxh.tab_order(40);
    cb_check.text("检测必填项");
    cb_check.geometry(from_pixels(190, 156, 100, 32));
    cb_check.tab_order(10);
    cb_exit.text("退出");
    cb_exit.geometry(from_pixels(320, 156, 100, 32));
    cb_exit.tab_order(20);
}

void w_sjzl::open_window() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    dw_yy.set_trans_object(sqlca);
    auto* years = dw_yy.get_child("yyear");
    years->set_trans_object(sqlca);
    years->retrieve();
    dw_yy.insert_row(0);
}

void w_sjzl::rebuild_counters() {
    auto& app = session().app<vemo9::Application>();
    auto written =
        rt::sys::set_profile_string(app.dirs.ini_file("vemo9.INI"), "sjdr", "lauto", "1");
    if (!written.ok()) session().message_box("系统提示", written.message);
    auto outcome = session().open("w_jsxh_prompt");
    if (outcome.is_number() && outcome.number() == rt::Decimal(1))
        session().message_box("", "数据整理完成！");
}

void w_sjzl::check_required() {
    st_1.text("正在检测......");
    session().repaint();
    dw_yy.accept_text();
    auto reported = write_report(dw_yy.get_item(1, "yyear").to_text());
    if (reported) {
        if (*reported > 0)
            session().open("w_show_shjg");
        else
            session().message_box("", "检测通过! 没有丢失必填的表。");
    }
    st_1.text("");
}

}  // namespace vemo9_vuzo
