#include "vemo9/placeholders/placeholder_window.h"

#include "vemo9/shell/layout.h"

namespace vemo9 {

PlaceholderWindow::PlaceholderWindow(rt::ui::Session& session, std::string_view part,
                                     rt::ui::WindowKind kind)
    : Window(session) {
    this->kind(kind);
    geometry(from_pixels(300, 250, 380, 140));
    st_1.geometry(from_pixels(20, 24, 340, 40));
    cb_close.geometry(from_pixels(145, 88, 90, 28));
    cb_close.text("关闭");
    cb_close.default_button(true);
    cb_close.tab_order(10);
    cb_close.clicked = [this] { close(); };
    describe(part);
}

void PlaceholderWindow::describe(std::string_view part) {
    title(std::string(part));
    st_1.text("“" + std::string(part) + "”：系统的这一部分尚未建成。");
}

}  // namespace vemo9
