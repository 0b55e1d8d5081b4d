/*
 * Gates its result on one check: the OK handler passes the typed text to password_matches on the
 * application's own connection, and the password itself is never handed back to the opener.
 * Everything the window does is wired up in the constructor.
 */
#include "vemo9/registration/w_glrz_pwd.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/password_change.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_glrz_pwd);

w_glrz_pwd::w_glrz_pwd(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("管理机构口令");
    control_menu(true);
    geometry(from_pixels(300, 250, 360, 150));
    st_1.text("登记为管理机构须输入管理机构登录口令：");
    st_1.geometry(from_pixels(20, 16, 320, 20));
    sle_userpwd.password(true);
    sle_userpwd.geometry(from_pixels(20, 44, 320, 24));
    sle_userpwd.border(rt::ui::Border::Lowered);
    sle_userpwd.tab_order(10);
    cb_ok.text("确定");
    cb_ok.default_button(true);
    cb_ok.geometry(from_pixels(80, 96, 90, 28));
    cb_ok.tab_order(20);
    cb_cancel.text("取消");
    cb_cancel.cancel_button(true);
    cb_cancel.geometry(from_pixels(190, 96, 90, 28));
    cb_cancel.tab_order(30);

    open = [this] { sle_userpwd.set_focus(); };
    cb_ok.clicked = [this] {
        auto& sqlca = session().app<Application>().sqlca;
        if (!password_matches(sqlca, management_password, sle_userpwd.text())) {
            session().message_box("系统提示信息", "对不起，您没有使用本系统的权限。",
                                  rt::ui::Icon::Exclamation, rt::ui::Buttons::Ok);
            // Returning before close_with_return keeps the window open after the message, with the
            // typed text still in place, so the user can correct it and press OK again.
            return;
        }
        close_with_return("1");
    };
    cb_cancel.clicked = [this] { close(); };
}

}  // namespace vemo9
