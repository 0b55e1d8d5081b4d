// The record grid's events: the check of a row change, Enter as Tab, and the editing state.
#include <gtest/gtest.h>

#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

void with_records(int n, const std::function<void(AppRun&, Window&)>& body) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2031", n));
    vemo9test::in_record_window(r, [&](Window& w) { body(r, w); });
}

rt::dw::DataWindowActions list(AppRun& r) {
    return {r.d.at("w_vuzo"), "dw_vuzo"};
}

const char* unsaved_text = "当前记录已经修改，但未存盘，请存盘后再移动！";

// A move away from the record on row `from`, to row 3, with the state given. Refused moves
// put the grid, cur_row and the status line back on `from`; the click's row stays noted.
TEST(RecordGridRowChange, RefusalsAndTheSecondRun) {
    struct Case {
        const char* name;
        long from;
        int l_tag;
        const char* modified_table;
        long modified_row;
        const char* message;  // nullptr: the move is taken over
        long ends_on;
    };
    const Case cases[] = {
        {"unsaved edit", 1, 1, " ", 0, unsaved_text, 1},
        {"row added not stored", 2, 2, "成果概况, ", 2, unsaved_text, 2},
        {"sections pending", 2, 0, "成果概况,成果完成人员名单, ", 2,
         "当前记录成果概况,成果完成人员名单, 尚未输入！请输入完成后再移动！", 2},
        {"clean", 1, 0, " ", 0, nullptr, 3},
        {"pending on the row moved to", 1, 0, "成果概况, ", 3, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        with_records(4, [&](AppRun& r, Window& w) {
            list(r).click(c.from, "item_120");
            w.set_var("l_tag", c.l_tag);
            w.set_var("modified_table", c.modified_table);
            w.set_var("modified_row", c.modified_row);
            if (c.message) r.d.expect_box({"系统提示", c.message});
            list(r).click(3, "item_120");
            auto& dw = grid(w);
            EXPECT_EQ(dw.get_row(), c.ends_on);
            EXPECT_EQ(number(w, "cur_row"), c.ends_on);
            EXPECT_EQ(status(w), " 当前记录: " + std::to_string(c.ends_on) + "/4");
            EXPECT_EQ(number(w, "pre_row"), c.ends_on);
            EXPECT_EQ(text(w, "sle_clickrow"), "3");
            EXPECT_EQ(var(w, "old_item4"),
                      "203100000" + std::to_string(c.l_tag ? c.from : c.ends_on));
            if (c.message) {
                EXPECT_EQ(dw.get_column_name(), "item_3");
                EXPECT_EQ(w.focused(), &w.control("dw_vuzo"));
                EXPECT_FALSE(dw.is_selected(3));
            }
            EXPECT_EQ(number(w, "l_tag"), c.l_tag);
        });
    }
}

// While "最末页" pages (scroll_id "1") a move with the flag 0 is neither refused nor taken.
TEST(RecordGridRowChange, NothingWhilePagingToTheEnd) {
    with_records(4, [&](AppRun& r, Window& w) {
        w.set_var("scroll_id", "1");
        list(r).click(3, "item_120");
        EXPECT_EQ(grid(w).get_row(), 3);
        EXPECT_EQ(number(w, "pre_row"), 1);
        EXPECT_EQ(var(w, "old_item4"), "2031000001");
    });
}

TEST(RecordGridEdit, TypingSetsTheFlagAndTheEditingState) {
    const std::initializer_list<const char*> buttons = {
        "cb_save",  "cb_locate",  "cb_bott", "cb_top", "cb_next",   "cb_prior", "cb_sort",
        "cb_print", "cb_printzs", "cb_cgzs", "cb_add", "cb_upyear", "cb_del",   "cb_upcglb"};
    for (int before : {0, 2}) {
        SCOPED_TRACE(before);
        with_records(2, [&](AppRun& r, Window& w) {
            w.set_var("l_tag", before);
            EXPECT_TRUE(list(r).type(1, "item_120", "P9"));
            EXPECT_EQ(number(w, "l_tag"), before == 2 ? 2 : 1);
            EXPECT_EQ(states(w, buttons), "10000000000011");
            // The changed value is taken when the cursor leaves the cell.
            list(r).tab();
            EXPECT_EQ(grid(w).get_item(1, "item_120").to_text(), "P9");
            EXPECT_EQ(number(w, "l_tag"), before == 2 ? 2 : 1);
        });
    }
}

// Enter goes on to the next cell in tab order; an emptied name is refused with its message.
TEST(RecordGridEdit, EnterMovesLikeTab) {
    with_records(1, [&](AppRun& r, Window& w) {
        r.sql("INSERT INTO userlist_lr VALUES ('110', '测试单位')");  // so item_dqdm is open
        auto& dw = grid(w);
        dw.retrieve("2031%", "1");
        list(r).click(1, "item_dqdm");
        std::string walked = dw.get_column_name();
        for (int i = 0; i < 4; ++i) {
            list(r).enter();
            walked += " " + dw.get_column_name();
        }
        EXPECT_EQ(walked, "item_dqdm item_120 item_3 item_9 item_9a");
        for (const auto& [column, message] : {std::pair{"item_3", "必填项，不能为空!"},
                                              std::pair{"item_9", "必填项，不能为空！"}}) {
            SCOPED_TRACE(column);
            r.d.expect_box({"", message, rt::ui::Icon::Exclamation});
            list(r).type(1, column, "  ");
            list(r).enter();
            EXPECT_EQ(dw.get_column_name(), column);
            EXPECT_TRUE(list(r).type(1, column, "名称"));
            list(r).enter();
        }
    });
}

}  // namespace
