/*
 * Decides from the stored registration type which role may be chosen, checks the management
 * password where one is needed, and opens w_main. The open event reads the type into gs_usertype
 * and sets the two radio buttons; their click handlers keep them exclusive and show or hide the
 * password controls. Confirming, by p_3 or by Enter in the password field, goes through one
 * handler that tests the password and passes the role on.
 */
#include "vemo9/shell/w_login.h"

#include <optional>
#include <string>

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/password_change.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_login);

w_login::w_login(rt::ui::Session& s) : Window(s) {
    using rt::ui::Key;
    kind(rt::ui::WindowKind::Popup);
    title_bar(false);
    control_menu(false);
    border(rt::ui::Border::None);
    // The layout of the background picture "登陆口.gif" (480 x 320 pixels), centred on a
    // 1024 x 768 screen.
    geometry(from_pixels(272, 224, 480, 320));
    p_1.picture_name("登陆口.gif");
    p_1.geometry(from_pixels(0, 0, 480, 320));
    rb_wcdw.text("成果完成单位");
    rb_wcdw.checked(true);
    rb_wcdw.geometry(from_pixels(70, 141, 18, 18));
    rb_wcdw.tab_order(10);
    phl_2.picture_name("wcdw.gif");
    phl_2.geometry(from_pixels(90, 135, 120, 24));
    rb_gljg.geometry(from_pixels(260, 141, 18, 18));
    rb_gljg.tab_order(20);
    phl_1.picture_name("cggl.gif");
    phl_1.geometry(from_pixels(280, 135, 120, 24));
    p_2.picture_name("mima.gif");
    p_2.geometry(from_pixels(90, 180, 60, 24));
    sle_userpwd.password(true);
    sle_userpwd.auto_hscroll(true);
    sle_userpwd.geometry(from_pixels(160, 180, 230, 24));
    sle_userpwd.tab_order(30);
    p_3.picture_name("queren.gif");
    p_3.geometry(from_pixels(88, 252, 88, 30));
    p_5.picture_name("gg.gif");
    p_5.geometry(from_pixels(196, 252, 88, 30));
    p_4.picture_name("tuichu.gif");
    p_4.geometry(from_pixels(304, 252, 88, 30));

    open = [this] {
        auto& app = session().app<Application>();
        // No row (or a failed read) leaves the type null: an unregistered installation.
        std::optional<std::string> type;
        app.sqlca.select_into("SELECT userid.unit_level FROM userid", {}, type);

        if (type == "1") {
            // The button is checked before its handler is triggered, because the handler returns
            // at once for an unchecked button and the password controls would not be set.
            rb_gljg.checked(true);
            rb_gljg.enabled(true);
            rb_wcdw.checked(false);
            rb_wcdw.enabled(false);
            rb_gljg.clicked.trigger();
        } else {
            // A missing type and a stored value other than "1" both come here; the null case is
            // opened up to both roles further down.
            rb_wcdw.checked(true);
            rb_gljg.checked(false);
            rb_wcdw.clicked.trigger();
            rb_gljg.enabled(false);
            rb_wcdw.enabled(true);
        }
        if (type) {
            app.gs_usertype = type;
        } else {
            // Unregistered: both roles, the completing unit preselected.
            app.gs_usertype.reset();
            rb_wcdw.checked(true);
            rb_wcdw.enabled(true);
            rb_gljg.enabled(true);
            rb_gljg.checked(false);
            rb_wcdw.clicked.trigger();
        }
        // A registered completing unit needs no choice, so the main window opens at once, without
        // a role parameter. It opens before this window closes, because the run ends when no
        // window is left.
        if (app.gs_usertype == "2") {
            session().open("w_main");
            close();
        }
    };

    rb_wcdw.clicked = [this] {
        // The two handlers clear each other's button, and this test keeps a click on an unchecked
        // one from changing anything.
        if (!rb_wcdw.checked()) return;
        rb_gljg.checked(false);
        sle_userpwd.visible(false);
        p_5.visible(false);
        p_2.visible(false);
    };

    rb_gljg.clicked = [this] {
        if (!rb_gljg.checked()) return;
        rb_wcdw.checked(false);
        p_5.visible(true);
        p_2.visible(true);
        p_3.visible(true);
        sle_userpwd.visible(true);
        sle_userpwd.set_focus();
    };

    p_3.clicked = [this] {
        auto& app = session().app<Application>();
        // A registered "1" needs the password, and so does an installation without a type when
        // management is picked. With no type and the completing unit picked, or with another
        // stored type, the result is false and the check is skipped.
        bool required = app.gs_usertype == "1" || (!app.gs_usertype && rb_gljg.checked());
        if (required && !password_matches()) {
            session().message_box("系统提示信息", "对不起，您没有使用本系统的权限。",
                                  rt::ui::Icon::Exclamation, rt::ui::Buttons::Ok);
            return;
        }
        // The role comes from the radio button, not from gs_usertype, which may be null here.
        session().open_with_parm("w_main", rb_gljg.checked() ? "1" : "2");
        close();
    };

    sle_userpwd.keydown = [this](Key key) {
        // Enter runs the same handler as the confirm picture, so both ways pass the same password
        // check.
        if (key == Key::Enter) p_3.clicked.trigger();
    };

    p_4.clicked = [this] { close(); };

    // The typed password goes along as the old one, and the dialog writes a changed one back into
    // this field.
    p_5.clicked = [this] { session().open_with_parm("w_changpw_login", sle_userpwd.text()); };
}

// The qualified call picks the free function of the namespace; unqualified, the name would find
// this member, which takes no arguments.
bool w_login::password_matches() {
    return vemo9::password_matches(session().app<Application>().sqlca, management_password,
                                   sle_userpwd.text());
}

}  // namespace vemo9
