// The help window: shows the help text it is opened with, read only, until "关闭". Its own
// issue completes it (icon, layout); what its callers rely on is here already.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9 {
namespace {

class w_help : public rt::ui::Window {
  public:
    explicit w_help(rt::ui::Session& s) : Window(s) {
        kind(rt::ui::WindowKind::Response);
        title("帮助信息");
        min_box(true);
        max_box(true);
        geometry(from_pixels(160, 100, 520, 400));
        mle_1.geometry(from_pixels(12, 12, 496, 320));
        mle_1.display_only(true);
        mle_1.vscroll(true);
        mle_1.auto_vscroll(true);
        mle_1.tab_order(10);
        cb_1.geometry(from_pixels(215, 348, 90, 28));
        cb_1.text("关闭");
        cb_1.tab_order(20);
        open = [this] { mle_1.text(parm().text_or("")); };
        cb_1.clicked = [this] { close(); };
    }

    rt::ui::MultiLineEdit mle_1{*this, "mle_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
};
RT_WINDOW(w_help);

}  // namespace
}  // namespace vemo9
