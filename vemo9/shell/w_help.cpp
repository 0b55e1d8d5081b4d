/*
 * Shows the text received as the open parameter in a scrolling display-only field, and closes on
 * the button.
 */
#include "vemo9/shell/w_help.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9 {

w_help::w_help(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title("帮助信息");
    min_box(true);
    max_box(true);
    icon("Question!");
    geometry(from_pixels(160, 100, 520, 400));
    mle_1.geometry(from_pixels(12, 12, 496, 320));
    mle_1.display_only(true);
    mle_1.vscroll(true);
    mle_1.auto_vscroll(true);
    mle_1.tab_order(10);
    cb_1.geometry(from_pixels(215, 348, 90, 28));
    cb_1.text("关闭");
    cb_1.tab_order(20);

    // The text is set at opening because it arrives with the open call; without a text parameter
    // the field is empty.
    open = [this] { mle_1.text(parm().text_or("")); };
    cb_1.clicked = [this] { close(); };
}
RT_WINDOW(w_help);

}  // namespace vemo9
