// The login: the registration type decides the roles offered and gs_usertype; the management
// role needs the stored password (a salted hash, or a legacy plain value compared as stored);
// no stored password lets nobody in; the main frame opens with the chosen role.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::ui::Window;
using vemo9test::admin_password;
using vemo9test::AppRun;

// The same box answers a wrong entry and a stored password that is missing, null or blank, so the
// message does not tell which it was.
const rt::ui::ExpectedBox refused{"系统提示信息", "对不起，您没有使用本系统的权限。",
                                  rt::ui::Icon::Exclamation};

// null_level is a registration whose type is null, none is no registration at all; both offer the
// two roles and leave gs_usertype null.
enum class Registration { none, null_level, level };
// passes_through is the registered type "2", which has nothing to do in the login window: the
// start alone leads to the main frame.
enum class Role { passes_through, completing, management };
// setup_hash leaves the password the fixture set up; the other states first delete the vemoadm
// row.
enum class Stored { setup_hash, plain, no_row, null_value };
// What the frame's parameter must be: null for no_parm, "1" after the management role, "2" after
// the completing unit.
enum class Main { not_opened, no_parm, one, two };

// One login, from the registration to the main frame. The usertype follows the registration alone,
// not the role chosen: a null type with the management role still expects nullopt, though the
// frame gets "1".
struct LoginCase {
    const char* what;
    Registration registration;
    const char* level;  // for Registration::level
    Role role;
    Stored stored;
    const char* plain;  // for Stored::plain
    const char* entry;  // typed for the management role
    Main main;
    std::optional<std::string> usertype;
    const char* glrz;  // the role the frame opens the registration window with, if it does
};

// The entry is trimmed, the stored plain value is not: " Secret  " becomes "Secret" and matches a
// stored "Secret", but " Secret" typed against a stored " Secret" is compared as "Secret" and
// refused. An empty stored value is refused even though the empty entry equals it. The completing
// unit gets in with no password row, as its role asks for none.
const LoginCase cases[] = {
    {"registered unit", Registration::level, "2", Role::passes_through, Stored::setup_hash, "", "",
     Main::no_parm, "2", nullptr},
    {"management, hash", Registration::level, "1", Role::management, Stored::setup_hash, "",
     admin_password, Main::one, "1", nullptr},
    {"management, hash, blanks around the entry", Registration::level, "1", Role::management,
     Stored::setup_hash, "", "  Adm-0917 ", Main::one, "1", nullptr},
    {"management, hash, wrong case", Registration::level, "1", Role::management, Stored::setup_hash,
     "", "adm-0917", Main::not_opened, "1", nullptr},
    {"management, hash, empty entry", Registration::level, "1", Role::management,
     Stored::setup_hash, "", "", Main::not_opened, "1", nullptr},
    {"management, plain, blanks around the entry", Registration::level, "1", Role::management,
     Stored::plain, "Secret", " Secret  ", Main::one, "1", nullptr},
    {"management, plain with a blank stored", Registration::level, "1", Role::management,
     Stored::plain, " Secret", " Secret", Main::not_opened, "1", nullptr},
    {"management, plain, wrong case", Registration::level, "1", Role::management, Stored::plain,
     "Secret", "secret", Main::not_opened, "1", nullptr},
    {"management, no password row", Registration::level, "1", Role::management, Stored::no_row, "",
     "", Main::not_opened, "1", nullptr},
    {"management, null password", Registration::level, "1", Role::management, Stored::null_value,
     "", "", Main::not_opened, "1", nullptr},
    {"management, empty password", Registration::level, "1", Role::management, Stored::plain, "",
     "", Main::not_opened, "1", nullptr},
    {"management, blank password", Registration::level, "1", Role::management, Stored::plain, "  ",
     "  ", Main::not_opened, "1", nullptr},
    {"other type", Registration::level, "3", Role::completing, Stored::no_row, "", "", Main::two,
     "3", nullptr},
    {"null type, completing unit", Registration::null_level, "", Role::completing, Stored::no_row,
     "", "", Main::two, std::nullopt, "2"},
    {"null type, management", Registration::null_level, "", Role::management, Stored::setup_hash,
     "", admin_password, Main::one, std::nullopt, "1"},
    {"null type, management, wrong password", Registration::null_level, "", Role::management,
     Stored::setup_hash, "", "Adm-0918", Main::not_opened, std::nullopt, nullptr},
    {"unregistered, completing unit", Registration::none, "", Role::completing, Stored::no_row, "",
     "", Main::two, std::nullopt, "2"},
    {"unregistered, management", Registration::none, "", Role::management, Stored::setup_hash, "",
     admin_password, Main::one, std::nullopt, "1"},
    {"unregistered, management, no password row", Registration::none, "", Role::management,
     Stored::no_row, "", "", Main::not_opened, std::nullopt, nullptr},
};

// Expectations are set before the start, because the windows and boxes appear inside the start or
// the confirming click. A failed ASSERT leaves only this function, so the table's remaining cases
// still run.
void run_case(const LoginCase& c) {
    AppRun r;
    if (c.registration == Registration::level) r.register_as(c.level);
    if (c.registration == Registration::null_level) r.register_as(std::nullopt);
    if (c.stored != Stored::setup_hash) r.sql("delete from vemoadm");
    if (c.stored == Stored::plain) r.sql("insert into vemoadm (adm_pwd) values (?)", {c.plain});
    if (c.stored == Stored::null_value)
        r.sql("insert into vemoadm (adm_pwd) values (?)", {rt::Value()});
    // The registration window is expected only where the type is unknown and the login succeeds;
    // its parameter is the chosen role, the same digit the frame gets.
    if (c.glrz)
        r.d.expect_window("w_glrz", [&](Window& w) {
            EXPECT_EQ(w.parm().text(), c.glrz);
            // True where no registration exists, false where one exists with a null type.
            r.exit_registration(c.registration == Registration::none);
        });
    if (c.main == Main::not_opened) r.d.expect_box(refused);

    r.start();
    if (c.role != Role::passes_through) {
        auto login = r.d.at("w_login");
        if (c.role == Role::management) {
            // For a registration of type "1" the management role is already selected, so only the
            // other states have to click it.
            if (c.registration != Registration::level) login.click("rb_gljg");
            login.type("sle_userpwd", c.entry);
        }
        login.click("p_3");
    }

    EXPECT_EQ(r.app.gs_usertype, c.usertype);
    Window* frame = r.s.window("w_main");
    if (c.main == Main::not_opened) {
        EXPECT_EQ(frame, nullptr);
        ASSERT_TRUE(r.s.is_valid("w_login"));
        EXPECT_EQ(r.d.at("w_login").text("sle_userpwd"), c.entry);  // kept for a retry
        // No frame exists, so the checks below do not apply.
        return;
    }
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(r.s.is_valid("w_login"));
    if (c.main == Main::no_parm)
        EXPECT_TRUE(frame->parm().is_null());
    else
        EXPECT_EQ(frame->parm().text(), c.main == Main::one ? "1" : "2");
}

TEST(Login, RolesPasswordsAndTheMainFrame) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run_case(c);
    }
}

TEST(Login, TheRolesOfferedFollowTheRegistration) {
    struct State {
        bool wcdw_checked, wcdw_enabled, gljg_checked, gljg_enabled, password_shown;
    };
    // Checks on the way that p_2 and p_5 appear and vanish with the password field, while the
    // confirm button p_3 stays visible in both states.
    auto state = [](AppRun& r) {
        auto& w = r.s.get("w_login");
        auto& wcdw = w.control<rt::ui::RadioButton>("rb_wcdw");
        auto& gljg = w.control<rt::ui::RadioButton>("rb_gljg");
        bool shown = w.control("sle_userpwd").visible();
        EXPECT_EQ(w.control("p_2").visible(), shown);
        EXPECT_EQ(w.control("p_5").visible(), shown);
        EXPECT_TRUE(w.control("p_3").visible());
        return State{wcdw.checked(), wcdw.enabled(), gljg.checked(), gljg.enabled(), shown};
    };
    // Compared field by field, so a failure names the property that is off; the SCOPED_TRACE names
    // the registration.
    auto expect = [](State got, State want) {
        EXPECT_EQ(got.wcdw_checked, want.wcdw_checked);
        EXPECT_EQ(got.wcdw_enabled, want.wcdw_enabled);
        EXPECT_EQ(got.gljg_checked, want.gljg_checked);
        EXPECT_EQ(got.gljg_enabled, want.gljg_enabled);
        EXPECT_EQ(got.password_shown, want.password_shown);
    };
    {
        SCOPED_TRACE("management organisation: the password field has the focus");
        AppRun r;
        r.register_as("1");
        r.start();
        // The completing unit is neither checked nor enabled, so the user cannot switch away from
        // the role that needs the password.
        expect(state(r), {false, false, true, true, true});
        EXPECT_EQ(r.s.focused_control(), &r.s.get("w_login").control("sle_userpwd"));
    }
    {
        SCOPED_TRACE("another type: completing unit only");
        AppRun r;
        // "9" is a type other than "1" and "2", which have cases of their own; the table above
        // uses "3" for the same purpose.
        r.register_as("9");
        r.start();
        expect(state(r), {true, true, false, false, false});
    }
    {
        SCOPED_TRACE("unregistered: both roles, switching shows and hides the password");
        AppRun r;
        r.start();
        expect(state(r), {true, true, false, true, false});
        r.d.at("w_login").click("rb_gljg");
        expect(state(r), {false, true, true, true, true});
        // Switching the role moves the focus too, so the password can be typed at once.
        EXPECT_EQ(r.s.focused_control(), &r.s.get("w_login").control("sle_userpwd"));
        r.d.at("w_login").click("rb_wcdw");
        expect(state(r), {true, true, false, true, false});
    }
}

TEST(Login, EnterInThePasswordFieldIsConfirm) {
    AppRun r;
    r.register_as("1");
    r.start();
    auto login = r.d.at("w_login");
    login.type("sle_userpwd", "wrong");
    r.d.expect_box(refused);
    login.enter();
    EXPECT_TRUE(r.s.is_valid("w_login"));
    // Typing replaces the refused entry kept in the field; added to it, the password would not
    // match.
    login.type("sle_userpwd", admin_password);
    login.enter();
    ASSERT_TRUE(r.s.is_valid("w_main"));
    EXPECT_EQ(r.s.get("w_main").parm().text(), "1");
}

TEST(Login, ExitEndsTheRun) {
    AppRun r;
    r.start();
    // p_4 leaves without a login. The list of opened windows shows that no main frame came up on
    // the way.
    r.d.at("w_login").click("p_4");
    EXPECT_TRUE(r.s.open_windows().empty());
    EXPECT_EQ(r.d.opened(), std::vector<std::string>{"w_login"});
}

TEST(Login, ChangeOfPasswordGetsTheTypedText) {
    AppRun r;
    r.register_as("1");
    r.start();
    auto login = r.d.at("w_login");
    // The blanks show that the dialog gets the text untrimmed and unchecked, whereas confirming
    // trims the entry before comparing it.
    login.type("sle_userpwd", " old ");
    r.d.expect_window("w_changpw_login", [&](Window& w) {
        EXPECT_EQ(w.parm().text(), " old ");
        r.d.at("w_changpw_login").click("cb_2");
    });
    login.click("p_5");
    EXPECT_TRUE(r.s.is_valid("w_login"));
    EXPECT_FALSE(r.s.is_valid("w_main"));
    // Closing the dialog returns to the login with the entry untouched and does not count as a
    // login.
    EXPECT_EQ(login.text("sle_userpwd"), " old ");
}

}  // namespace
