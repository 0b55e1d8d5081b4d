/*
 * Builds a modal dialog that collects an old password, a new one and its confirmation, and passes
 * them to change_password with management_password as the one to change. The text typed in the
 * login arrives as the open parameter and fills sle_4, so the user starts at the new password.
 * Success writes the new text into the login's field and closes the dialog, while a refusal keeps
 * it open.
 */
#include "vemo9/shell/w_changpw_login.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/password_change.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_changpw_login);

w_changpw_login::w_changpw_login(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("更改口令");
    control_menu(true);
    geometry(from_pixels(330, 250, 340, 230));
    gb_1.geometry(from_pixels(16, 10, 308, 140));
    st_1.text("原口令：");
    st_1.alignment(rt::ui::Alignment::Right);
    st_1.geometry(from_pixels(28, 34, 110, 20));
    sle_4.geometry(from_pixels(146, 30, 160, 24));
    st_2.text("请输入新口令：");
    st_2.alignment(rt::ui::Alignment::Right);
    st_2.geometry(from_pixels(28, 72, 110, 20));
    sle_2.geometry(from_pixels(146, 68, 160, 24));
    st_3.text("新口令确认：");
    st_3.alignment(rt::ui::Alignment::Right);
    st_3.geometry(from_pixels(28, 110, 110, 20));
    sle_3.geometry(from_pixels(146, 106, 160, 24));
    for (auto* field : {&sle_4, &sle_2, &sle_3, &sle_1})
        field->password(true);
    // The limit of eight characters covers the new password and its confirmation; sle_4 is given
    // none here.
    sle_2.limit(8);
    sle_3.limit(8);
    sle_1.visible(false);
    sle_1.geometry(from_pixels(146, 156, 160, 24));
    st_pw.visible(false);
    st_pw.geometry(from_pixels(28, 156, 110, 20));
    cb_1.text("确认 ");
    cb_1.geometry(from_pixels(70, 180, 90, 28));
    cb_2.text("退出");
    cb_2.geometry(from_pixels(180, 180, 90, 28));
    // The new password first; the old one is filled by the opener.
    sle_2.tab_order(10);
    sle_3.tab_order(20);
    cb_1.tab_order(30);
    cb_2.tab_order(40);
    sle_4.tab_order(50);

    open = [this] { sle_4.text(parm().text_or("")); };

    cb_1.clicked = [this] {
        auto& sqlca = session().app<Application>().sqlca;
        if (!change_password(session(), sqlca, management_password, sle_4.text(), sle_2.text(),
                             sle_3.text()))
            return;
        // The login compares sle_userpwd with the stored password when the user confirms, so the
        // old text left there would be refused. A login window that is not open is skipped.
        if (auto* opener = session().window("w_login"))
            opener->control<rt::ui::SingleLineEdit>("sle_userpwd").text(sle_2.text());
        close();
    };

    cb_2.clicked = [this] { close(); };
}

}  // namespace vemo9
