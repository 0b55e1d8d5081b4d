// Text entry: when modified runs, the GBK byte limit, refusal of text without a GBK form,
// display-only fields, Enter in single- and multi-line edits, the edit mask's spin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "runtime/base/gbk.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/edit_mask.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/ui/ui_fixture.h"

using namespace rt::ui;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Covers the kinds of text entry next to a default button and a picture. The handlers write a
// shared log, so the tests can check the order of events across controls and not just that they
// ran.
class w_t_form : public uitest::LoggingWindow {
  public:
    explicit w_t_form(Session& s) : LoggingWindow(s) {
        sle_1.tab_order(10);
        sle_2.tab_order(20);
        mle_1.tab_order(30);
        em_1.tab_order(40);
        cb_ok.tab_order(50);
        // Counted in GBK bytes, so 8 allows eight ASCII characters or four Chinese ones.
        sle_1.limit(8);
        // Enter in a single-line edit clicks this button, which is where the "ok" after "modified"
        // comes from.
        cb_ok.default_button(true);
        em_1.spin(true);
        // Minimum, maximum and step, in that order.
        em_1.spin_range(1, 99, 3);
        sle_1.getfocus = [this] { note("getfocus"); };
        sle_1.losefocus = [this] { note("losefocus"); };
        sle_1.modified = [this] { note("modified " + sle_1.text()); };
        sle_1.keydown = [this](Key k) {
            if (k == Key::Enter) note("key Enter");
        };
        mle_1.modified = [this] { note("mle modified"); };
        cb_ok.clicked = [this] { note("ok"); };
        p_1.clicked = [this] { note("picture"); };
    }
    SingleLineEdit sle_1{*this, "sle_1"};
    SingleLineEdit sle_2{*this, "sle_2"};
    MultiLineEdit mle_1{*this, "mle_1"};
    EditMask em_1{*this, "em_1"};
    CommandButton cb_ok{*this, "cb_ok"};
    Picture p_1{*this, "p_1"};
};
RT_WINDOW(w_t_form);

class EditTest : public uitest::UiTest {
  protected:
    // Call it afresh for each case: the reference is to the window just opened and must not be
    // used after that window is closed.
    w_t_form& open_form() {
        s.open("w_t_form");
        log().clear();  // the focus went to sle_1 at opening
        return *s.find<w_t_form>("w_t_form");
    }
};

TEST_F(EditTest, FirstControlInTabOrderHasTheFocusAtOpening) {
    s.open("w_t_form");
    EXPECT_THAT(log(), ElementsAre("getfocus"));
    EXPECT_EQ(s.focused_control()->name(), "sle_1");
}

TEST_F(EditTest, ModifiedRunsOnLeaveOrEnterOnlyWhenTheTextChanged) {
    struct Case {
        const char* what;
        std::function<void(TestDriver&, w_t_form&)> act;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"typed, then Tab",
         [](TestDriver& d, w_t_form&) {
             d.type("sle_1", "abc");
             d.tab();
         },
         {"modified abc", "losefocus"}},
        {"left without typing", [](TestDriver& d, w_t_form&) { d.tab(); }, {"losefocus"}},
        {"typed, Enter, then Tab",
         [](TestDriver& d, w_t_form&) {
             // Enter reports the change while the focus stays, and does so before the default
             // button's script runs. The Tab that follows finds nothing new to report and logs
             // just losefocus.
             d.type("sle_1", "abc");
             d.enter();
             d.tab();
         },
         {"key Enter", "modified abc", "ok", "losefocus"}},
        {"written by a script, then left",
         [](TestDriver& d, w_t_form& w) {
             // A script write also becomes the text that later changes are compared with, so
             // leaving the field raises no modified.
             w.sle_1.text("script");
             d.tab();
         },
         {"losefocus"}},
        {"retyped the same text",
         [](TestDriver& d, w_t_form& w) {
             // What counts is whether the text differs from before, not whether keys were pressed.
             w.sle_1.text("abc");
             d.type("sle_1", "abc");
             d.tab();
         },
         {"losefocus"}},
        {"typed, then a button clicked",
         [](TestDriver& d, w_t_form&) {
             // The edit is left before the button's script starts, so that script can rely on
             // modified having run.
             d.type("sle_1", "abc");
             d.click("cb_ok");
         },
         {"modified abc", "losefocus", "ok"}},
        {"typed, then a picture clicked: the focus stays",
         [](TestDriver& d, w_t_form&) {
             // A picture does not take the focus, so modified waits until the focus really moves
             // to sle_2.
             d.type("sle_1", "abc");
             d.click("p_1");
             d.focus("sle_2");
         },
         {"picture", "modified abc", "losefocus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w_t_form& w = open_form();
        c.act(d, w);
        EXPECT_THAT(log(), ElementsAreArray(c.log));
        // Session and driver are shared by the cases; closing the window lets the next one start
        // with untouched controls.
        w.close();
    }
}

TEST_F(EditTest, LimitCountsGbkBytesAndNeverSplitsACharacter) {
    // A Chinese character takes 2 bytes in GBK. In the third case 2 + 3 * 2 = 8 fills the limit
    // exactly; in the last, 3 + 2 * 2 = 7 and one more character would make 9, so the text stops a
    // byte short.
    const std::pair<const char*, const char*> cases[] = {
        {"12345678901", "12345678"},
        {"一二三四五", "一二三四"},
        {"ab一二三四", "ab一二三"},
        {"abc一二三四", "abc一二"},
    };
    w_t_form& w = open_form();
    for (auto [typed, kept] : cases) {
        // Typing replaces the earlier text, and cutting it to the limit still counts as success.
        EXPECT_TRUE(d.type("sle_1", typed));
        EXPECT_EQ(w.sle_1.text(), kept) << typed;
    }
    w.sle_1.text("script writes are not limited");
    EXPECT_EQ(w.sle_1.text(), "script writes are not limited");
}

TEST_F(EditTest, TextWithoutGbkFormIsRefusedWithABox) {
    w_t_form& w = open_form();
    d.type("sle_2", "原文");
    const std::string typed = "好\xF0\x9F\x98\x80";  // an emoji has no GBK form
    // Queued before the typing, since the box comes up during it. The wording is taken from
    // refusal() so that the test need not repeat it.
    d.expect_box({refusal_title, *rt::gbk::refusal(typed), Icon::Exclamation});
    // The text is refused as a whole: the first character has a GBK form but is not kept either.
    EXPECT_FALSE(d.type("sle_2", typed));
    EXPECT_EQ(w.sle_2.text(), "原文");
}

TEST_F(EditTest, DisplayOnlyTakesNoTyping) {
    w_t_form& w = open_form();
    w.sle_2.text("只读");
    w.sle_2.display_only(true);
    // The refusal shows in the return value alone; a driver failure would make TearDown fail the
    // test.
    EXPECT_FALSE(d.type("sle_2", "changed"));
    EXPECT_EQ(w.sle_2.text(), "只读");
}

TEST_F(EditTest, EnterInAMultiLineEditIsANewLine) {
    w_t_form& w = open_form();
    d.type("mle_1", "第一行\n第二行");
    // Unlike in sle_1, Enter does not reach the default button here, and the change is not
    // reported until the edit is left.
    d.enter();
    EXPECT_THAT(log(), ElementsAre("losefocus"));  // sle_1 was left; no ok, no modified yet
    d.tab();
    EXPECT_THAT(log(), ElementsAre("losefocus", "mle modified"));
    EXPECT_EQ(w.mle_1.text(), "第一行\n第二行");
}

TEST_F(EditTest, EditMaskTakesDigitsAndSpinsWithinItsRange) {
    w_t_form& w = open_form();
    d.spin("em_1", 1);
    EXPECT_EQ(w.em_1.text(), "1");  // from empty to the minimum
    // Two steps of 3 from 1: 1 + 2 * 3 = 7.
    d.spin("em_1", 2);
    EXPECT_EQ(w.em_1.value(), 7);
    // The steps from 1 would pass through 97 and 100, so 99 shows that the value is cut to the
    // maximum rather than left at the last whole step.
    d.spin("em_1", 100);
    EXPECT_EQ(w.em_1.value(), 99);
    d.spin("em_1", -100);
    EXPECT_EQ(w.em_1.value(), 1);
    // A letter and a sixth digit are refused by the mask. 12345 is taken although it is above 99:
    // the range binds the spinning, not the typing.
    EXPECT_FALSE(d.type("em_1", "12a"));
    EXPECT_FALSE(d.type("em_1", "123456"));
    EXPECT_TRUE(d.type("em_1", "12345"));
}

}  // namespace
