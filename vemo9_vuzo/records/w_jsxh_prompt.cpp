#include "vemo9_vuzo/records/w_jsxh_prompt.h"

#include "runtime/sys/ini.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/counter_rebuild.h"

namespace vemo9_vuzo {

RT_WINDOW(w_jsxh_prompt);

namespace {

using vemo9::from_pixels;

constexpr const char* ini_name = "vemo9.INI";
constexpr const char* ini_section = "sjdr";
constexpr const char* ini_key = "lauto";
constexpr rt::ui::Colour navy = 8388608;   // rgb(0,0,128)
constexpr rt::ui::Colour dark_red = 128;   // rgb(128,0,0)
constexpr rt::ui::Colour blue = 16711680;  // rgb(0,0,255)

}  // namespace

w_jsxh_prompt::w_jsxh_prompt(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("提示");
    background_colour(rt::ui::Colour::Silver);
    lay_out();
    open = [this] { open_dialog(); };
    cb_js.clicked = [this] { rebuild(); };
    cb_cancel.clicked = [this] { leave(); };
}

void w_jsxh_prompt::lay_out() {
    geometry(from_pixels(200, 160, 520, 260));
    p_1.picture_name("EXCL.BMP");
    p_1.geometry(from_pixels(16, 16, 40, 40));
    mle_1.geometry(from_pixels(68, 12, 432, 120));
    mle_1.display_only(true);
    mle_1.tab_order(0);
    mle_2.text("已有新的数据导入，必须进行数据整理后，方能继续数据处理、数据查询及数据导出！");
    mle_2.geometry(from_pixels(80, 22, 408, 56));
    mle_2.display_only(true);
    mle_2.border(rt::ui::Border::None);
    mle_2.weight(700);
    mle_2.text_colour(navy);
    mle_2.tab_order(0);
    st_2.text("如果数据存储异常终止，也需执行本程序！");
    st_2.geometry(from_pixels(80, 90, 408, 22));
    st_2.weight(700);
    st_2.text_colour(dark_red);
    st_3.text("本程序可能需要较长时间，取决于数据量的大小及您计算机的速度。");
    st_3.geometry(from_pixels(24, 146, 476, 20));
    st_3.font({.size = 9});
    st_1.geometry(from_pixels(16, 208, 140, 22));
    st_1.alignment(rt::ui::Alignment::Center);
    st_1.weight(700);
    st_jls.geometry(from_pixels(160, 208, 120, 22));
    st_jls.text_colour(blue);
    cb_js.text("执行");
    cb_js.geometry(from_pixels(300, 200, 90, 30));
    cb_js.tab_order(30);
    cb_cancel.text("退出");
    cb_cancel.geometry(from_pixels(410, 200, 90, 30));
    cb_cancel.tab_order(20);
}

void w_jsxh_prompt::open_dialog() {
    auto& app = session().app<vemo9::Application>();
    lauto = rt::sys::profile_string(app.dirs.ini_file(ini_name), ini_section, ini_key, "0").value;
    if (lauto != "1") return;
    cb_js.visible(false);
    cb_cancel.visible(false);
    // The rebuild starts once the dialog is on the screen.
    cb_js.clicked.post();
}

void w_jsxh_prompt::rebuild() {
    auto outcome = f_rebuild_counters(session().app<vemo9::Application>().sqlca);
    if (outcome.done) {
        st_1.text("处理完成!");
        session().repaint();
    } else {
        session().message_box("系统提示", "数据整理失败！\n" + outcome.error);
    }
    reset_flag();
    if (outcome.left_out > 0)
        session().message_box(
            "提示", "有" + std::to_string(outcome.left_out) + "条成果没有成果类别，未计入计数表。");
    close_with_return(outcome.done ? 1 : -1);
}

void w_jsxh_prompt::leave() {
    reset_flag();
    close_with_return(0);
}

void w_jsxh_prompt::reset_flag() {
    auto& app = session().app<vemo9::Application>();
    auto written =
        rt::sys::set_profile_string(app.dirs.ini_file(ini_name), ini_section, ini_key, "0");
    if (!written.ok()) session().message_box("系统提示", written.message);
}

}  // namespace vemo9_vuzo
