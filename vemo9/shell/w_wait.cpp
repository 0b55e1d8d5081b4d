#include "vemo9/shell/w_wait.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9 {

RT_WINDOW(w_wait);

w_wait::w_wait(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Child);
    title_bar(false);
    control_menu(false);
    geometry(from_pixels(330, 260, 340, 70));
    st_1.text("正在生成单位库，请稍候......");
    st_1.enabled(false);
    st_1.alignment(rt::ui::Alignment::Center);
    st_1.geometry(from_pixels(10, 25, 320, 20));
}

}  // namespace vemo9
