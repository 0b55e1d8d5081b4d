#include "vemo9/maintenance/password_gate.h"

#include "vemo9/shell/layout.h"
#include "vemo9/shell/password_change.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

PasswordGate::PasswordGate(rt::ui::Session& s, const GateText& text) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(text.title_bar);
    if (text.title_bar) title("口令验证");
    control_menu(false);
    geometry(from_pixels(330, 260, 360, 150));
    st_1.text(text.prompt);
    st_1.geometry(from_pixels(20, 22, 160, 20));
    sle_1.password(true);
    sle_1.geometry(from_pixels(180, 18, 160, 24));
    sle_1.tab_order(10);
    gb_1.geometry(from_pixels(60, 56, 240, 64));
    cb_1.text("进入");
    cb_1.geometry(from_pixels(80, 76, 88, 28));
    cb_1.tab_order(20);
    cb_2.text("退出");
    cb_2.geometry(from_pixels(192, 76, 88, 28));
    cb_2.tab_order(30);

    open = [this] { sle_1.set_focus(); };
    cb_1.clicked = [this, text] {
        auto& sqlca = session().app<Application>().sqlca;
        if (!password_matches(sqlca, system_password, sle_1.text())) {
            session().message_box("警告", text.wrong_text);
            close();
            return;
        }
        close();
        session().open(text.next);
    };
    cb_2.clicked = [this] { close(); };
}

}  // namespace vemo9
