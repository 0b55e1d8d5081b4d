// Text entry through the widgets: typed text reaches the control and raises modified when
// the field is left; a script's write shows without raising anything; the GBK byte limit and
// the refusal of text without GBK form hold for keys and the input method alike.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/window_registry.h"
#include "tests/qt/qt_fixture.h"

using namespace rt::ui;
using qttest::click;
using qttest::key;
using qttest::pump;
using testing::ElementsAre;

namespace {

// Drives Qt widgets with clicks, keys and input method commits, and checks three things against
// each other: the text in the widget, the value in the control behind it and the order of events.
// The form's handlers append to a log that the tests compare whole, so an event too many fails as
// surely as a missing one. A second window holds a display-only edit whose mouse selection a
// button's script replaces. Script writes run inside user_action or a handler, while user input is
// sent to the widgets, and the tests rest on that difference.
class w_q_form : public qttest::LoggingWindow {
  public:
    explicit w_q_form(Session& s) : LoggingWindow(s) {
        kind(WindowKind::Popup);
        title("表单");
        geometry({0, 0, 2000, 1200});
        sle_1.geometry({40, 40, 600, 88});
        sle_1.tab_order(10);
        // The limit counts GBK bytes, not characters: 4 bytes hold two Chinese characters or four
        // ASCII ones.
        sle_1.limit(4);
        sle_1.border(Border::Lowered);
        sle_2.geometry({40, 160, 600, 88});
        sle_2.tab_order(20);
        cb_write.geometry({40, 300, 300, 100});
        cb_write.text("写入");
        cb_write.tab_order(30);
        cbx_1.geometry({40, 420, 400, 80});
        lb_1.geometry({700, 40, 600, 400});
        lb_1.add_item("甲");
        lb_1.add_item("乙");
        tab_1.geometry({40, 520, 1200, 600});
        tabpage_1.text("第一页  ");
        tabpage_2.text("第二页");
        // Logs the text as well, so a test sees the value the control held when the event ran.
        sle_1.modified = [this] { note("sle_1 modified " + sle_1.text()); };
        sle_2.modified = [this] { note("sle_2 modified"); };
        sle_2.getfocus = [this] { note("sle_2 getfocus"); };
        // Writes to five other controls. Those with a modified or selectionchanged handler would
        // add a line to the log if a script's write raised their event, so the single "cb_write
        // clicked" line proves that none did.
        cb_write.clicked = [this] {
            note("cb_write clicked");
            sle_1.text("写入");
            cbx_1.checked(true);
            lb_1.select_item(2);
            tab_1.select_tab(2);
            st_1.text("已写入");
        };
        tab_1.selectionchanged = [this](int i) { note("tab " + std::to_string(i)); };
        lb_1.selectionchanged = [this](int i) { note("lb " + std::to_string(i)); };
    }
    SingleLineEdit sle_1{*this, "sle_1"};
    SingleLineEdit sle_2{*this, "sle_2"};
    CommandButton cb_write{*this, "cb_write"};
    CheckBox cbx_1{*this, "cbx_1"};
    ListBox lb_1{*this, "lb_1"};
    StaticText st_1{*this, "st_1"};
    Tab tab_1{*this, "tab_1"};
    // The pages take tab_1 as their parent, so they must stay declared after it: members are
    // constructed in the order of declaration.
    TabPage tabpage_1{tab_1, "tabpage_1"};
    TabPage tabpage_2{tab_1, "tabpage_2"};
};
RT_WINDOW(w_q_form);

class EditTest : public qttest::QtUiTest {
  protected:
    // The cast is unchecked and holds only because the name opened belongs to this very class.
    void SetUp() override { form = static_cast<w_q_form*>(&open("w_q_form")); }
    QLineEdit* sle(const char* name) { return widget<QLineEdit>("w_q_form", name); }
    w_q_form* form = nullptr;
};

TEST_F(EditTest, TypedTextReachesTheControlAndModifiedRunsWhenTheFieldIsLeft) {
    click(sle("sle_2"));
    EXPECT_EQ(s.focused_control(), &form->sle_2);
    qttest::type(sle("sle_2"), "ab");
    EXPECT_EQ(form->sle_2.text(), "ab");
    EXPECT_THAT(log(), ElementsAre("sle_2 getfocus"));  // nothing yet: the field is not left

    // The click first takes the focus from sle_2, so its modified runs before the button's
    // clicked.
    click(widget("w_q_form", "cb_write"));
    EXPECT_THAT(log(), ElementsAre("sle_2 getfocus", "sle_2 modified", "cb_write clicked"));
    EXPECT_EQ(s.focused_control(), &form->cb_write);
    EXPECT_TRUE(widget("w_q_form", "cb_write")->hasFocus());
}

TEST_F(EditTest, TabAndEnterGoThroughTheRun) {
    click(sle("sle_1"));
    qttest::type(sle("sle_1"), "x");
    key(sle("sle_1"), Qt::Key_Return);  // Enter in a changed field: modified, no default button
    // Enter has already raised modified for "x" and the text has not changed since, so leaving
    // with Tab adds no second one. Tab order 10 leads to 20, which is sle_2.
    key(sle("sle_1"), Qt::Key_Tab);
    EXPECT_THAT(log(), ElementsAre("sle_1 modified x", "sle_2 getfocus"));
    EXPECT_EQ(s.focused_control(), &form->sle_2);
    EXPECT_TRUE(sle("sle_2")->hasFocus());
}

TEST_F(EditTest, ScriptWritesShowInTheWidgetsAndRaiseNoEvent) {
    click(sle("sle_1"));
    // Triggers the handler without a mouse click, so the focus stays in sle_1 while the script
    // writes to it. A real click would leave the field too early for the last check.
    s.user_action([&] { form->cb_write.clicked.trigger(); });
    EXPECT_EQ(sle("sle_1")->text(), "写入");
    EXPECT_TRUE(widget<QCheckBox>("w_q_form", "cbx_1")->isChecked());
    // Controls count items and tabs from 1, Qt from 0: select_item(2) is item(1) here, and
    // select_tab(2) is index 1 below.
    EXPECT_TRUE(widget<QListWidget>("w_q_form", "lb_1")->item(1)->isSelected());
    EXPECT_EQ(widget<QTabWidget>("w_q_form", "tab_1")->currentIndex(), 1);
    EXPECT_EQ(widget<QLabel>("w_q_form", "st_1")->text(), "已写入");
    EXPECT_THAT(log(), ElementsAre("cb_write clicked"));
    // Leaving the written field is no change by the user: no modified.
    click(sle("sle_2"));
    EXPECT_THAT(log(), ElementsAre("cb_write clicked", "sle_2 getfocus"));
}

TEST_F(EditTest, UserChoicesOfTabsAndItemsRunTheirEvents) {
    auto* tabs = widget<QTabWidget>("w_q_form", "tab_1");
    click(tabs->tabBar());  // the middle of the bar lies on one of the two tabs
    int chosen = tabs->currentIndex() + 1;
    ASSERT_EQ(form->tab_1.selected_tab(), chosen);
    auto* list = widget<QListWidget>("w_q_form", "lb_1");
    QRect second = list->visualItemRect(list->item(1));
    QMouseEvent press(QEvent::MouseButtonPress, second.center(), list->mapToGlobal(second.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The item's rectangle is in viewport coordinates, so the press goes to the viewport, not to
    // the list itself. The press alone selects.
    QCoreApplication::sendEvent(list->viewport(), &press);
    EXPECT_EQ(form->lb_1.selected_index(), 2);
    EXPECT_TRUE(list->item(1)->isSelected());
    std::vector<std::string> want;
    // A click on the tab already chosen changes nothing, so a tab event is expected only if the
    // second tab was hit.
    if (chosen != 1) want.push_back("tab " + std::to_string(chosen));
    want.push_back("lb 2");
    EXPECT_EQ(log(), want);
}

TEST_F(EditTest, TheGbkByteLimitStopsTypingAndPasting) {
    click(sle("sle_1"));
    qttest::type(sle("sle_1"), "中文字");  // 2 bytes each, limit 4
    // Three characters need 6 bytes; the third would pass the limit of 4 and is refused.
    EXPECT_EQ(sle("sle_1")->text(), "中文");
    EXPECT_EQ(form->sle_1.text(), "中文");
    // Widget and control are both emptied, so the commit below starts with all 4 bytes free.
    sle("sle_1")->setText("");
    form->sle_1.text("");
    sle("sle_1")->setCursorPosition(0);
    QInputMethodEvent commit;
    commit.setCommitString("a中文");  // an input method's commit goes through the same limit
    QCoreApplication::sendEvent(sle("sle_1"), &commit);
    // "a" and "中" take 1 + 2 = 3 bytes. "文" would make 5, so it is dropped whole rather than cut
    // in half.
    EXPECT_EQ(sle("sle_1")->text(), "a中");
    EXPECT_EQ(form->sle_1.text(), "a中");
}

TEST_F(EditTest, TextWithoutGbkFormIsRefusedWithTheRunsMessage) {
    click(sle("sle_2"));
    qttest::type(sle("sle_2"), "ok");
    std::string title, text;
    // Must be registered before the commit: the box opens while sendEvent is still running, and
    // the click on its button lets that call return.
    qttest::when_modal<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle().toStdString();
        text = box.text().toStdString();
        box.buttons().front()->click();
    });
    QInputMethodEvent commit;
    commit.setCommitString("😀");
    QCoreApplication::sendEvent(sle("sle_2"), &commit);
    EXPECT_EQ(title, refusal_title);
    EXPECT_NE(text.find("😀"), std::string::npos);
    // The refused commit leaves the earlier text untouched on both sides.
    EXPECT_EQ(sle("sle_2")->text(), "ok");
    EXPECT_EQ(form->sle_2.text(), "ok");
}

// A display-only expression with a button that puts a connective in place of its selection.
class w_q_expression : public Window {
  public:
    explicit w_q_expression(Session& s) : Window(s) {
        kind(WindowKind::Popup);
        title("表达式");
        geometry({0, 0, 2000, 1200});
        mle_1.geometry({40, 40, 1800, 300});
        mle_1.display_only(true);
        cb_and.geometry({40, 400, 300, 100});
        cb_and.text("And");
        // Replaces the current selection, so the selection made in the widget must have reached
        // the control by then.
        cb_and.clicked = [this] { mle_1.replace_text(" And "); };
    }
    MultiLineEdit mle_1{*this, "mle_1"};
    CommandButton cb_and{*this, "cb_and"};
};
RT_WINDOW(w_q_expression);

TEST_F(EditTest, MouseSelectionOfADisplayOnlyEditIsWhatTheScriptReplaces) {
    auto& w = static_cast<w_q_expression&>(open("w_q_expression"));
    s.user_action([&] { w.mle_1.text("item_3=\"甲乙\" item_149>1"); });
    pump();
    auto* area = widget<QPlainTextEdit>("w_q_expression", "mle_1");
    ASSERT_EQ(area->toPlainText(), "item_3=\"甲乙\" item_149>1");
    // Drag from before the closing quote to before "item_149": a selection that begins
    // after the two Chinese characters (GBK byte 11).
    auto point = [area](int pos) {
        // Turns a character position into a viewport point at the caret's place there, so a mouse
        // event at that point lands on the same position.
        QTextCursor c(area->document());
        c.setPosition(pos);
        return area->cursorRect(c).center();
    };
    QPoint from = point(10), to = point(12);
    auto send = [area](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, area->viewport()->mapToGlobal(at), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(area->viewport(), &e);
    };
    // The press sets the anchor, the move with the button held extends the selection to the
    // target, and the release ends the drag.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_EQ(area->textCursor().selectedText(), "\" ");
    // Offsets count GBK bytes from 0: eight ASCII characters and two Chinese ones of 2 bytes give
    // 8 + 4 = 12, while Qt's character position is 10.
    EXPECT_EQ(w.mle_1.selected_start(), 12u);
    EXPECT_EQ(w.mle_1.selected_length(), 2u);

    click(widget("w_q_expression", "cb_and"));
    pump();
    EXPECT_EQ(w.mle_1.text(), "item_3=\"甲乙 And item_149>1");
    EXPECT_EQ(area->toPlainText(), "item_3=\"甲乙 And item_149>1");
    // Character position 10 plus the five characters of " And " gives 15.
    EXPECT_EQ(area->textCursor().position(), 15);  // after the inserted text
    EXPECT_FALSE(area->textCursor().hasSelection());

    // A script's selection is drawn in the widget.
    s.user_action([&] { w.mle_1.select_text(7, 6); });
    pump();
    EXPECT_EQ(area->textCursor().selectedText(), "\"甲乙 ");
}

}  // namespace
