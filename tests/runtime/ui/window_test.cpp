// Opening and closing windows: parameters, return values, the close box, windows without a
// control menu, activation, named access across windows, ownership.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/ui/ui_fixture.h"

using namespace rt::ui;
using testing::ElementsAre;

namespace {

// Opens w_t_dialog with the text of sle_1 and shows what came back in st_result.
class w_t_opener : public uitest::LoggingWindow {
  public:
    explicit w_t_opener(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Main);
        activate = [this] { note("opener activate"); };
        cb_open.clicked = [this] {
            Parm r = session().open_with_parm("w_t_dialog", sle_1.text());
            note("open returned");
            st_result.text(r.text_or("null"));
        };
    }
    SingleLineEdit sle_1{*this, "sle_1"};
    CommandButton cb_open{*this, "cb_open"};
    StaticText st_result{*this, "st_result"};
    std::string is_mode = "view";
};
RT_WINDOW(w_t_opener);

// A modal dialog: cb_ok answers its field's text, cb_cancel closes without an answer;
// cb_poke writes into the opener by the opener's name.
class w_t_dialog : public uitest::LoggingWindow {
  public:
    explicit w_t_dialog(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Response);
        expose("il_count", il_count);
        open = [this] { sle_1.text(parm().text()); };
        activate = [this] { note("dialog activate"); };
        cb_ok.clicked = [this] { close_with_return(sle_1.text() + "!"); };
        cb_cancel.clicked = [this] { close(); };
        cb_poke.clicked = [this] {
            auto* opener = session().find<w_t_opener>("w_t_opener");
            opener->sle_1.text("written by the dialog");
            opener->is_mode = "edit";
            session().get("w_t_opener").control<StaticText>("st_result").text("poked");
        };
        cb_missing.clicked = [this] { session().get("w_t_nowhere").control("sle_1").text("x"); };
    }
    SingleLineEdit sle_1{*this, "sle_1"};
    CommandButton cb_ok{*this, "cb_ok"};
    CommandButton cb_cancel{*this, "cb_cancel"};
    CommandButton cb_poke{*this, "cb_poke"};
    CommandButton cb_missing{*this, "cb_missing"};
    long il_count = 7;
};
RT_WINDOW(w_t_dialog);

// A response window without title bar and control menu: only cb_1 closes it.
class w_t_locked : public Window {
  public:
    explicit w_t_locked(Session& s) : Window(s) {
        kind(WindowKind::Response);
        title_bar(false);
        control_menu(false);
        cb_1.clicked = [this] { close_with_return("done"); };
    }
    CommandButton cb_1{*this, "cb_1"};
};
RT_WINDOW(w_t_locked);

// A popup that refuses to close while ib_busy is set, and opens w_t_owned.
class w_t_popup : public Window {
  public:
    explicit w_t_popup(Session& s) : Window(s) {
        kind(WindowKind::Popup);
        closequery = [this] { return ib_busy ? 1 : 0; };
        cb_child.clicked = [this] { session().open("w_t_owned"); };
    }
    CommandButton cb_child{*this, "cb_child"};
    bool ib_busy = true;
};
RT_WINDOW(w_t_popup);

class w_t_owned : public Window {
  public:
    explicit w_t_owned(Session& s) : Window(s) { kind(WindowKind::Popup); }
};
RT_WINDOW(w_t_owned);

using WindowTest = uitest::UiTest;

TEST_F(WindowTest, ParameterInAndValueBackReadRightAfterOpen) {
    s.open("w_t_opener");
    d.type("sle_1", "abc");
    d.expect_window("w_t_dialog", [&](Window& w) {
        EXPECT_EQ(d.text("sle_1"), "abc");  // the parameter, read in open
        EXPECT_EQ(s.active_window(), &w);
        d.type("sle_1", "xyz");
        d.click("cb_ok");
    });
    d.click("cb_open");
    EXPECT_EQ(d.text("st_result"), "xyz!");
    // The opener's activate runs again when the dialog closes, before its script goes on.
    EXPECT_THAT(log(), ElementsAre("opener activate", "dialog activate", "opener activate",
                                   "open returned"));
    EXPECT_FALSE(s.is_valid("w_t_dialog"));
}

TEST_F(WindowTest, CloseBoxAndPlainCloseGiveNull) {
    s.open("w_t_opener");
    d.expect_window("w_t_dialog", [&](Window&) { d.close_box(); });
    d.click("cb_open");
    EXPECT_EQ(d.text("st_result"), "null");

    d.at("w_t_opener").control<StaticText>("st_result").text("");
    d.expect_window("w_t_dialog", [&](Window&) { d.click("cb_cancel"); });
    d.click("cb_open");
    EXPECT_EQ(d.text("st_result"), "null");
}

TEST_F(WindowTest, WindowWithoutControlMenuIgnoresEscAndCloseBox) {
    d.expect_window("w_t_locked", [&](Window& w) {
        d.close_box();
        d.esc();
        EXPECT_TRUE(w.is_open());
        d.click("cb_1");
    });
    EXPECT_EQ(s.open("w_t_locked").text(), "done");
}

TEST_F(WindowTest, ClosequeryRefusesUntilAllowed) {
    s.open("w_t_popup");
    auto* popup = s.find<w_t_popup>("w_t_popup");
    EXPECT_EQ(popup->close(), -1);
    d.close_box();
    EXPECT_TRUE(s.is_valid("w_t_popup"));
    popup->ib_busy = false;
    d.close_box();
    EXPECT_FALSE(s.is_valid("w_t_popup"));
}

TEST_F(WindowTest, DialogReachesOpenerByName) {
    s.open("w_t_opener");
    d.expect_window("w_t_dialog", [&](Window&) {
        d.click("cb_poke");
        EXPECT_EQ(d.at("w_t_opener").text("st_result"), "poked");
        // And the other way: an exposed instance variable read by name, without the class.
        EXPECT_EQ(s.get("w_t_dialog").var("il_count").as_long(), 7);
        s.get("w_t_dialog").set_var("il_count", rt::Value(9));
        EXPECT_EQ(s.find<w_t_dialog>("w_t_dialog")->il_count, 9);
        EXPECT_TRUE(s.get("w_t_dialog").has_var("il_count"));
        EXPECT_FALSE(s.get("w_t_dialog").has_var("il_missing"));
        d.click("cb_ok");
    });
    d.click("cb_open");
    auto* opener = s.find<w_t_opener>("w_t_opener");
    EXPECT_EQ(opener->sle_1.text(), "written by the dialog");
    EXPECT_EQ(opener->is_mode, "edit");
}

TEST_F(WindowTest, MissingWindowIsAScriptErrorAndTheDialogGoesOn) {
    s.open("w_t_opener");
    d.expect_script_error("w_t_nowhere");
    d.expect_window("w_t_dialog", [&](Window&) {
        d.click("cb_missing");
        d.click("cb_ok");
    });
    d.click("cb_open");
    EXPECT_EQ(d.text("st_result"), "!");
}

TEST_F(WindowTest, UnknownClassThrowsScriptError) {
    EXPECT_THROW(s.open("w_t_no_such_class"), rt::ScriptError);
    EXPECT_TRUE(s.open_windows().empty());
}

TEST_F(WindowTest, OpeningAnOpenClassActivatesIt) {
    s.open("w_t_opener");
    s.open("w_t_popup");
    EXPECT_EQ(s.active_window()->class_name(), "w_t_popup");
    s.open("w_t_opener");
    EXPECT_EQ(s.open_windows().size(), 2u);
    EXPECT_EQ(s.active_window()->class_name(), "w_t_opener");
}

TEST_F(WindowTest, ModelessWindowClosesWithItsOwner) {
    s.open("w_t_popup");
    d.click("cb_child");
    ASSERT_TRUE(s.is_valid("w_t_owned"));
    Window* owned = s.window("w_t_owned");
    s.find<w_t_popup>("w_t_popup")->ib_busy = false;
    s.get("w_t_popup").close();
    EXPECT_FALSE(s.is_valid("w_t_owned"));
    EXPECT_FALSE(s.is_valid(owned));
}

TEST_F(WindowTest, ModalWindowBlocksTheOthers) {
    s.open("w_t_opener");
    d.expect_window("w_t_dialog", [&](Window&) {
        EXPECT_THROW(d.at("w_t_opener").click("cb_open"), DriverError);
        d.click("cb_ok");
    });
    d.click("cb_open");
}

TEST_F(WindowTest, SessionsAreIndependent) {
    s.open("w_t_opener");
    TestDriver other_driver([](const std::string& m) { ADD_FAILURE() << m; });
    Session other(other_driver);
    EXPECT_FALSE(other.is_valid("w_t_opener"));
    other.open("w_t_popup");
    EXPECT_FALSE(s.is_valid("w_t_popup"));
}

}  // namespace
