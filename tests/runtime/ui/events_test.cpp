// Event semantics: triggered events run at once, posted ones after the current script in
// FIFO order with their arguments copied, dropped when their window closed; script writes
// raise nothing while user actions do; a script error is reported and the program goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/controls/tree_view.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/ui/ui_fixture.h"

using namespace rt::ui;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Its two buttons mix posted and triggered events in one script, so the log shows which ran within
// the script and which had to wait for its end.
class w_t_events : public uitest::LoggingWindow {
  public:
    explicit w_t_events(Session& s) : LoggingWindow(s) {
        ue_note = [this](std::string text) { note("note " + text); };
        ue_relay = [this] {
            note("relay");
            // Runs while the queue is being worked off and joins its end, behind the "copied" note
            // that cb_post had already queued.
            ue_note.post("posted by a posted event");
        };
        cb_post.clicked = [this] {
            note("click start");
            ue_relay.post();
            std::string value = "copied";
            ue_note.post(value);
            // The posted event must still say "copied": its argument was taken at the time of
            // posting, not when the event runs.
            value = "changed after posting";
            ue_note.trigger("now");
            note("click end");
        };
        cb_post_close.clicked = [this] {
            // Still waiting when the window closes, so it never reaches the log. close() does not
            // end the running script, whose next line is still executed.
            ue_note.post("lost");
            close();
            note("script goes on after close");
        };
    }
    Event<void(std::string)> ue_note{*this, "ue_note"};
    Event<void()> ue_relay{*this, "ue_relay"};
    CommandButton cb_post{*this, "cb_post"};
    CommandButton cb_post_close{*this, "cb_post_close"};
};
RT_WINDOW(w_t_events);

// A response window whose open posts ue_postopen.
class w_t_postopen : public uitest::LoggingWindow {
  public:
    explicit w_t_postopen(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Response);
        open = [this] {
            // Posted before "open" is noted, yet logged after it, because a posted event waits for
            // the running script to end.
            ue_postopen.post();
            note("open");
        };
        ue_postopen = [this] { note("ue_postopen"); };
        cb_1.clicked = [this] { close(); };
    }
    Event<void()> ue_postopen{*this, "ue_postopen"};
    CommandButton cb_1{*this, "cb_1"};
};
RT_WINDOW(w_t_postopen);

using EventTest = uitest::UiTest;

TEST_F(EventTest, PostedEventsRunAfterTheScriptInOrder) {
    s.open("w_t_events");
    d.click("cb_post");
    EXPECT_THAT(log(), ElementsAre("click start", "note now", "click end", "relay", "note copied",
                                   "note posted by a posted event"));
}

TEST_F(EventTest, PostedEventOfAClosedWindowIsDropped) {
    s.open("w_t_events");
    d.click("cb_post_close");
    EXPECT_THAT(log(), ElementsAre("script goes on after close"));
    EXPECT_FALSE(s.is_valid("w_t_events"));
}

TEST_F(EventTest, ResponseWindowRunsWhatItsOpenPostedBeforeUserInput) {
    // Has to be registered before the open, which runs the modal window and calls this handler.
    // The click on cb_1 closes the window; leaving it open would be reported as a failure.
    d.expect_window("w_t_postopen", [&](Window&) {
        log().push_back("handler");
        d.click("cb_1");
    });
    s.open("w_t_postopen");
    EXPECT_THAT(log(), ElementsAre("open", "ue_postopen", "handler"));
}

// Every event of these controls writes the log.
class w_t_widgets : public uitest::LoggingWindow {
  public:
    explicit w_t_widgets(Session& s) : LoggingWindow(s) {
        // rb is captured by value, so each handler keeps the button of its own turn of the loop.
        for (auto* rb : {&rb_1, &rb_2})
            rb->clicked = [this, rb] { note(rb->name() + " clicked"); };
        cbx_1.clicked = [this] { note("cbx_1 clicked"); };
        sle_1.modified = [this] { note("sle_1 modified"); };
        lb_1.selectionchanged = [this](int i) { note("lb_1 " + std::to_string(i)); };
        ddlb_1.selectionchanged = [this](int i) { note("ddlb_1 " + std::to_string(i)); };
        tab_1.selectionchanged = [this](int i) { note("tab_1 " + std::to_string(i)); };
        tv_1.selectionchanged = [this](long o, long n) {
            note("tv_1 " + std::to_string(o) + ">" + std::to_string(n));
        };
        for (auto* list : std::initializer_list<ListControl*>{&lb_1, &ddlb_1}) {
            list->add_item("甲");
            list->add_item("乙");
        }
        // Parent 0 puts the item at the top level. The handle returned is the 1 seen in "tv_1
        // 0>1"; the 0 there means that nothing was selected before.
        root = tv_1.insert_item_last(0, {.label = "根"});
    }
    SingleLineEdit sle_1{*this, "sle_1"};
    RadioButton rb_1{*this, "rb_1"};
    RadioButton rb_2{*this, "rb_2"};
    CheckBox cbx_1{*this, "cbx_1"};
    ListBox lb_1{*this, "lb_1"};
    DropDownListBox ddlb_1{*this, "ddlb_1"};
    Tab tab_1{*this, "tab_1"};
    // The pages are built on tab_1 and therefore have to be declared after it.
    TabPage tabpage_1{tab_1, "tabpage_1"};
    TabPage tabpage_2{tab_1, "tabpage_2"};
    TreeView tv_1{*this, "tv_1"};
    long root = 0;
};
RT_WINDOW(w_t_widgets);

TEST_F(EventTest, ScriptWritesRaiseNoEventsUserActionsDo) {
    s.open("w_t_widgets");
    auto& w = *s.find<w_t_widgets>("w_t_widgets");
    w.sle_1.text("written");
    w.rb_2.checked(true);
    w.cbx_1.checked(true);
    w.lb_1.select_item(2);
    w.ddlb_1.select_item(2);
    // Writing the text of a list entry also moves the selection, from 2 back to 1, again without
    // an event.
    w.ddlb_1.text("甲");
    w.tab_1.select_tab(2);
    w.tv_1.select_item(w.root);
    d.focus("rb_1");  // leaving the edit: its text was written by the script, not typed
    EXPECT_THAT(log(), IsEmpty());
    // The silent writes did take effect; an empty log alone would also fit writes that did
    // nothing.
    EXPECT_EQ(w.ddlb_1.selected_index(), 1);
    EXPECT_EQ(w.tab_1.selected_tab(), 2);

    // Moves the tab and the tree away from what the user is about to choose, so that those actions
    // are real changes. These two writes must stay silent as well, or they would show up in the
    // log below.
    w.tab_1.select_tab(1);
    w.tv_1.select_item(0);
    d.click("rb_1");
    d.click("cbx_1");
    d.choose("lb_1", 1);
    // Chosen by its text, while the event reports the position, 2.
    d.choose("ddlb_1", "乙");
    d.select_tab("tab_1", 2);
    d.select_tree("tv_1", w.root);
    EXPECT_THAT(log(), ElementsAre("rb_1 clicked", "cbx_1 clicked", "lb_1 1", "ddlb_1 2", "tab_1 2",
                                   "tv_1 0>1"));
}

class w_t_fail : public uitest::LoggingWindow {
  public:
    explicit w_t_fail(Session& s) : LoggingWindow(s) {
        // The text is written before the throw so that the test can see that work done before a
        // failure stays.
        cb_fail.clicked = [this] {
            st_1.text("written before the failure");
            throw rt::ScriptError("第 9 行超出范围");
        };
        cb_outer.clicked = [this] {
            // The error is caught and reported inside the triggered event, so it does not unwind
            // this script and the note below is reached.
            cb_fail.clicked.trigger();
            note("outer script goes on");
        };
        // Reading a number as text fails inside the runtime, not through a throw in the script
        // itself.
        cb_value.clicked = [] { (void)rt::Value(1).text(); };
        cb_ok.clicked = [this] { note("ok"); };
    }
    StaticText st_1{*this, "st_1"};
    CommandButton cb_fail{*this, "cb_fail"};
    CommandButton cb_outer{*this, "cb_outer"};
    CommandButton cb_value{*this, "cb_value"};
    CommandButton cb_ok{*this, "cb_ok"};
};
RT_WINDOW(w_t_fail);

TEST_F(EventTest, ScriptErrorIsReportedAndTheProgramGoesOn) {
    s.open("w_t_fail");
    // The report names the window and the event in front of the script's own message. The later
    // expectations give just the event, since a part of the report is enough to match.
    d.expect_script_error("窗口 w_t_fail 的 cb_fail.clicked 出错：第 9 行超出范围");
    d.click("cb_fail");
    EXPECT_EQ(d.text("st_1"), "written before the failure");  // nothing is rolled back

    d.expect_script_error("cb_fail.clicked");
    d.click("cb_outer");  // the triggered event fails at its own boundary
    d.expect_script_error("cb_value.clicked");
    d.click("cb_value");  // any failing call, not only ScriptError
    d.click("cb_ok");
    EXPECT_THAT(log(), ElementsAre("outer script goes on", "ok"));
}

// Records the pointer at two moments inside the script, because it has changed again by the time
// the click returns to the test.
class w_t_pointer : public Window {
  public:
    explicit w_t_pointer(Session& s) : Window(s) {
        cb_1.clicked = [this] {
            session().set_pointer(Pointer::HourGlass);
            {
                // Ends with the inner block and puts back what was set before it, here the
                // hourglass rather than the arrow.
                PointerGuard hand(session(), Pointer::Hand);
                inner = session().pointer();
            }
            after_guard = session().pointer();
        };
    }
    CommandButton cb_1{*this, "cb_1"};
    Pointer inner = Pointer::Arrow;
    Pointer after_guard = Pointer::Arrow;
};
RT_WINDOW(w_t_pointer);

TEST_F(EventTest, PointerGuardRestoresAndTheStepEndsWithTheArrow) {
    s.open("w_t_pointer");
    d.click("cb_1");
    auto& w = *s.find<w_t_pointer>("w_t_pointer");
    EXPECT_EQ(w.inner, Pointer::Hand);
    EXPECT_EQ(w.after_guard, Pointer::HourGlass);
    // The script never resets its hourglass; the arrow comes back when the user's step is over.
    EXPECT_EQ(s.pointer(), Pointer::Arrow);
}

class w_t_cancelbox : public Window {
  public:
    explicit w_t_cancelbox(Session& s) : Window(s) {
        // Just sets a flag and leaves the window open, so the job's pointer to the box stays good
        // and the job closes the box itself.
        cb_cancel.clicked = [this] { ib_cancel = true; };
    }
    CommandButton cb_cancel{*this, "cb_cancel"};
    bool ib_cancel = false;
};
RT_WINDOW(w_t_cancelbox);

// A long job that shows a cancel box and polls it between steps.
class w_t_longjob : public uitest::LoggingWindow {
  public:
    explicit w_t_longjob(Session& s) : LoggingWindow(s) {
        cb_run.clicked = [this] {
            session().open("w_t_cancelbox");
            auto* box = session().find<w_t_cancelbox>("w_t_cancelbox");
            // The flag is read again before each step, so a cancel during a poll lets the current
            // step stand and prevents the next.
            for (int step = 1; step <= 5 && !box->ib_cancel; ++step) {
                note("step " + std::to_string(step));
                // The one point in the loop where user input gets in; without it the flag could
                // not change while the job runs.
                session().poll_cancel(*box);
            }
            box->close();
        };
    }
    CommandButton cb_run{*this, "cb_run"};
};
RT_WINDOW(w_t_longjob);

TEST_F(EventTest, PollCancelLetsTheUserReachTheCancelBoxOnly) {
    s.open("w_t_longjob");
    int polls = 0;
    d.on_poll_cancel([&](Window& box) {
        EXPECT_EQ(box.class_name(), "w_t_cancelbox");
        // The job's own window is out of reach during a poll, so the job cannot be started a
        // second time from inside itself.
        EXPECT_THROW(d.at("w_t_longjob").click("cb_run"), DriverError);
        // The second poll follows step 2, so the log ends there although the loop allows five
        // steps.
        if (++polls == 2) d.at("w_t_cancelbox").click("cb_cancel");
    });
    d.click("cb_run");
    EXPECT_THAT(log(), ElementsAre("step 1", "step 2"));
    EXPECT_FALSE(s.is_valid("w_t_cancelbox"));
}

struct FailingApp : uitest::LogApp {
    void open() override { throw rt::ScriptError("无法连接数据库"); }
};

TEST_F(EventTest, FailureOfTheApplicationOpenIsReported) {
    FailingApp failing;
    s.set_app(&failing);
    // There is no window to name here, so the report begins with application.open.
    d.expect_script_error("application.open 出错：无法连接数据库");
    s.open_application();
}

}  // namespace
