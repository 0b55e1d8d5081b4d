#include "vemo9/maintenance/w_sk.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9 {

RT_WINDOW(w_sk);
RT_WINDOW(w_mywin);

namespace {

void untitled(rt::ui::Window& w) {
    w.kind(rt::ui::WindowKind::Main);
    w.title("Untitled");
    w.control_menu(true);
    w.min_box(true);
    w.max_box(true);
    w.resizable(true);
}

}  // namespace

w_sk::w_sk(rt::ui::Session& s) : Window(s) {
    untitled(*this);
    geometry(from_pixels(100, 100, 480, 120));
    int x = 16;
    for (auto [button, caption] : {std::pair{&cb_1, "按技术职称"}, std::pair{&cb_2, "文化程度"},
                                   std::pair{&cb_3, "性别"}, std::pair{&cb_4, "按年龄构成"}}) {
        button->text(caption);
        button->geometry(from_pixels(x, 30, 100, 30));
        x += 112;
    }
}

w_mywin::w_mywin(rt::ui::Session& s) : Window(s) {
    untitled(*this);
    geometry(from_pixels(100, 100, 400, 300));
}

}  // namespace vemo9
