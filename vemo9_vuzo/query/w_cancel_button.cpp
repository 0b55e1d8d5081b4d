// The progress box of the query retrieval.
#include "vemo9_vuzo/query/w_cancel_button.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_cancel_button);

w_cancel_button::w_cancel_button(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Popup);
    title("");
    control_menu(false);
    geometry({810, 733, 1303, 421});
    background_colour(rt::ui::rgb(192, 192, 192));
    st_1.text("已检索到的记录数:");
    st_1.alignment(rt::ui::Alignment::Center);
    st_1.geometry({100, 140, 640, 80});
    st_count.text("0");
    st_count.font({.weight = 700});
    st_count.enabled(false);
    st_count.geometry({760, 140, 400, 80});
    cb_1.text("中止检索");
    cb_1.geometry({480, 260, 343, 100});
    cb_1.visible(false);
    cb_1.default_button(true);
    cb_1.cancel_button(true);
    cb_1.clicked = [this] { session().app<vemo9::Application>().ib_cancelbut_open = false; };
}

}  // namespace vemo9_vuzo
