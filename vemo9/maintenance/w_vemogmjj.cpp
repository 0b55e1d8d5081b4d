#include "vemo9/maintenance/w_vemogmjj.h"

#include <string>

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_vemogmjj);

w_vemogmjj::w_vemogmjj(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Main);
    title("Untitled");
    icon("AppIcon!");
    control_menu(true);
    min_box(true);
    max_box(true);
    resizable(true);
    geometry(from_pixels(100, 100, 600, 400));
    cb_1.text("none");
    cb_1.geometry(from_pixels(490, 8, 90, 28));
    dw_1.set_data_object("d_vemogmjj");
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    dw_1.hsplit_scroll(true);
    dw_1.geometry(from_pixels(10, 44, 570, 270));
    cb_2.text("update");
    cb_2.geometry(from_pixels(490, 324, 90, 28));

    open = [this] {
        dw_1.set_trans_object(session().app<Application>().sqlca);
        dw_1.retrieve();
    };
    cb_1.clicked = [this] { convert(); };
    cb_2.clicked = [this] { dw_1.update(); };
}

void w_vemogmjj::convert() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        rt::Value id = dw_1.get_item(row, "rept_cgid");
        std::string digits = id.is_null() ? std::string() : id.to_text();
        if (digits.size() < 20) digits.insert(0, 20 - digits.size(), '0');
        dw_1.set_item(row, "vemoid", rt::Value(digits));
    }
    auto& app = session().app<Application>();
    dw_1.save_as(app.dirs.app_dir() / "vemogmjj.txt", rt::dw::SaveType::Text, false);
}

}  // namespace vemo9
