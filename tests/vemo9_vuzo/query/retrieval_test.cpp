// The retrieval: its bounds and category, the refusal of a reversed range, the marks, the
// progress box and its abort, a select that cannot run, the re-arm and the update trap.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/ui/controls/static_text.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace {

using namespace querytest;
using rt::ui::Window;

// Records of 2003 to 2007 in the three categories; the stored marks are "0".
void store_years(AppRun& r) {
    std::vector<Record> all;
    int serial = 1;
    for (int year = 2003; year <= 2007; ++year)
        for (const char* cglb : {"1", "2", "3"})
            for (auto& rec : records_of(std::to_string(year), 2, cglb, serial)) {
                rec.item_sjdr = "0";
                all.push_back(rec);
                ++serial;
            }
    vemo9test::store_records(r, all);
    vemo9test::count_records(r);
}

std::vector<std::string> keys(rt::dw::DataWindowControl& dw) {
    std::vector<std::string> out;
    for (long row = 1; row <= dw.row_count(); ++row)
        out.push_back(dw.get_item(row, "item_4").to_text());
    return out;
}

TEST(QueryRetrieval, TheYearRangeAndTheCategory) {
    struct Case {
        const char* entry;
        const char* from;
        const char* to;
        const char* object;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"软科学",
         "2004",
         "2006",
         "d_vemo_all",
         {"2004000009", "2004000010", "2005000015", "2005000016", "2006000021", "2006000022"}},
        {"应用技术", "2005", "2005", "d_vemo_all", {"2005000013", "2005000014"}},
        {" ",
         "2006",
         "2007",
         "d_vemo_all_new",
         {"2006000019", "2006000020", "2006000021", "2006000022", "2006000023", "2006000024",
          "2007000025", "2007000026", "2007000027", "2007000028", "2007000029", "2007000030"}},
    };
    AppRun r;
    store_years(r);
    in_query_window(r, [&](Window& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry);
            r.d.at("w_query").choose("ddlb_zblb", c.entry);
            pick_year(r, "dw_yy", c.from);
            pick_year(r, "dw_yy1", c.to);
            std::vector<std::string> statements;
            grid(w).sqlpreview = [&](const std::string& sql) {
                statements.push_back(sql);
                return 0;
            };
            r.d.at("w_query").click("cb_find");
            r.s.user_action([] {});
            EXPECT_EQ(grid(w).data_object(), c.object);
            EXPECT_EQ(grid(w, "dw_8").data_object(), c.object);
            EXPECT_EQ(grid(w, "dw_8").row_count(), 0);
            EXPECT_EQ(keys(grid(w)), c.found);
            EXPECT_EQ(w.var("rec_count").as_long(), static_cast<long>(c.found.size()));
            EXPECT_EQ(text(w, "sle_1"), " 当前记录: 1/" + std::to_string(c.found.size()));
            EXPECT_FALSE(w.control("cb_find").enabled());
            EXPECT_TRUE(w.control("cb_query").enabled());
            EXPECT_EQ(text(w, "ddlb_colname"), "单位码" + std::string(50, ' ') + "/item_dqdm");
            EXPECT_TRUE(w.enabled());
        }
    });
}

TEST(QueryRetrieval, EveryRowMarkedInTheGridOnlyAndUnitNamesShown) {
    AppRun r;
    store_years(r);
    r.sql("INSERT INTO unit (unitcode, item_9, unitlevel) VALUES ('1100000000', '甲研究所', '1')");
    r.sql("UPDATE vemo SET outcomebelong = '1100000000' WHERE item_4 = '2003000001'");
    in_query_window(r, [&](Window& w) {
        pick_year(r, "dw_yy", "2003");
        pick_year(r, "dw_yy1", "2003");
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        auto& dw = grid(w);
        ASSERT_EQ(dw.row_count(), 6);
        for (long row = 1; row <= dw.row_count(); ++row)
            EXPECT_EQ(dw.get_item(row, "item_sjdr").to_text(), "1") << row;
        EXPECT_EQ(dw.get_item(1, "outcomebelong").to_text(), "1100000000");
        EXPECT_EQ(dw.display_text(1, "outcomebelong"), "甲研究所");
        // The update writes the approved number alone, by the key; never the mark.
        std::vector<std::string> statements;
        dw.sqlpreview = [&](const std::string& sql) {
            statements.push_back(sql);
            return 0;
        };
        ASSERT_EQ(dw.set_item(2, "item_120", rt::Value("国登2003-1")), 1);
        ASSERT_EQ(dw.update(), 1);
        ASSERT_EQ(statements.size(), 1U);
        EXPECT_EQ(statements[0],
                  "UPDATE vemo SET item_120 = ?1 WHERE item_4 = ?2 AND item_dqdm = ?3");
    });
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo WHERE item_sjdr <> '0'").as_long(), 0);
    EXPECT_EQ(r.value("SELECT item_120 FROM vemo WHERE item_4 = '2003000002'").to_text(),
              "国登2003-1");
}

TEST(QueryRetrieval, AReversedRangeIsRefusedAndAnEmptyPickerFindsNothing) {
    AppRun r;
    store_years(r);
    in_query_window(r, [&](Window& w) {
        pick_year(r, "dw_yy", "2003");
        pick_year(r, "dw_yy1", "2003");
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        ASSERT_EQ(grid(w).row_count(), 6);
        pick_year(r, "dw_yy", "2007");
        // The year's change emptied the grid and re-armed the button.
        EXPECT_EQ(grid(w).row_count(), 0);
        EXPECT_TRUE(w.control("cb_find").enabled());
        pick_year(r, "dw_yy1", "2005");
        r.d.expect_box({"选择错误!", "起始年不能大于终止年！"});
        r.d.at("w_query").click("cb_find");
        EXPECT_EQ(grid(w).row_count(), 0);
        EXPECT_TRUE(w.control("cb_find").enabled());
        // A picker without a year: a null bound, no rows, the box opened and closed.
        grid(w, "dw_yy").set_item(1, "yyear", rt::Value());
        bool boxed = false;
        r.d.on_poll_cancel([&](Window&) { boxed = true; });
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        EXPECT_EQ(grid(w).row_count(), 0);
        EXPECT_FALSE(boxed);
        EXPECT_FALSE(r.s.is_valid("w_cancel_button"));
        EXPECT_EQ(text(w, "sle_1"), " 当前记录: 0/0 ");
        EXPECT_FALSE(w.control("cb_find").enabled());
    });
}

TEST(QueryRetrieval, TheProgressBoxCountsAndItsAbortKeepsTheRowsRead) {
    AppRun r;
    vemo9test::store_records(r, records_of("2010", 200, "1"));
    vemo9test::count_records(r);
    in_query_window(r, [&](Window& w) {
        int polls = 0;
        r.d.on_poll_cancel([&](Window& box) {
            ++polls;
            EXPECT_EQ(box.class_name(), "w_cancel_button");
            EXPECT_EQ(box.kind(), rt::ui::WindowKind::Popup);
            EXPECT_FALSE(w.enabled());
            EXPECT_TRUE(r.app.ib_cancelbut_open);
            EXPECT_EQ(r.d.at("w_cancel_button").text("st_count"), std::to_string(polls));
            // A double-click reaching the grid meanwhile opens no detail view.
            if (polls == 1) grid(w).doubleclicked.trigger(1L, std::string("item_3"));
            // Esc presses the invisible "中止检索".
            if (polls == 50) r.d.at("w_cancel_button").esc();
        });
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        EXPECT_EQ(polls, 50);
        EXPECT_EQ(grid(w).row_count(), 50);
        for (long row = 1; row <= 50; ++row)
            EXPECT_EQ(grid(w).get_item(row, "item_sjdr").to_text(), "1") << row;
        EXPECT_FALSE(r.s.is_valid("w_cancel_button"));
        EXPECT_TRUE(w.enabled());
        EXPECT_FALSE(r.app.ib_cancelbut_open);
        EXPECT_EQ(text(w, "sle_1"), " 当前记录: 1/50");
        EXPECT_FALSE(w.control("cb_find").enabled());
    });
}

TEST(QueryRetrieval, ASelectThatCannotRunLeavesTheWorkbenchUsable) {
    AppRun r;
    store_years(r);
    in_query_window(r, [&](Window& w) {
        pick_year(r, "dw_yy", "2003");
        r.sql("ALTER TABLE vemo RENAME COLUMN item_140 TO item_140_old");
        r.d.expect_box({rt::dw::db_error_title, "读取数据失败：no such column: item_140",
                        rt::ui::Icon::StopSign});
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        EXPECT_TRUE(w.enabled());
        EXPECT_FALSE(r.s.is_valid("w_cancel_button"));
        EXPECT_FALSE(r.app.ib_cancelbut_open);
        EXPECT_EQ(grid(w).row_count(), 0);
        EXPECT_EQ(text(w, "sle_1"), " 当前记录: 0/0 ");
    });
}

}  // namespace

namespace {

// "恢复" after a filter that kept some rows: every row in view again, the count and the
// display refreshed, the expression emptied, the marks as they were.
TEST(QueryReset, ShowsEveryRowAgainAndKeepsTheMarks) {
    AppRun r;
    vemo9test::store_records(r, querytest::records_of("2011", 12, "1"));
    vemo9test::count_records(r);
    querytest::in_query_window(r, [&](rt::ui::Window& w) {
        auto& dw = querytest::grid(w);
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        ASSERT_EQ(dw.row_count(), 12);
        dw.set_item(3, "item_sjdr", rt::Value("0"));
        ASSERT_EQ(dw.set_filter("item_4 <= '2011000007'"), 1);
        dw.filter();
        w.set_var("rec_count", rt::Value(7L));
        w.control("mle_1").text("item_4 <= '2011000007'");
        r.d.at("w_query").click("cb_reset");
        EXPECT_EQ(dw.row_count(), 12);
        EXPECT_EQ(w.var("rec_count").as_long(), 12);
        EXPECT_EQ(querytest::text(w, "mle_1"), "");
        EXPECT_EQ(querytest::text(w, "sle_1"),
                  " 当前记录: " + std::to_string(dw.get_row()) + "/12");
        int unmarked = 0;
        for (long row = 1; row <= 12; ++row)
            unmarked += dw.get_item(row, "item_sjdr").to_text() == "0";
        EXPECT_EQ(unmarked, 1);
    });
}

}  // namespace
