// The filter band: conditions written into the expression and applied, the refusals of
// "加入", the band's buttons, and the caret and selection of the expression box.
#include <gtest/gtest.h>

#include <string>

#include "runtime/base/gbk.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace {

using namespace querytest;
using rt::ui::Window;

// Three records of 2005 with their names, amounts, research periods and approval dates.
void store_fixture(AppRun& r) {
    auto recs = records_of("2005", 3, "1");
    const struct {
        const char* name;
        const char* amount;
        const char* period;
        rt::Date approved;
    } rows[] = {
        {"技术成果甲", "150", "2004.05   至2006.11", {2005, 3, 1}},
        {"O\"Brien", "50", "2005.03   至2005.12", {2004, 1, 1}},
        {"X", "100", "2006.01   至2007.06", {2006, 6, 30}},
    };
    for (std::size_t i = 0; i < recs.size(); ++i) {
        recs[i].item_3 = rt::Value(rows[i].name);
        recs[i].item_sjdr = "0";
        recs[i].columns = {{"item_149", rt::Value(rt::Decimal::parse(rows[i].amount).value())},
                           {"item_8", rt::Value(rows[i].period)},
                           {"item_121", rt::Value(rows[i].approved)}};
    }
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
}

void retrieve_2005(AppRun& r) {
    pick_year(r, "dw_yy", "2005");
    pick_year(r, "dw_yy1", "2005");
    r.d.at("w_query").click("cb_find");
    r.s.user_action([] {});
}

// Chooses the column-list entry of `name`.
void choose_column(AppRun& r, Window& w, const std::string& name) {
    auto& list = w.control<rt::ui::DropDownListBox>("ddlb_colname");
    for (int i = 1; i <= list.total_items(); ++i)
        if (list.text(i).ends_with("/" + name)) return r.d.at("w_query").choose("ddlb_colname", i);
    FAIL() << "no column " << name;
}

// Column, operator and value as the user leaves them before "加入".
void prepare(AppRun& r, Window& w, const std::string& column, const char* op,
             const std::string& value) {
    choose_column(r, w, column);
    r.d.at("w_query").choose("ddlb_op", op);
    w.control<rt::ui::DropDownListBox>("ddlb_data").text(value);
}

TEST(QueryFilter, ConditionsAreWrittenAndApplied) {
    struct Case {
        const char* column;
        const char* op;
        std::string value;
        std::string written;
        int kept;  // -1: not applied
    };
    const Case cases[] = {
        {"item_3", "包含", "技术", "POS(item_3,\"技术\")>0", 1},
        {"item_3", "=", "'X'", "item_3='X'", 1},
        {"item_3", "=", "\"X\"", "item_3=\"X\"", 1},
        {"item_3", "=", "O\"Brien", "item_3=\"O\"\"Brien\"", 1},
        {"item_3", "=", "\"X", "item_3=\"\"\"X\"", 0},
        {"item_cglb", "=", "1    应用技术", "item_cglb=\"1\"", 3},
        {"item_149", ">", "100", "item_149>100", 1},
        {"item_121", ">=", "2005.1.1", "item_121>=date(\"2005.1.1\")", 2},
        {"item_121", "包含", "2005.3.1", "POS(item_121,2005.3.1)>0", -1},
        {"brq", ">=", "2005.3", "Mid(item_8,1,7)>=\"2005.03\"", 2},
        {"erq", "<=", " 2006.11 ", "Mid(item_8,13,7)<=\"2006.11\"", 2},
    };
    AppRun r;
    store_fixture(r);
    in_query_window(r, [&](Window& w) {
        retrieve_2005(r);
        ASSERT_EQ(grid(w).row_count(), 3);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.written);
            prepare(r, w, c.column, c.op, c.value);
            r.d.at("w_query").click("cb_addbds");
            EXPECT_EQ(text(w, "mle_1"), c.written);
            EXPECT_EQ(text(w, "ddlb_data"), "");
            EXPECT_TRUE(w.control("cb_query").enabled());
            if (c.kept >= 0) {
                r.d.at("w_query").click("cb_query");
                r.s.user_action([] {});
                EXPECT_EQ(grid(w).row_count(), c.kept);
                EXPECT_EQ(w.var("rec_count").as_long(), c.kept);
                EXPECT_EQ(text(w, "sle_1"), c.kept ? " 当前记录: 1/" + std::to_string(c.kept)
                                                   : std::string(" 当前记录: 0/0 "));
            }
            r.d.at("w_query").click("cb_reset");
            r.s.user_action([] {});
        }
    });
}

TEST(QueryFilter, RefusedValuesChangeNothing) {
    struct Case {
        const char* column;
        const char* op;
        const char* value;
        std::string message;
    };
    const Case cases[] = {
        {"item_3", "=", "   ", "没输入值！"},
        {"item_149", "包含", "1\"2", "数值型字段, 操作符不可以是包含！"},
        {"item_149", "=", "1\"2", "数值型字段, 不允许出现引号！"},
        {"item_149", "=", "12a", "数值型字段, 请输入一个数值！"},
        {"item_121", "=", "2005.13.1", "日期型字段, 请输入一个有效的日期！"},
        {"brq", "=", "yyyy.mm", "输入的数据yyyy.mm不是一个有效的日期年月！"},
        {"erq", "=", "2005.13", "输入的数据2005.13不是一个有效的日期年月！"},
    };
    AppRun r;
    store_fixture(r);
    in_query_window(r, [&](Window& w) {
        retrieve_2005(r);
        w.control("mle_1").text("item_149>1");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            prepare(r, w, c.column, c.op, c.value);
            r.d.expect_box({.title = "错误", .text = c.message});
            r.d.at("w_query").click("cb_addbds");
            EXPECT_EQ(text(w, "mle_1"), "item_149>1");
            EXPECT_EQ(text(w, "ddlb_data"), c.value);
            EXPECT_TRUE(w.control("ddlb_data").has_focus());
        }
    });
}

TEST(QueryFilter, TheBandsButtons) {
    AppRun r;
    store_fixture(r);
    in_query_window(r, [&](Window& w) {
        retrieve_2005(r);
        auto& dw = grid(w);
        auto& mle = w.control<rt::ui::MultiLineEdit>("mle_1");
        auto query = [&] {
            r.d.at("w_query").click("cb_query");
            r.s.user_action([] {});
        };
        // Accepted: the rows in view are marked, the others keep their marks.
        for (long row = 1; row <= 3; ++row)
            dw.set_item(row, "item_sjdr", rt::Value("0"));
        mle.text("item_149>=100");
        query();
        EXPECT_EQ(dw.describe("DataWindow.Table.Filter"), "item_149>=100");
        EXPECT_EQ(dw.row_count(), 2);
        for (long row = 1; row <= 2; ++row)
            EXPECT_EQ(dw.get_item(row, "item_sjdr").to_text(), "1");
        EXPECT_EQ(dw.get_item(1, "item_sjdr", rt::dw::Buffer::Filter).to_text(), "0");
        EXPECT_TRUE(w.control("cb_query").enabled());
        // Refused: two conditions side by side, and a blank text; nothing changes.
        for (const char* bad : {"item_149>1item_149<9", "   "}) {
            mle.text(bad);
            r.d.expect_box({.title = "提示", .text = "检索表达式错误！不能查询！"});
            query();
            EXPECT_EQ(dw.describe("DataWindow.Table.Filter"), "item_149>=100");
            EXPECT_EQ(dw.row_count(), 2);
        }
        // A filter that keeps no row: the refresh disables "查询".
        mle.text("item_149>1000");
        query();
        EXPECT_EQ(dw.row_count(), 0);
        EXPECT_EQ(text(w, "sle_1"), " 当前记录: 0/0 ");
        EXPECT_FALSE(w.control("cb_query").enabled());
        // "清除" empties the box and leaves the grid filtered; "恢复" shows every row.
        r.d.at("w_query").click("cb_clsbds");
        EXPECT_EQ(text(w, "mle_1"), "");
        EXPECT_EQ(dw.row_count(), 0);
        r.d.at("w_query").click("cb_reset");
        r.s.user_action([] {});
        EXPECT_EQ(dw.row_count(), 3);
        EXPECT_TRUE(w.control("cb_query").enabled());
    });
}

TEST(QueryFilter, ConnectivesReplaceTheSelection) {
    struct Case {
        const char* button;
        std::size_t start, length;
        std::string after;
    };
    // "技术" counts four bytes: a selection ending inside a character stops before it.
    const Case cases[] = {
        {"cb_and", 1, 3, "a And 技术"},    {"cb_or", 4, 0, "abcd Or 技术"},
        {"cb_not", 0, 0, " Not abcd技术"}, {"cb_zkh", 4, 3, "abcd(术"},
        {"cb_ykh", 8, 0, "abcd技术)"},     {"cb_1", 2, 5, "ab 术"},
    };
    AppRun r;
    in_query_window(r, [&](Window& w) {
        auto& mle = w.control<rt::ui::MultiLineEdit>("mle_1");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.after);
            mle.text("abcd技术");
            r.d.at("w_query").select_text("mle_1", c.start, c.length);
            r.d.at("w_query").click(c.button);
            EXPECT_EQ(mle.text(), c.after);
            EXPECT_EQ(mle.selected_start(), rt::gbk::length(c.after));
            EXPECT_EQ(mle.selected_length(), 0u);
        }
    });
}

}  // namespace
