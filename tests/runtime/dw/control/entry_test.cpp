// What the user enters into the grid: typed text and its refusals, the validation rule's
// message, the answers of itemchanged, check boxes and lists, protected cells, leaving the
// control with a pending edit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control_fixture.h"
#include "runtime/base/gbk.h"

using namespace dwctltest;
using rt::Value;
using rt::ui::Key;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using GridEntry = GridTest;

TEST_F(GridEntry, ItemchangedAcceptsRejectsOrKeepsWhatTheScriptWrote) {
    struct Case {
        int answer;
        const char* stored;
        const char* column_after;  // the focus after Tab
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {0, "新名", "flag", {"itemchanged(1,name,新名)", "itemfocuschanged(1,flag)"}},
        // 1: the item error follows with the runtime's default message; the focus and the
        // typed text stay.
        {1, "甲", "name", {"itemchanged(1,name,新名)", "itemerror(1,name,新名)"}},
        // 2: what the handler wrote stays, the edit is dropped, the focus moves.
        {2, "由脚本", "flag", {"itemchanged(1,name,新名)", "itemfocuschanged(1,flag)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answer);
        w_t_grid& w = open();
        w.itemchanged_answer = k.answer;
        ASSERT_TRUE(dw.type(1, "name", "新名"));
        log().clear();
        if (k.answer == 1) d.expect_box(refusal("输入的值不符合“名称”的要求，请重新输入！"));
        dw.tab();
        EXPECT_THAT(log(), testing::ElementsAreArray(k.events));
        EXPECT_EQ(w.dw_1.get_item_string(1, "name"), Value(k.stored));
        EXPECT_EQ(w.dw_1.get_column_name(), k.column_after);
        EXPECT_EQ(w.dw_1.edit_pending(), k.answer == 1);
        d.finish();
        EXPECT_THAT(failures, IsEmpty());
        failures.clear();
        w.close();
    }
}

TEST_F(GridEntry, ARefusedEntryShowsTheRulesMessageAndKeepsTheTextInTheEditor) {
    struct Case {
        const char* column;
        const char* typed;
        const char* message;
        const char* good;
    };
    const Case cases[] = {
        {"code", "12", "代码必须为三位！", "123"},
        // A rule without message: the runtime's default naming the heading (its colon off).
        {"price", "-1", "输入的值不符合“单价”的要求，请重新输入！", "2.50"},
        // A number column refuses text that is no number before its rule runs.
        {"price", "abc", "输入的值不符合“单价”的要求，请重新输入！", "3.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " " + k.typed);
        w_t_grid& w = open();
        Value before = w.dw_1.get_item(1, k.column);
        ASSERT_TRUE(dw.type(1, k.column, k.typed));
        d.expect_box(refusal(k.message));
        dw.tab();
        EXPECT_EQ(w.dw_1.get_column_name(), k.column);
        EXPECT_EQ(dw.editor_text(), k.typed);
        EXPECT_EQ(w.dw_1.get_item(1, k.column), before);

        ASSERT_TRUE(dw.type(1, k.column, k.good));
        dw.tab();
        EXPECT_NE(w.dw_1.get_column_name(), k.column);
        EXPECT_EQ(w.dw_1.get_item(1, k.column).to_text(), k.good);
        d.finish();
        EXPECT_THAT(failures, IsEmpty());
        failures.clear();
        w.close();
    }
}

TEST_F(GridEntry, TypingIsRefusedWhereTheItemTakesNoText) {
    // Check boxes and lists take clicks and choices; a display-only field and a protected
    // cell take nothing. The refusal raises no editchanged and changes nothing. (The cell is
    // made current by the script, since a click would tick the check box.)
    struct Case {
        long row;
        const char* column;
    };
    const Case cases[] = {{1, "flag"}, {1, "sex"}, {1, "prov"}, {1, "memo"}, {3, "name"}};
    w_t_grid& w = open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        ASSERT_EQ(w.dw_1.set_row(k.row), 1);
        ASSERT_EQ(w.dw_1.set_column(k.column), 1);
        Value before = w.dw_1.get_item(k.row, k.column);
        log().clear();
        EXPECT_FALSE(dw.type(k.row, k.column, "1"));
        EXPECT_THAT(log(), testing::Not(testing::Contains(testing::StartsWith("editchanged"))));
        EXPECT_FALSE(w.dw_1.edit_pending());
        EXPECT_EQ(w.dw_1.get_item(k.row, k.column), before);
    }
}

TEST_F(GridEntry, TypedTextIsCutToTheLimitAndTextWithNoGbkFormIsRefused) {
    open();
    // The limit counts GBK bytes and never splits a character: char(3) holds "1" and one
    // Chinese character, not half of the second.
    EXPECT_TRUE(dw.type(1, "code", "1中文"));
    EXPECT_EQ(dw.editor_text(), "1中");
    EXPECT_THAT(log(), testing::Contains("editchanged(1,code,1中)"));

    log().clear();
    d.expect_box({rt::ui::refusal_title, *rt::gbk::refusal("😀12"), rt::ui::Icon::Exclamation});
    EXPECT_FALSE(dw.type(1, "code", "😀12"));
    EXPECT_THAT(log(), IsEmpty());
    EXPECT_EQ(dw.editor_text(), "1中");
}

TEST_F(GridEntry, AnEditMaskFitsTypedTextOrRefusesIt) {
    rt::dw::add_definition("d_t_masks", R"yaml(
style: grid
columns:
  - {name: day, type: char(10), width: 80, tab: 10, edit: {style: editmask, mask: "####-##-##"}}
  - {name: amount, type: "numeric(7,2)", width: 60, tab: 20,
     edit: {style: editmask, mask: "####.##"}}
rows:
  - ["2004-05-01", 1.5]
)yaml");
    w_t_grid& w = open();
    w.dw_1.set_data_object("d_t_masks");
    EXPECT_TRUE(dw.type(1, "day", "20240131"));  // the literals put in
    EXPECT_EQ(dw.editor_text(), "2024-01-31");
    log().clear();
    EXPECT_FALSE(dw.type(1, "day", "2024-0x"));
    EXPECT_THAT(log(), IsEmpty());
    EXPECT_EQ(dw.editor_text(), "2024-01-31");

    EXPECT_TRUE(dw.type(1, "amount", "123.45"));
    EXPECT_FALSE(dw.type(1, "amount", "12345"));  // five places before the point: four
    EXPECT_EQ(dw.editor_text(), "123.45");
    dw.tab();
    EXPECT_EQ(w.dw_1.get_item_string(1, "day"), Value("2024-01-31"));
    EXPECT_EQ(w.dw_1.get_item(1, "amount").to_text(), "123.45");
}

TEST_F(GridEntry, CheckBoxesAndListsStoreTheirValueAtTheClickOrChoice) {
    w_t_grid& w = open();
    dw.tick(1, "flag");  // "0" -> "1"
    dw.tick(2, "flag");  // "1" -> "0"
    dw.tick(3, "flag");  // " " is no on value: unticked, a click stores the on value
    EXPECT_EQ(w.dw_1.get_item_string(1, "flag"), Value("1"));
    EXPECT_EQ(w.dw_1.get_item_string(2, "flag"), Value("0"));
    EXPECT_EQ(w.dw_1.get_item_string(3, "flag"), Value("1"));

    log().clear();
    EXPECT_TRUE(dw.choose(1, "sex", "女"));
    EXPECT_TRUE(dw.choose(1, "prov", "天津市"));
    EXPECT_THAT(log(),
                ElementsAre("clicked(1,sex)", "rowfocuschanged(1)", "itemfocuschanged(1,sex)",
                            "itemchanged(1,sex,1)", "clicked(1,prov)", "itemfocuschanged(1,prov)",
                            "itemchanged(1,prov,12)"));
    EXPECT_EQ(w.dw_1.get_item_string(1, "sex"), Value("1"));
    EXPECT_EQ(dw.shown(1, "prov"), "天津市");

    // Space toggles the check box that has the focus.
    dw.click(2, "flag");
    EXPECT_EQ(w.dw_1.get_item_string(2, "flag"), Value("1"));
    dw.key(Key::Space);
    EXPECT_EQ(w.dw_1.get_item_string(2, "flag"), Value("0"));

    EXPECT_THROW(dw.choose(1, "sex", "未知"), rt::ui::DriverError);
    EXPECT_THROW(dw.tick(1, "sex"), rt::ui::DriverError);
}

TEST_F(GridEntry, ProtectBlocksTheUserButNotScripts) {
    w_t_grid& w = open();
    dw.click(3, "name");
    EXPECT_EQ(w.dw_1.get_column_name(), "code");
    EXPECT_FALSE(dw.type(3, "name", "丁"));
    EXPECT_EQ(w.dw_1.set_item(3, "name", Value("丁")), 1);
    EXPECT_EQ(w.dw_1.get_item_string(3, "name"), Value("丁"));
    // The protection follows the row: once qty changes, the user reaches the cell.
    w.dw_1.set_item(3, "qty", Value(4L));
    EXPECT_TRUE(dw.type(3, "name", "戊"));
}

TEST_F(GridEntry, LeavingTheControlAcceptsThePendingEdit) {
    w_t_grid& w = open();
    ASSERT_TRUE(dw.type(1, "code", "004"));
    log().clear();
    d.click("cb_1");
    EXPECT_THAT(log(), ElementsAre("itemchanged(1,code,004)", "losefocus", "cb_1.clicked"));
    EXPECT_EQ(w.dw_1.get_item_string(1, "code"), Value("004"));

    // A refused edit keeps the focus in the grid, and the button's click does not happen.
    dw.type(1, "code", "12");
    log().clear();
    d.expect_box(refusal("代码必须为三位！"));
    d.click("cb_1");
    EXPECT_THAT(log(), ElementsAre("itemerror(1,code,12)"));
    EXPECT_TRUE(w.dw_1.has_focus());
    EXPECT_EQ(dw.editor_text(), "12");
}

}  // namespace
