#include "vemo9/shell/w_delay.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_delay);

w_delay::w_delay(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(false);
    control_menu(false);
    geometry(from_pixels(400, 300, 220, 120));
    gb_1.geometry(from_pixels(8, 4, 204, 108));
    st_1.text("打包完成!");
    st_1.alignment(rt::ui::Alignment::Center);
    st_1.geometry(from_pixels(20, 30, 180, 20));
    cb_1.text("确定");
    cb_1.weight(700);
    cb_1.default_button(true);
    cb_1.geometry(from_pixels(65, 70, 90, 28));
    cb_1.tab_order(10);

    open = [this] {
        auto& app = session().app<Application>();
        // An application directory that can no longer be entered leaves the packer's folder
        // current; the note is shown all the same, and the ini file is found regardless.
        (void)app.dirs.set_current_dir(app.gs_apppath);
    };
    cb_1.clicked = [this] { close(); };
}

}  // namespace vemo9
