// The two password change dialogs: the management login password from the login window and the
// system administrator password from the initialisation window. Their checks and messages, the
// new password stored as a hash, the rule for an old plain value, the opener's field updated,
// a failed write reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/base/password.h"
#include "runtime/base/strings.h"
#include "runtime/ui/controls/edit.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::ui::DriverActions;
using rt::ui::Window;
using vemo9test::AppRun;

enum class Stored { hash, plain, no_row, null_value };

// One of the two dialogs, opened from its opener on a fresh application directory.
class DialogRun {
  public:
    explicit DialogRun(bool login) : login_(login) {
        r.register_as("1");
        if (login_)
            r.start();
        else
            r.start_and_log_in();
    }

    const char* dialog() const { return login_ ? "w_changpw_login" : "w_changpw"; }
    const char* old_field() const { return login_ ? "sle_4" : "sle_1"; }
    const char* table() const { return login_ ? "vemoadm" : "inipw"; }
    const char* column() const { return login_ ? "adm_pwd" : "pw"; }

    void store(Stored kind, const std::string& text) {
        r.sql(std::string("delete from ") + table());
        if (kind == Stored::no_row) return;
        rt::Value value = kind == Stored::hash    ? rt::Value(rt::password::hash(text))
                          : kind == Stored::plain ? rt::Value(text)
                                                  : rt::Value();
        r.sql(std::string("insert into ") + table() + " (" + column() + ") values (?)", {value});
    }
    rt::Value stored() { return r.value(std::string("select ") + column() + " from " + table()); }

    // Types `typed` into the opener's password field and opens the dialog from there; `work`
    // works the dialog and must close it; `after` then looks at the opener's field.
    void open(const std::string& typed, const std::function<void(DriverActions&, Window&)>& work,
              const std::function<void(const std::string&)>& after) {
        r.d.expect_window(dialog(), [&](Window& w) {
            auto dlg = r.d.at(dialog());
            work(dlg, w);
        });
        if (login_) {
            auto login = r.d.at("w_login");
            login.type("sle_userpwd", typed);
            login.click("p_5");
            after(login.text("sle_userpwd"));
            return;
        }
        r.d.expect_window("w_ini", [&](Window&) {
            auto ini = r.d.at("w_ini");
            ini.type("sle_1", typed);
            ini.click("cb_2");
            after(ini.text("sle_1"));
            ini.click("cb_3");
        });
        r.d.menu("m_csh");
    }

    AppRun r;

  private:
    bool login_;
};

constexpr const char* success = "您已经成功地更改了口令";
constexpr const char* no_old = "您必须输入原口令！";
constexpr const char* wrong_old = "对不起！原口令错，您不能更改口令！";
constexpr const char* no_new = "新口令不能为空！";
constexpr const char* differ = "两次输入的新口令不一致！";

struct ChangeCase {
    const char* what;
    Stored stored;
    const char* stored_text;
    const char* old_entry;
    const char* new_entry;
    const char* confirmation;
    const char* login_box;   // what w_changpw_login answers
    const char* system_box;  // what w_changpw answers
};

const ChangeCase cases[] = {
    {"no old password", Stored::hash, "Old-1", "", "N1", "N1", no_old, no_old},
    {"old password of blanks", Stored::hash, "Old-1", "   ", "N1", "N1", no_old, no_old},
    {"wrong old password", Stored::hash, "Old-1", "Old-2", "N1", "N1", wrong_old, wrong_old},
    {"old password in another case", Stored::hash, "Old-1", "old-1", "N1", "N1", wrong_old,
     wrong_old},
    {"no stored row", Stored::no_row, "", "Old-1", "N1", "N1", wrong_old, wrong_old},
    {"null stored", Stored::null_value, "", "Old-1", "N1", "N1", wrong_old, wrong_old},
    {"no new password", Stored::hash, "Old-1", "Old-1", "", "", no_new, no_new},
    {"new password of blanks", Stored::hash, "Old-1", "Old-1", "  ", "  ", no_new, no_new},
    {"only the confirmation", Stored::hash, "Old-1", "Old-1", "", "N1", differ, differ},
    {"only the new password", Stored::hash, "Old-1", "Old-1", "N1", "", differ, differ},
    {"confirmation differs", Stored::hash, "Old-1", "Old-1", "N1", "N2", differ, differ},
    {"blanks around the old password and the confirmation", Stored::hash, "Old-1", " Old-1 ", "N1",
     " N1 ", success, success},
    {"new equals old", Stored::hash, "Old-1", "Old-1", "Old-1", "Old-1", success, success},
    {"new with a leading blank", Stored::hash, "Old-1", "Old-1", " N1", " N1", success, success},
    {"old plain value", Stored::plain, "Old-1", " Old-1 ", "N1", "N1", success, success},
    {"old plain value in another case", Stored::plain, "Old-1", "OLD-1", "N1", "N1", wrong_old,
     wrong_old},
    // Trimmed in both dialogs, although the login compares it as stored and so refuses it.
    {"old plain value with blanks", Stored::plain, " Old-1 ", "Old-1", "N1", "N1", success,
     success},
};

TEST(PasswordChange, ChecksMessagesAndTheStoredHash) {
    for (bool login : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(login ? "w_changpw_login: " : "w_changpw: ") + c.what);
            DialogRun run(login);
            run.store(c.stored, c.stored_text);
            const rt::Value before = run.stored();
            const std::string box = login ? c.login_box : c.system_box;
            const bool changed = box == success;
            run.open(
                c.old_entry,
                [&](DriverActions& dlg, Window& w) {
                    EXPECT_EQ(dlg.text(run.old_field()), c.old_entry);
                    EXPECT_EQ(run.r.s.focused_control(), &w.control("sle_2"));
                    dlg.type("sle_2", c.new_entry);
                    dlg.type("sle_3", c.confirmation);
                    run.r.d.expect_box({"提示信息", box});
                    dlg.click("cb_1");
                    EXPECT_EQ(w.is_open(), !changed);
                    if (changed) return;
                    // Refused: the fields stay for a correction.
                    EXPECT_EQ(dlg.text(run.old_field()), c.old_entry);
                    EXPECT_EQ(dlg.text("sle_2"), c.new_entry);
                    dlg.click("cb_2");
                },
                [&](const std::string& opener_field) {
                    EXPECT_EQ(opener_field, changed ? c.new_entry : c.old_entry);
                });
            const rt::Value after = run.stored();
            if (!changed) {
                EXPECT_EQ(after.is_null(), before.is_null());
                if (!before.is_null()) {
                    EXPECT_EQ(after.text(), before.text());
                }
                continue;
            }
            ASSERT_FALSE(after.is_null());
            EXPECT_TRUE(rt::password::is_hash(after.text()));
            EXPECT_TRUE(
                rt::password::verify(rt::trim(c.new_entry), after, rt::password::Legacy::exact));
        }
    }
}

TEST(PasswordChange, ExitChangesNothing) {
    for (bool login : {true, false}) {
        SCOPED_TRACE(login ? "w_changpw_login" : "w_changpw");
        DialogRun run(login);
        run.store(Stored::hash, "Old-1");
        const std::string before = run.stored().text();
        run.open(
            "Old-1",
            [&](DriverActions& dlg, Window&) {
                dlg.type("sle_2", "N1");
                dlg.type("sle_3", "N1");
                dlg.click("cb_2");
            },
            [&](const std::string& opener_field) { EXPECT_EQ(opener_field, "Old-1"); });
        EXPECT_EQ(run.stored().text(), before);
    }
}

TEST(PasswordChange, AFailedWriteIsReportedAndChangesNothing) {
    for (bool login : {true, false}) {
        SCOPED_TRACE(login ? "w_changpw_login" : "w_changpw");
        DialogRun run(login);
        run.store(Stored::hash, "Old-1");
        const std::string before = run.stored().text();
        run.r.sql(std::string("create trigger refuse before update on ") + run.table() +
                  " begin select raise(abort, '写入被拒绝'); end");
        run.open(
            "Old-1",
            [&](DriverActions& dlg, Window& w) {
                dlg.type("sle_2", "N1");
                dlg.type("sle_3", "N1");
                run.r.d.expect_box(
                    {"提示信息", "口令未能更改：写入被拒绝", rt::ui::Icon::StopSign});
                dlg.click("cb_1");
                EXPECT_TRUE(w.is_open());
                dlg.click("cb_2");
            },
            [&](const std::string& opener_field) { EXPECT_EQ(opener_field, "Old-1"); });
        EXPECT_EQ(run.stored().text(), before);
    }
}

TEST(PasswordChange, FieldLengths) {
    const std::string nine = "123456789";
    for (bool login : {true, false}) {
        SCOPED_TRACE(login ? "w_changpw_login" : "w_changpw");
        DialogRun run(login);
        run.open(
            "",
            [&](DriverActions& dlg, Window&) {
                dlg.type(run.old_field(), nine);
                dlg.type("sle_2", nine);
                dlg.type("sle_3", nine);
                // The login's old password has no limit; every other field takes 8.
                EXPECT_EQ(dlg.text(run.old_field()), login ? nine : nine.substr(0, 8));
                EXPECT_EQ(dlg.text("sle_2"), nine.substr(0, 8));
                EXPECT_EQ(dlg.text("sle_3"), nine.substr(0, 8));
                dlg.click("cb_2");
            },
            [](const std::string&) {});
    }
}

TEST(PasswordChange, TheOpenerGoesOnWithTheNewPassword) {
    {
        SCOPED_TRACE("the login logs in with the new management password");
        DialogRun run(true);
        run.open(
            vemo9test::admin_password,
            [&](DriverActions& dlg, Window&) {
                dlg.type("sle_2", "New-2");
                dlg.type("sle_3", "New-2");
                run.r.d.expect_box({"提示信息", success});
                dlg.click("cb_1");
            },
            [](const std::string&) {});
        run.r.d.at("w_login").click("p_3");
        ASSERT_TRUE(run.r.s.is_valid("w_main"));
        EXPECT_EQ(run.r.s.get("w_main").parm().text(), "1");
    }
    {
        SCOPED_TRACE("the initialisation accepts the new system password without retyping");
        DialogRun run(false);
        run.open(
            vemo9test::system_password,
            [&](DriverActions& dlg, Window&) {
                dlg.type("sle_2", " New-3");
                dlg.type("sle_3", " New-3");
                run.r.d.expect_box({"提示信息", success});
                dlg.click("cb_1");
            },
            [&](const std::string& opener_field) {
                EXPECT_EQ(opener_field, " New-3");
                // The password passes: the question comes, and Cancel ends it.
                run.r.d.expect_box({"提示信息", "是否真的要将所有表清空", rt::ui::Icon::Question,
                                    rt::ui::Buttons::OkCancel, 2, 2});
                run.r.d.at("w_ini").click("cb_1");
            });
    }
}

}  // namespace
