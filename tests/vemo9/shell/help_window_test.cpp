// The help window and the help-text editor.
#include <gtest/gtest.h>

#include <string>

#include "runtime/ui/window.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::ui::Window;
using rt::ui::WindowKind;
using vemo9test::AppRun;

TEST(HelpWindow, ShowsItsTextReadOnlyUntilClosed) {
    AppRun r;
    const std::string text = "第一行\n第二行\n\n  第四行 ";
    bool handled = false;
    r.d.expect_window("w_help", [&](Window& w) {
        handled = true;
        auto help = r.d.at("w_help");
        EXPECT_EQ(w.kind(), WindowKind::Response);
        EXPECT_EQ(w.title(), "帮助信息");
        EXPECT_TRUE(w.closable_by_user());
        EXPECT_EQ(help.text("mle_1"), text);
        EXPECT_FALSE(help.type("mle_1", "改动"));
        EXPECT_EQ(help.text("mle_1"), text);
        help.click("cb_1");
    });
    r.s.user_action([&] { EXPECT_TRUE(r.s.open_with_parm("w_help", text).is_null()); });
    EXPECT_TRUE(handled);
    EXPECT_FALSE(r.s.is_valid("w_help"));
}

// The editor as a script opens it (its menu item is invisible: see the menu's tests).
rt::ui::DriverActions open_editor(AppRun& r) {
    r.s.user_action([&] { r.s.open("w_help_input"); });
    EXPECT_EQ(r.s.get("w_help_input").kind(), WindowKind::Popup);
    return r.d.at("w_help_input");
}

TEST(HelpTextEditor, SavesANewKeyOrReplacesAStoredOne) {
    AppRun r;
    r.sql("insert into window_h_t (windowname, title, help) values ('w_x', '旧标题', '旧文字')");
    r.start();
    auto editor = open_editor(r);
    EXPECT_EQ(editor.text("sle_1"), "");  // nothing is loaded
    struct Case {
        const char* key;
        const char* box;  // the key when it is stored, "*" when it is new
    };
    const Case cases[] = {{"w_x", "w_x"}, {"w_new", "*"}, {"w_x ", "*"}};  // keys as typed
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string title = std::string("标题 ") + c.key;
        editor.type("sle_1", c.key);
        editor.type("sle_2", title);
        editor.type("mle_help", "第一行\n第二行");
        r.d.expect_box({"", c.box});
        editor.click("cb_print");
        EXPECT_EQ(r.value("select title from window_h_t where windowname = ?", {c.key}).text(),
                  title);
        EXPECT_EQ(r.value("select help from window_h_t where windowname = ?", {c.key}).text(),
                  "第一行\n第二行");
    }
    EXPECT_EQ(r.value("select count(*) from window_h_t where windowname like 'w_x%'").as_long(), 2);
    // The key and the title fit their columns.
    editor.type("sle_1", std::string(50, 'k'));
    EXPECT_EQ(editor.text("sle_1"), std::string(40, 'k'));
    editor.click("cb_close");
    EXPECT_FALSE(r.s.is_valid("w_help_input"));
    r.d.at("w_login").click("p_4");
}

}  // namespace
