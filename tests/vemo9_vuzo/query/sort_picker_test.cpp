// The sort picker of the query result: its lists at opening, the clicks, presses, drags and
// drops of its two lists, its answers and the sort of the result grid by them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/ui/controls/drop_down_list_box.h"
#include "tests/vemo9_vuzo/query/batch_fixture.h"

namespace {

using namespace querytest;
using rt::dw::DataWindowActions;
using rt::ui::Window;

// Three records of 2005: names, units and research periods in three different orders.
void store_fixture(AppRun& r) {
    // The first record is 乙 and the other two are both 甲, so a sort by item_3 alone leaves records
    // 2 and 3 tied and the next key has to decide between them.
    auto recs = records_of("2005", 3, "1");
    const char* names[] = {"乙", "甲", "甲"};
    const char* units[] = {"A", "C", "B"};
    // The three blanks matter. With 至 counted as two places, 7 + 3 + 2 = 12 places come before the
    // end month, so it starts at place 13, where the criterion mid(item_8,13,7) reads it:
    // "2006.11" for the first record. The start month is places 1 to 7, "2004.05".
    const char* periods[] = {"2004.05   至2006.11", "2005.03   至2005.12", "2003.01   至2007.06"};
    for (int i = 0; i < 3; ++i) {
        recs[i].item_3 = rt::Value(names[i]);
        recs[i].item_9 = rt::Value(units[i]);
        recs[i].columns = {{"item_8", rt::Value(periods[i])}};
    }
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
}

// Wraps one open picker. Gestures go through the driver of the run, while results are read
// straight from the controls of the window. It holds references, so use it just inside the
// callback that received the window.
struct Picker {
    AppRun& r;
    Window& w;

    rt::dw::DataWindowControl& dw(const char* list) {
        return w.control<rt::dw::DataWindowControl>(list);
    }
    DataWindowActions list(const char* name) {
        return DataWindowActions(r.d.at("w_selitem_sort"), name);
    }
    void click(const char* l, long row, bool shift = false) {
        if (shift) r.s.keys_held({rt::ui::Key::Shift});
        list(l).click(row);
        // Held keys stay down until they are set again, so they are cleared after each click;
        // otherwise a later plain click would still count as a Shift click.
        r.s.keys_held({});
    }
    // A drag is a press, one mouse move and a drop. The press comes first because the selection it
    // leaves, or holds, decides which rows travel.
    void drag(const char* from, long row, const char* onto) {
        list(from).press(row);
        list(from).mouse_move();
        // Rows count from 1, so row 0 means that the drop hits no particular row, and the moved
        // fields are appended at the end.
        list(onto).drop(0);
    }
    // Moves the field of column `column` from the left list to the end of the right one.
    void choose(const std::string& column) {
        // The row is looked up by column name because each move out of the left list shifts the
        // rows below it, so fixed row numbers would go stale between two calls.
        for (long row = 1; row <= dw("dw_1").row_count(); ++row)
            if (dw("dw_1").get_item(row, "col_name").to_text() == column) {
                click("dw_1", row);
                drag("dw_1", row, "dw_selected");
                // The search must stop here: the drag has taken the row out of the list that the
                // loop is walking.
                return;
            }
        // This marks the test as failed but does not stop it; the caller goes on with both lists
        // unchanged.
        ADD_FAILURE() << "no field " << column;
    }
    // Joins the numbers of the selected rows without a separator: rows 2, 3 and 4 give "234", no
    // selection gives "". That is readable as long as the rows concerned have one digit.
    std::string selected(const char* l) {
        std::string out;
        for (long row = 1; row <= dw(l).row_count(); ++row)
            if (dw(l).is_selected(row)) out += std::to_string(row);
        return out;
    }
    // The first `n` rows of a list as "column/direction", joined by "|".
    std::string rows(const char* l, long n = 99) {
        std::string out;
        for (long row = 1; row <= dw(l).row_count() && row <= n; ++row)
            out += (row > 1 ? "|" : "") + dw(l).get_item(row, "col_name").to_text() + "/" +
                   dw(l).get_item(row, "col_sort").to_text();
        return out;
    }
    long var(const char* name) { return w.var(name).as_long(); }
};

// Opens the picker from the workbench's "查询结果排序"; `work` must close it.
void with_picker(AppRun& r, const std::function<void(Picker&)>& work) {
    // The callback is registered before the click that opens the picker, and `work` runs from
    // within it. Callers read the grid right after this function, so `work` has to finish with a
    // button or the close box.
    r.d.expect_window("w_selitem_sort", [&](Window& w) {
        Picker p{r, w};
        work(p);
    });
    r.d.at("w_query").click("cb_sort");
}

TEST(SortPicker, OpensWithTheWorkbenchsColumns) {
    AppRun r;
    store_fixture(r);
    in_query_window(r, [&](Window& q) {
        retrieve_year(r, "2005");
        const auto& entries = q.control<rt::ui::DropDownListBox>("ddlb_colname");
        // The first round moves item_3 to the right list and then gives up. The second round has
        // to find the full left list and an empty right one again.
        for (int round = 0; round < 2; ++round)
            with_picker(r, [&](Picker& p) {
                EXPECT_EQ(p.w.title(), "选择排序项目");
                // The row counts must agree before the loop, which uses the row number as the
                // index of the dropdown entry.
                ASSERT_EQ(p.dw("dw_1").row_count(), entries.total_items());
                for (long row = 1; row <= p.dw("dw_1").row_count(); ++row) {
                    // An entry is a label, at least 50 blanks, then "/" and the column name.
                    // Cutting at the run of blanks and again at the first "/" leaves
                    // "label/column", the same form that is built from the two cells of the picker
                    // row.
                    std::string entry = entries.text(static_cast<int>(row));
                    EXPECT_EQ(p.dw("dw_1").get_item(row, "col_dispname").to_text() + "/" +
                                  p.dw("dw_1").get_item(row, "col_name").to_text(),
                              entry.substr(0, entry.find(std::string(50, ' '))) +
                                  entry.substr(entry.find('/')))
                        << row;
                }
                EXPECT_EQ(p.rows("dw_1", 3), "item_dqdm/A|item_120/A|item_121/A");
                // dw_1_bf starts equal to dw_1. A later test compares the two again after 重选 to
                // show that the left list is back in its opening state.
                EXPECT_EQ(p.rows("dw_1_bf"), p.rows("dw_1"));
                EXPECT_EQ(p.rows("dw_selected"), "");
                // Describe answers "!" for something the layout does not have. The left list
                // therefore shows no direction column, although its rows carry a direction that
                // get_item can read.
                EXPECT_EQ(p.dw("dw_1").describe("col_sort.visible"), "!");
                EXPECT_NE(p.dw("dw_selected").describe("col_sort.visible"), "!");
                p.choose("item_3");  // not remembered by the second opening
                r.d.at("w_selitem_sort").click("cb_2");
            });
    });
}

TEST(SortPicker, ClicksPressesDragsAndDrops) {
    AppRun r;
    store_fixture(r);
    in_query_window(r, [&](Window&) {
        retrieve_year(r, "2005");
        with_picker(r, [&](Picker& p) {
            struct Step {
                const char* what;
                std::function<void()> act;
                const char* left_selected;
                long anchor;
                const char* right;  // the right list afterwards
            };
            // The steps share one picker and each starts from the selection, anchor and lists that
            // the one before it left, so they cannot be reordered or run alone. An anchor of 0
            // means that there is none.
            const Step steps[] = {
                {"a Shift click without an anchor", [&] { p.click("dw_1", 3, true); }, "3", 3, ""},
                {"a click", [&] { p.click("dw_1", 2); }, "2", 2, ""},
                {"a Shift click from the anchor", [&] { p.click("dw_1", 4, true); }, "234", 4, ""},
                {"a press on a selected row is held", [&] { p.list("dw_1").press(3); }, "234", 4,
                 ""},
                {"its release leaves that row alone", [&] { p.list("dw_1").release(); }, "3", 3,
                 ""},
                {"a block pressed and dragged onto the other list",
                 [&] {
                     // The step before left row 3 selected as the anchor, so Shift on row 4
                     // selects rows 3 and 4, item_121 and item_1. The press on row 4 then falls
                     // inside the block and holds it, and the drop carries both rows.
                     p.click("dw_1", 4, true);
                     p.drag("dw_1", 4, "dw_selected");
                 },
                 "", 0, "item_121/A|item_1/A"},
                {"a click after the drop acts on its own row", [&] { p.click("dw_1", 5); }, "5", 5,
                 "item_121/A|item_1/A"},
                {"a drop on its own list", [&] { p.drag("dw_1", 5, "dw_1"); }, "5", 5,
                 "item_121/A|item_1/A"},
                {"a drop outside the lists",
                 [&] {
                     p.list("dw_1").press(5);
                     p.list("dw_1").mouse_move();
                     // The button is just a drop target here and is not clicked: had 重选 run, the
                     // right list would have been emptied.
                     r.d.at("w_selitem_sort").drop("cb_3");
                 },
                 "5", 5, "item_121/A|item_1/A"},
                {"the focus to a button", [&] { r.d.at("w_selitem_sort").focus("cb_1"); }, "", 0,
                 "item_121/A|item_1/A"},
                {"a drag with nothing selected",
                 [&] {
                     // The focus step has cleared the selection and row 0 selects nothing, so the
                     // drop onto row 1 of the right list has nothing to move.
                     p.list("dw_1").press(0);
                     p.list("dw_1").mouse_move();
                     p.list("dw_selected").drop(1);
                 },
                 "", 0, "item_121/A|item_1/A"},
            };
            for (const Step& s : steps) {
                s.act();
                EXPECT_EQ(p.selected("dw_1"), s.left_selected) << s.what;
                EXPECT_EQ(p.var("il_prim_lastclicked"), s.anchor) << s.what;
                EXPECT_EQ(p.rows("dw_selected"), s.right) << s.what;
                // The left list has two possible beginnings, before and after the block of
                // item_121 and item_1 has left it, and an empty right list tells which applies.
                // Wrapping "" in std::string compares the text and not the pointers.
                EXPECT_EQ(p.rows("dw_1", 4), s.right == std::string("")
                                                 ? "item_dqdm/A|item_120/A|item_121/A|item_1/A"
                                                 : "item_dqdm/A|item_120/A|item_3/A|item_9/A")
                    << s.what;
            }
            r.d.at("w_selitem_sort").click("cb_2");
        });
    });
}

TEST(SortPicker, TheAnswerSortsTheResult) {
    AppRun r;
    store_fixture(r);
    in_query_window(r, [&](Window& q) {
        retrieve_year(r, "2005");
        struct Case {
            const char* what;
            std::function<void(Picker&)> work;
            const char* criteria;  // the grid's sort criteria afterwards
            const char* order;     // item_4 of the grid's rows
        };
        // The cases run in order on one grid. The two 放弃 cases expect the sort that the first case
        // set, which shows that giving up changes nothing.
        const Case cases[] = {
            {"three keys, the second descending",
             [&](Picker& p) {
                 p.choose("item_3");
                 p.choose("item_9");
                 p.choose("item_120");
                 // Drops append, so row 2 is item_9, and the tick turns its A into D. Records 2
                 // and 3 tie on 甲, then unit C comes before B in descending order, and 乙 follows:
                 // 2, 3, 1.
                 p.list("dw_selected").tick(2, "col_sort");
                 r.d.at("w_selitem_sort").click("cb_1");
             },
             "item_3 A, item_9 D, item_120 A", "2005000002|2005000003|2005000001"},
            {"放弃 keeps the order", [&](Picker&) { r.d.at("w_selitem_sort").click("cb_2"); },
             "item_3 A, item_9 D, item_120 A", "2005000002|2005000003|2005000001"},
            {"the close box is 放弃", [&](Picker&) { r.d.at("w_selitem_sort").close_box(); },
             "item_3 A, item_9 D, item_120 A", "2005000002|2005000003|2005000001"},
            {"a key moved back and forth keeps 降序; an empty list is refused; 重选",
             [&](Picker& p) {
                 p.choose("item_9");
                 p.list("dw_selected").tick(1, "col_sort");
                 p.click("dw_selected", 1);
                 p.drag("dw_selected", 1, "dw_1");
                 EXPECT_EQ(p.rows("dw_selected"), "");
                 // The box has to be expected before the click that raises it. The refusal leaves
                 // the picker open, so the same case can go on choosing.
                 r.d.expect_box({"错误!", "请选择要排序的项目! "});
                 r.d.at("w_selitem_sort").click("cb_1");
                 EXPECT_TRUE(r.s.is_valid(&p.w));
                 p.choose("item_9");
                 // No second tick was made: the D went to the left list with the row and came back
                 // with it.
                 EXPECT_EQ(p.rows("dw_selected"), "item_9/D");
                 r.d.at("w_selitem_sort").click("cb_3");
                 EXPECT_EQ(p.rows("dw_selected"), "");
                 EXPECT_EQ(p.rows("dw_1"), p.rows("dw_1_bf"));
                 p.choose("item_9");
                 // 重选 has also put the direction back to A, which is why a single tick gives D
                 // here.
                 p.list("dw_selected").tick(1, "col_sort");
                 r.d.at("w_selitem_sort").click("cb_1");
             },
             "item_9 D", "2005000002|2005000003|2005000001"},
            {"the research start year-month",
             [&](Picker& p) {
                 // The grid is not sorted by brq itself but by the first seven places of item_8:
                 // 2003.01, 2004.05, 2005.03 are records 3, 1, 2.
                 p.choose("brq");
                 r.d.at("w_selitem_sort").click("cb_1");
             },
             "mid(item_8,1,7) A", "2005000003|2005000001|2005000002"},
            {"the research end year-month, descending",
             [&](Picker& p) {
                 // Descending end months are 2007.06, 2006.11, 2005.12, again records 3, 1, 2. The
                 // row order equals that of the case above, so the criteria text is what tells the
                 // two apart.
                 p.choose("erq");
                 p.list("dw_selected").tick(1, "col_sort");
                 r.d.at("w_selitem_sort").click("cb_1");
             },
             "mid(item_8,13,7) D", "2005000003|2005000001|2005000002"},
        };
        for (const Case& c : cases) {
            with_picker(r, c.work);
            EXPECT_EQ(grid(q).sort_spec(), c.criteria) << c.what;
            EXPECT_EQ(column_of(q, "item_4"), c.order) << c.what;
        }
    });
}

}  // namespace
