// The sort dialog of the record window: its answers, and the two lists' clicks, Shift ranges,
// held clicks, drags and drops.
#include <gtest/gtest.h>

#include "runtime/dw/control/driver_actions.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::dw::DataWindowActions;
using rt::ui::DriverActions;
using rt::ui::Window;

// The shown names of a list's rows, joined by "|".
std::string names(Window& w, const char* list) {
    auto& dw = w.control<rt::dw::DataWindowControl>(list);
    std::string out;
    for (long row = 1; row <= dw.row_count(); ++row)
        out += (row > 1 ? "|" : "") + dw.get_item(row, "col_dispname").to_text() + "/" +
               dw.get_item(row, "col_sort").to_text();
    return out;
}
std::string selected(Window& w, const char* list) {
    auto& dw = w.control<rt::dw::DataWindowControl>(list);
    std::string out;
    for (long row = 1; row <= dw.row_count(); ++row)
        if (dw.is_selected(row)) out += std::to_string(row);
    return out;
}

struct Sort {
    AppRun& r;
    DriverActions d;
    Window& w;

    DataWindowActions list(const char* name) { return DataWindowActions(d, name); }
    void click(const char* l, long row, bool shift = false) {
        if (shift) r.s.keys_held({rt::ui::Key::Shift});
        list(l).click(row);
        r.s.keys_held({});
    }
    // Presses on `row`, moves and drops on the other list (or on `onto`).
    void drag(const char* from, long row, const char* onto) {
        list(from).press(row);
        list(from).mouse_move();
        list(onto).drop(0);
    }
    void choose(long row) {
        list("dw_1").click(row);
        drag("dw_1", row, "dw_selected");
    }
    long var(const char* name) { return w.var(name).as_long(); }
    bool flag(const char* name) { return w.var(name).boolean(); }
};

// Opens the dialog from a test and gives its answer; `work` must close it.
std::string with_sort(AppRun& r, const std::function<void(Sort&)>& work) {
    if (!r.s.is_valid("w_main")) r.start_and_log_in();
    r.d.expect_window("w_vuzo_sort", [&](Window& w) {
        Sort s{r, r.d.at("w_vuzo_sort"), w};
        work(s);
        if (r.s.is_valid(&w)) r.s.close_window(w, rt::ui::Parm("<open>"), true);
    });
    return r.s.open("w_vuzo_sort").text();
}

const char* const all_five =
    "单位代码/A|地方部门登记号/A|成果名称/A|成果第一完成单位/A|是否已上报/A";

TEST(SortDialog, TheAnswers) {
    AppRun r;
    r.register_as("1");
    EXPECT_EQ(with_sort(r,
                        [](Sort& s) {
                            EXPECT_EQ(s.w.title(), "选择排序项目");
                            EXPECT_FALSE(s.w.closable_by_user());
                            EXPECT_EQ(names(s.w, "dw_1"), all_five);
                            EXPECT_EQ(names(s.w, "dw_1_bf"), all_five);
                            EXPECT_EQ(names(s.w, "dw_selected"), "");
                            s.choose(3);
                            s.d.click("cb_1");
                        }),
              "item_3 A");
    EXPECT_EQ(with_sort(r,
                        [](Sort& s) {
                            s.choose(4);
                            s.choose(3);
                            s.list("dw_selected").tick(2, "col_sort");
                            s.d.click("cb_1");
                        }),
              "item_9 A, item_3 D");
    EXPECT_EQ(with_sort(r,
                        [](Sort& s) {
                            s.choose(5);
                            s.list("dw_selected").tick(1, "col_sort");
                            s.choose(1);
                            s.choose(1);
                            s.d.click("cb_1");
                        }),
              "item_sjdc D, item_dqdm A, item_120 A");
    EXPECT_EQ(with_sort(r,
                        [](Sort& s) {
                            s.choose(2);
                            s.d.click("cb_2");
                        }),
              "0");
    EXPECT_EQ(with_sort(r,
                        [&](Sort& s) {
                            r.d.expect_box({"错误!", "请选择要排序的项目! "});
                            s.d.click("cb_1");
                            EXPECT_TRUE(r.s.is_valid(&s.w));
                            s.choose(1);
                            s.d.click("cb_1");
                        }),
              "item_dqdm A");
}

TEST(SortDialog, ClicksAndShiftRanges) {
    AppRun r;
    r.register_as("1");
    with_sort(r, [](Sort& s) {
        s.click("dw_1", 3, true);  // no anchor yet: the row alone
        EXPECT_EQ(selected(s.w, "dw_1"), "3");
        EXPECT_EQ(s.var("il_prim_lastclicked"), 3);
        s.click("dw_1", 2);
        s.click("dw_1", 4, true);
        EXPECT_EQ(selected(s.w, "dw_1"), "234");
        EXPECT_EQ(s.var("il_prim_lastclicked"), 4);
        s.click("dw_1", 1, true);  // down from the anchor
        EXPECT_EQ(selected(s.w, "dw_1"), "1234");
        // A Shift-click on a selected row is held; on release that row alone stays.
        s.click("dw_1", 2, true);
        EXPECT_EQ(selected(s.w, "dw_1"), "2");
        EXPECT_EQ(s.var("il_prim_lastclicked"), 2);
        // Leaving the list clears its selection and anchor.
        s.list("dw_selected").click(0);
        EXPECT_EQ(selected(s.w, "dw_1"), "");
        EXPECT_EQ(s.var("il_prim_lastclicked"), 0);
        s.click("dw_1", 5, true);
        EXPECT_EQ(selected(s.w, "dw_1"), "5");
        // A click on no row changes nothing.
        s.list("dw_1").click(0);
        EXPECT_EQ(selected(s.w, "dw_1"), "5");
        s.d.click("cb_2");
    });
}

TEST(SortDialog, PressesDragsAndDrops) {
    AppRun r;
    r.register_as("1");
    with_sort(r, [&](Sort& s) {
        // Press and release on one of several selected rows: that row alone.
        s.click("dw_1", 2);
        s.click("dw_1", 4, true);
        s.list("dw_1").press(3);
        EXPECT_EQ(selected(s.w, "dw_1"), "234");
        EXPECT_TRUE(s.flag("ib_already_selected"));
        s.list("dw_1").release();
        EXPECT_EQ(selected(s.w, "dw_1"), "3");
        // Pressed on one of several and moved: the block goes after the other list's last row;
        // the drop ends the held click.
        s.click("dw_1", 2);
        s.click("dw_1", 4, true);
        s.drag("dw_1", 3, "dw_selected");
        EXPECT_EQ(names(s.w, "dw_1"), "单位代码/A|是否已上报/A");
        EXPECT_EQ(names(s.w, "dw_selected"), "地方部门登记号/A|成果名称/A|成果第一完成单位/A");
        EXPECT_FALSE(s.flag("ib_already_selected"));
        EXPECT_FALSE(s.flag("ib_prim_ldown"));
        EXPECT_EQ(s.w.control<rt::dw::DataWindowControl>("dw_selected").get_row(), 3);
        // A click after the drop acts on its own row.
        s.click("dw_1", 2);
        EXPECT_EQ(selected(s.w, "dw_1"), "2");
        // A drop on the list itself, and one with nothing selected, move nothing.
        s.drag("dw_1", 2, "dw_1");
        EXPECT_EQ(names(s.w, "dw_1"), "单位代码/A|是否已上报/A");
        s.list("dw_selected").click(0);
        s.list("dw_1").press(0);
        s.list("dw_1").mouse_move();
        s.list("dw_selected").drop(2);
        EXPECT_EQ(names(s.w, "dw_1"), "单位代码/A|是否已上报/A");
        // Back to the available list, after its last row, with a cleared box kept.
        s.list("dw_selected").tick(2, "col_sort");
        s.click("dw_selected", 2);
        s.drag("dw_selected", 2, "dw_1");
        EXPECT_EQ(names(s.w, "dw_1"), "单位代码/A|是否已上报/A|成果名称/D");
        s.choose(3);
        EXPECT_EQ(names(s.w, "dw_selected"), "地方部门登记号/A|成果第一完成单位/A|成果名称/D");
        // Over the dialog's surface the press ends: moving over the list drags nothing.
        s.list("dw_1").press(1);
        s.d.mouse_move(1, 1);
        EXPECT_FALSE(s.flag("ib_prim_ldown"));
        s.list("dw_1").mouse_move();
        EXPECT_EQ(r.s.dragged_object(), nullptr);
        // "重选": the five entries again, all ascending, and nothing chosen.
        s.d.click("cb_3");
        EXPECT_EQ(names(s.w, "dw_1"), all_five);
        EXPECT_EQ(names(s.w, "dw_selected"), "");
        s.d.click("cb_2");
    });
}

TEST(SortDialog, TheRecordWindowSortsByTheAnswer) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2031", 3));
    vemo9test::count_records(r);
    vemo9test::in_record_window(r, [&](Window& vuzo) {
        r.d.expect_window("w_vuzo_sort", [&](Window& w) {
            Sort s{r, r.d.at("w_vuzo_sort"), w};
            s.choose(2);
            s.list("dw_selected").tick(1, "col_sort");
            s.d.click("cb_1");
        });
        r.d.at("w_vuzo").click("cb_sort");
        EXPECT_EQ(grid(vuzo).get_item(1, "item_120").to_text(), "P0003");
    });
}

}  // namespace
