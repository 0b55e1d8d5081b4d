#include "vemo9_vuzo/records/w_show_shjg.h"

#include "runtime/sys/text_file.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_show_shjg);

namespace {

using vemo9::from_pixels;

}  // namespace

w_show_shjg::w_show_shjg(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    lay_out();
    dw_1.set_data_object("d_show_shjg");
    open = [this] { load(); };
    // The runtime's own box tells a failed print; the viewer stays open.
    cb_print.clicked = [this] { dw_1.print(); };
    cb_exit.clicked = [this] { close(); };
}

void w_show_shjg::lay_out() {
    title("显示审核结果");
    geometry(from_pixels(120, 60, 780, 560));
    dw_1.geometry(from_pixels(8, 8, 764, 490));
    dw_1.vscroll_bar(true);
    dw_1.tab_order(20);
    cb_print.text("打印");
    cb_print.geometry(from_pixels(8, 512, 90, 32));
    cb_print.tab_order(30);
    cb_exit.text("返回");
    cb_exit.geometry(from_pixels(682, 512, 90, 32));
    cb_exit.tab_order(10);
}

void w_show_shjg::load() {
    auto& app = session().app<vemo9::Application>();
    dw_1.reset();
    const char* name = session().is_valid("w_sjzl") ? "vemocheck.txt" : "tjbbshjg.txt";
    // Read line by line, verbatim: a tab or a leading quote is text here.
    auto file = rt::sys::read_text_lines(app.dirs.app_dir() / name);
    if (!file.status.ok() && file.status.fault != rt::sys::Fault::not_found) {
        session().message_box("系统提示", file.status.message);
        return;
    }
    for (const auto& line : file.lines)
        dw_1.set_item(dw_1.insert_row(0), "text", line);
}

}  // namespace vemo9_vuzo
