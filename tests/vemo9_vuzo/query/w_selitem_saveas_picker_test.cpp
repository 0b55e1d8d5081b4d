// The column save-as dialog's opening and its two lists: clicks, Shift ranges, held presses,
// drags and drops, the Delete key, the loss of focus, and the move-all and clear-all buttons.
#include <gtest/gtest.h>

#include <sstream>

#include "runtime/ui/controls/drop_down_list_box.h"
#include "tests/vemo9_vuzo/query/saveas_fixture.h"

namespace {

using namespace saveastest;

// Stores one record of 2005, queries exactly that year and runs the body while the workbench is
// still open, since the dialog is opened from it. The picker tests work on the field lists, so a
// single record is enough.
void open_workbench_with_a_record(AppRun& r, const std::function<void(Window&)>& body) {
    r.register_as("1");
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    in_query_window(r, [&](Window& q) {
        pick_year(r, "dw_yy", "2005");
        pick_year(r, "dw_yy1", "2005");
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        body(q);
    });
}

// A list as the positions of its fields in the full list, the first seven and the count:
// "1,2,5,6,7,8,9 (97)".
std::string positions(Dialog& g, const char* list) {
    // The position is found by looking up each field name in dw_1_bf, the full list that moves and
    // deletes leave alone. A name that is not found there adds nothing to the text, and an empty
    // list gives " (0)" with its leading blank.
    auto& dw = g.dw(list);
    auto& full = g.dw("dw_1_bf");
    std::string out;
    long n = dw.row_count();
    // Seven rows are enough to show a gap or a changed order near the top; the count after them
    // reveals rows lost further down.
    for (long row = 1; row <= std::min(n, 7L); ++row) {
        std::string item = dw.get_item(row, "fieldname").to_text();
        for (long f = 1; f <= full.row_count(); ++f)
            if (full.get_item(f, "fieldname").to_text() == item)
                out += (row > 1 ? "," : "") + std::to_string(f);
    }
    return out + " (" + std::to_string(n) + ")";
}

// Gives the selected rows as row numbers of the list itself, not as field positions, and without
// the limit of seven. Rows 3 and 4 selected give "3,4"; no selection gives an empty text.
std::string marks(Dialog& g, const char* list) {
    std::string out;
    for (long row = 1; row <= g.dw(list).row_count(); ++row)
        if (g.dw(list).is_selected(row)) out += (out.empty() ? "" : ",") + std::to_string(row);
    return out;
}

TEST(SaveAsDialog, OpensWithTheWorkbenchFieldsAndRefillsFromThem) {
    AppRun r;
    open_workbench_with_a_record(r, [&](Window& q) {
        auto& all = q.control<rt::ui::DropDownListBox>("ddlb_colname_all");
        with_saveas(r, [&](Dialog& g) {
            EXPECT_EQ(g.w.title(), "选择项目保存");
            EXPECT_EQ(g.w.kind(), rt::ui::WindowKind::Response);
            EXPECT_EQ(g.w.background_colour(), rt::ui::Colour::Silver);
            // These two are assertions rather than expectations because the loop below reads as
            // many rows from both lists as the drop-down has items.
            ASSERT_EQ(g.dw("dw_1").row_count(), all.total_items());
            ASSERT_EQ(g.dw("dw_1_bf").row_count(), all.total_items());
            for (int i = 1; i <= all.total_items(); ++i) {
                EXPECT_EQ(g.dw("dw_1").get_item(i, "fieldname").to_text(), all.text(i));
                EXPECT_EQ(g.dw("dw_1_bf").get_item(i, "fieldname").to_text(), all.text(i));
            }
            EXPECT_EQ(g.dw("dw_selected").row_count(), 0);
            EXPECT_EQ(g.w.control("sle_filename").text(), r.app.gs_apppath + "untitled.xls");
            EXPECT_EQ(g.w.var("fileformat").to_text(), "xls");
            EXPECT_EQ(g.w.var("id_fileformat").to_text(), "Excel!");
            EXPECT_EQ(g.w.var("l_header").to_text(), "false");
            EXPECT_EQ(g.w.var("is_report_type").to_text(), "form");
            EXPECT_EQ(g.dw("dw_1").drag_icon(), "c:\\vemo\\row.ico");
            EXPECT_EQ(g.dw("dw_1").definition().columns[0].tab, 0);  // never edited

            // Moves and deletes, then the two buttons bring back the full list in its order.
            g.choose({"item_3", "item_2"});
            // Two fields have been moved and one is deleted here, which makes the three missing
            // rows expected below.
            g.list("dw_1").click(1);
            g.list("dw_1").key(rt::ui::Key::Delete);
            EXPECT_EQ(g.dw("dw_1").row_count(), all.total_items() - 3);
            // The button does not just move what is left: the full count and the positions 1 to 7
            // show that the deleted field and the two moved ones are back in their original
            // places.
            g.d().click("cb_all");
            EXPECT_EQ(positions(g, "dw_selected"),
                      "1,2,3,4,5,6,7 (" + std::to_string(all.total_items()) + ")");
            EXPECT_EQ(positions(g, "dw_1"), " (0)");
            g.list("dw_selected").click(2);
            g.list("dw_selected").key(rt::ui::Key::Delete);
            // The same from the other side: field 2 was deleted from the right list, yet the left
            // list is complete again afterwards.
            g.d().click("cb_none");
            EXPECT_EQ(positions(g, "dw_1"),
                      "1,2,3,4,5,6,7 (" + std::to_string(all.total_items()) + ")");
            EXPECT_EQ(positions(g, "dw_selected"), " (0)");
        });
    });
}

// One user's sequence on a list (the left one fresh, the right one after "全选＞"), and what
// both lists show afterwards. Steps: "c3" click row 3, "s3" Shift+click, "m3" a script's mark
// on row 3, "p3" press, "r" release, "v" pointer moved over the list, "do" / "ds" / "dx" drop
// on the other list, the list itself or a button, "^" Ctrl held from now, "D" Delete, "f" focus
// to a button.
TEST(SaveAsDialog, PickerSequencesOnBothLists) {
    struct Case {
        const char* steps;
        const char* own;        // the list's positions afterwards ("" : unchanged)
        const char* other;      // the other list's ("" : unchanged)
        const char* own_marks;  // marks of the list
        long anchor;            // the list's anchor
        const char* icon;       // the list's drag icon
    };
    // In "c2 s4 p3 v do" rows 2 to 4 are marked, the press on row 3 keeps the block, and the drop
    // moves all three, leaving 1,5,6 and so on. With "r" instead of a drag, the block shrinks to
    // row 3. In "c2 m5 p2 v do" the marks are on 2 and 5, yet 2,3,4,5 move: the span from first to
    // last mark counts, not the marks alone. "s5" without an anchor marks just row 5. "c2 f D"
    // deletes nothing, because losing the focus has cleared the marks and the anchor.
    const Case cases[] = {
        {"c3", "", "", "3", 3, "row.ico"},
        {"c0", "", "", "", 0, "c:\\vemo\\row.ico"},
        {"c7 s3", "", "", "3,4,5,6,7", 3, "rows.ico"},
        {"c3 s7", "", "", "3,4,5,6,7", 7, "rows.ico"},
        {"s5", "", "", "5", 5, "c:\\vemo\\row.ico"},
        {"c2 s4 p3 r", "", "", "3", 3, "row.ico"},
        {"c2 s4 p3 v do", "1,5,6,7,8,9,10 (N-3)", "2,3,4 (3)", "", 0, "rows.ico"},
        {"c2 s4 ^ p3 v do", "1,5,6,7,8,9,10 (N-3)", "2,3,4 (3)", "", 0, "rows.ico"},
        {"c2 s4 p3 v ds", "", "", "2,3,4", 4, "rows.ico"},
        {"c2 s4 p3 v dx", "", "", "2,3,4", 4, "rows.ico"},
        {"c2 m5 p2 v do", "1,6,7,8,9,10,11 (N-4)", "2,3,4,5 (4)", "", 0, "row.ico"},
        {"c2 m5 D", "1,6,7,8,9,10,11 (N-4)", "", "", 2, "row.ico"},
        {"c2 s4 D", "1,5,6,7,8,9,10 (N-3)", "", "", 4, "rows.ico"},
        {"c2 f D", "", "", "", 0, "row.ico"},
        {"c2 s4 f", "", "", "", 0, "rows.ico"},
    };
    AppRun r;
    open_workbench_with_a_record(r, [&](Window&) {
        for (bool right : {false, true}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(right ? "right list: " : "left list: ") + c.steps);
                // Each case gets a newly opened dialog, so marks, anchors and icons of one
                // sequence cannot reach the next.
                with_saveas(r, [&](Dialog& g) {
                    const char* own = right ? "dw_selected" : "dw_1";
                    const char* other = right ? "dw_1" : "dw_selected";
                    // Fills the right list completely and empties the left one, so the same table
                    // of cases holds for both sides: the own list is full and the other one starts
                    // empty.
                    if (right) g.d().click("cb_all");
                    std::string n = std::to_string(g.dw(own).row_count());
                    // Replaces the N in an expected count by the size the list had at the start.
                    // With 99 rows, "(N-3)" becomes "(96)": at + 2 skips "N-", and stoi stops at
                    // the closing bracket.
                    auto expand = [&](std::string s) {
                        if (auto at = s.find('N'); at != std::string::npos) {
                            int minus = std::stoi(s.substr(at + 2));
                            s = s.substr(0, at) + std::to_string(std::stoi(n) - minus) + ")";
                        }
                        return s;
                    };
                    // Taken after cb_all and before the first step, as the expected value for
                    // cases whose text is empty, meaning unchanged.
                    const std::string own_before = positions(g, own);
                    const std::string other_before = positions(g, other);
                    std::istringstream steps(c.steps);
                    for (std::string step; steps >> step;) {
                        // A step with a digit in second place carries a row number of any length;
                        // "do", "^" or "D" get row 0. The cast keeps isdigit within the range of
                        // arguments it is defined for.
                        long row =
                            step.size() > 1 && std::isdigit(static_cast<unsigned char>(step[1]))
                                ? std::stol(step.substr(1))
                                : 0;
                        auto l = g.list(own);
                        switch (step[0]) {
                            case 'c':
                            case 's':
                                // Shift is held just for this click and released right after it,
                                // so a following press or drag runs without it.
                                if (step[0] == 's') r.s.keys_held({rt::ui::Key::Shift});
                                l.click(row);
                                r.s.keys_held({});
                                break;
                            case 'm':
                                // Marks the row directly, without a click. The anchor and the icon
                                // therefore stay as the last click left them: after "c2 m5 D" the
                                // anchor is still 2 and the icon is row.ico.
                                g.dw(own).select_row(row, true);
                                break;
                            case 'p':
                                // The button stays down after this step; "r" or a drop decides
                                // whether it was a click or a drag.
                                l.press(row);
                                break;
                            case 'r':
                                l.release();
                                break;
                            case 'v':
                                l.mouse_move();
                                break;
                            case 'd':
                                // The three targets differ in effect: the other list takes the
                                // rows, while the list itself and the button leave both lists and
                                // the marks as they were.
                                if (step[1] == 'o') g.list(other).drop(0);
                                if (step[1] == 's') l.drop(1);
                                if (step[1] == 'x') g.d().drop("cb_1");
                                // Ends the Ctrl that "^" may have started; in the table it is held
                                // from before the press until the drop.
                                r.s.keys_held({});
                                break;
                            case '^':
                                r.s.keys_held({rt::ui::Key::Control});
                                break;
                            case 'D':
                                // Sent to the dialog and not to a particular list, so that the
                                // sequence with "f" tests the key after the focus has gone to a
                                // button.
                                g.d().key(rt::ui::Key::Delete);
                                break;
                            case 'f':
                                g.d().focus("cb_1");
                                break;
                        }
                    }
                    EXPECT_EQ(positions(g, own), *c.own ? expand(c.own) : own_before);
                    // The other list needs no expansion of N: it starts empty, so its expected
                    // count is a plain number.
                    EXPECT_EQ(positions(g, other), *c.other ? c.other : other_before);
                    EXPECT_EQ(marks(g, own), c.own_marks);
                    EXPECT_EQ(
                        g.w.var(right ? "il_sel_lastclicked" : "il_prim_lastclicked").as_long(),
                        c.anchor);
                    EXPECT_EQ(g.dw(own).drag_icon(), c.icon);
                    // After a successful move the receiving list has the focus and its current row
                    // is its last one, for example row 3 after three rows were dropped.
                    if (std::string(c.steps).ends_with("do")) {
                        EXPECT_EQ(r.s.focused_control(), &g.dw(other));
                        EXPECT_EQ(g.dw(other).get_row(), g.dw(other).row_count());
                    }
                });
            }
        }
    });
}

// The bulletin's picker keeps rows in the left list's delete buffer; a Delete in the right list
// drops the entries at the same positions there, whichever they are.
TEST(SaveAsDialog, ADeleteInTheRightListDropsTheSamePositionsFromTheLeftDeleteBuffer) {
    AppRun r;
    open_workbench_with_a_record(r, [&](Window&) {
        with_saveas(r, [&](Dialog& g) {
            auto& left = g.dw("dw_1");
            // The row number stays 5 because each chosen field leaves the left list and the next
            // one slides up into its place.
            for (long row : {5, 5, 5})  // fields 5, 6 and 7
                g.choose({g.column("dw_1", row).c_str()});
            for (int i = 0; i < 4; ++i)
                left.delete_row(1);  // fields 1 to 4
            // Rows 2 and 3 of the right list are fields 6 and 7. Deleting them leaves field 5
            // there, and it also takes entries 2 and 3 out of the left delete buffer, which held
            // fields 1 to 4.
            g.list("dw_selected").click(2);
            r.s.keys_held({rt::ui::Key::Shift});
            g.list("dw_selected").click(3);
            r.s.keys_held({});
            g.d().key(rt::ui::Key::Delete);
            EXPECT_EQ(positions(g, "dw_selected"), "5 (1)");
            ASSERT_EQ(left.row_count(rt::dw::Buffer::Delete), 2);
            auto field = [&](long row) {
                return left.get_item(row, "fieldname", rt::dw::Buffer::Delete).to_text();
            };
            // Fields 1 and 4 are what remains of the four buffer entries. They are compared with
            // the full list, whose rows have not moved.
            EXPECT_EQ(field(1), g.dw("dw_1_bf").get_item(1, "fieldname").to_text());
            EXPECT_EQ(field(2), g.dw("dw_1_bf").get_item(4, "fieldname").to_text());
        });
    });
}

}  // namespace
