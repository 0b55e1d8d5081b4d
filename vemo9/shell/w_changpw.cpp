/*
 * Builds a modal dialog that takes the old password, a new one and its confirmation, and hands the
 * three texts to change_password with system_password as the one to change. The old field is
 * filled from the open parameter when the window opens. After a successful change the new text
 * goes back into the entry field of w_ini, and then the dialog closes.
 */
#include "vemo9/shell/w_changpw.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/password_change.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_changpw);

w_changpw::w_changpw(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("更改口令");
    control_menu(true);
    geometry(from_pixels(330, 250, 340, 230));
    gb_1.geometry(from_pixels(16, 10, 308, 140));
    st_1.text("原口令：");
    st_1.alignment(rt::ui::Alignment::Right);
    st_1.geometry(from_pixels(28, 34, 110, 20));
    sle_1.geometry(from_pixels(146, 30, 160, 24));
    st_2.text("请输入新口令：");
    st_2.alignment(rt::ui::Alignment::Right);
    st_2.geometry(from_pixels(28, 72, 110, 20));
    sle_2.geometry(from_pixels(146, 68, 160, 24));
    st_3.text("新口令确认：");
    st_3.alignment(rt::ui::Alignment::Right);
    st_3.geometry(from_pixels(28, 110, 110, 20));
    sle_3.geometry(from_pixels(146, 106, 160, 24));
    st_pw.geometry(from_pixels(16, 156, 308, 16));
    for (auto* field : {&sle_1, &sle_2, &sle_3}) {
        field->password(true);
        field->limit(8);
    }
    cb_1.text("更改");
    cb_1.geometry(from_pixels(70, 180, 90, 28));
    cb_2.text("退出");
    cb_2.geometry(from_pixels(180, 180, 90, 28));
    // The new password first; the old one is filled by the opener.
    sle_2.tab_order(10);
    sle_3.tab_order(20);
    cb_1.tab_order(30);
    cb_2.tab_order(40);
    sle_1.tab_order(50);

    open = [this] { sle_1.text(parm().text_or("")); };

    cb_1.clicked = [this] {
        auto& sqlca = session().app<Application>().sqlca;
        // A false result leaves the dialog open with its entries in place, so the user can correct
        // them and press the button again.
        if (!change_password(session(), sqlca, system_password, sle_1.text(), sle_2.text(),
                             sle_3.text()))
            return;
        // The opener is looked up by name and skipped when it is not open. Without this copy w_ini
        // would keep the old password and its next check would refuse it.
        if (auto* opener = session().window("w_ini"))
            opener->control<rt::ui::SingleLineEdit>("sle_1").text(sle_2.text());
        close();
    };

    cb_2.clicked = [this] { close(); };
}

}  // namespace vemo9
