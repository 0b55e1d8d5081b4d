// The page of exported records: the latest batch it opens on, the marks of a refresh, the
// status line of either page, the change of year, the batch picker, and years typed by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/vemo9/export/sjdc/batch_fixture.h"

namespace {

using namespace sjdctest;

TEST(ExportedBatches, TheLatestBatchOnRealLogRows) {
    struct Case {
        const char* name;
        std::function<void(AppRun&)> log;
        const char* year;
        bool enabled;
        const char* batch;
        const char* numbers;  // lb_pc
        long rows;
    };
    const std::vector<Case> cases = {
        {"empty log", [](AppRun&) {}, "所有", false, "", "", 0},
        {"one to twelve", [](AppRun& r) { log_batches(r, 1, 12, "2025"); }, "2025", true, "12",
         "1,10,11,12,2,3,4,5,6,7,8,9", 1},
        {"the longest numbers in two years",
         [](AppRun& r) {
             log_batches(r, 1, 12, "2024");
             log_batches(r, 1, 10, "2025");
         },
         "2025", true, "12", "1,10,2,3,4,5,6,7,8,9", 0},
        {"the longest numbers in the earlier year",
         [](AppRun& r) {
             log_batches(r, 1, 12, "2024");
             log_batches(r, 1, 9, "2025");
         },
         "2024", true, "12", "1,10,11,12,2,3,4,5,6,7,8,9", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        ClockGuard clock;
        start(r, "1");
        c.log(r);
        with_window(r, [&](vemo9::w_sjdc& w) {
            r.d.at("w_sjdc").select_tab("tab_1", 2);
            EXPECT_EQ(w.ddlb_1.text(), c.year);
            EXPECT_EQ(w.ddlb_1.enabled(), c.enabled);
            EXPECT_EQ(w.p_1.enabled(), c.enabled);
            EXPECT_EQ(w.sle_pc.text(), c.batch);
            EXPECT_EQ(items(w.lb_pc), c.numbers);
            EXPECT_EQ(w.dw_2.row_count(), c.rows);
            EXPECT_EQ(w.sle_5.text(), exported(c.rows));
            EXPECT_FALSE(w.st_status_1.visible());
            if (c.rows > 0) {
                EXPECT_EQ(w.dw_2.get_item(1, "dcpc").to_text(), "12");
            }
        });
    }
}

TEST(ExportedBatches, ARefreshMarksEveryRowAgain) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    log_row(r, "1", "2025", "2025000001");
    log_row(r, "1", "2025", "2025000002");
    log_row(r, "2", "2025", "2025000003");
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        a.select_tab("tab_1", 2);
        EXPECT_EQ(batch_rows(w), "2:2025:2025000003=1");
        w.dw_2.set_item(1, "sfdc", "0");
        a.select_tab("tab_1", 1);
        EXPECT_EQ(w.sle_5.text(), "工作区未导出科技成果条数: 0");
        a.select_tab("tab_1", 2);
        EXPECT_EQ(batch_rows(w), "2:2025:2025000003=1");

        // Two rows shown, then every mark cleared.
        a.click("p_1");
        a.choose("lb_pc", "1");
        a.click("p_1");
        ASSERT_TRUE(w.rb_7.enabled());
        a.click("rb_7");
        EXPECT_EQ(batch_rows(w), "1:2025:2025000001=0;1:2025:2025000002=0");
        a.select_tab("tab_1", 1);
        a.select_tab("tab_1", 2);
        EXPECT_EQ(batch_rows(w), "2:2025:2025000003=1");
    });
}

TEST(ExportedBatches, ThePickerChoosesBatchesOfTheYear) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    for (const char* b : {"2", "5", "9", "10"})
        log_row(r, b, "2025", std::string("2025") + (b[1] ? "0000" : "00000") + b);
    log_row(r, "2", "2025", "2023000002");  // an older record in batch 2
    log_row(r, "2", "2024", "2024000002");  // another year
    const std::string apppath = r.app.gs_apppath;
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        a.select_tab("tab_1", 2);
        ASSERT_EQ(w.sle_pc.text(), "10");
        EXPECT_EQ(w.p_1.picture_name(), apppath + "butxjt.bmp");

        // Nothing selected: the greatest number by text order.
        a.click("p_1");
        EXPECT_TRUE(w.lb_pc.visible());
        EXPECT_EQ(w.p_1.picture_name(), apppath + "foldmark.bmp");
        EXPECT_EQ(w.sle_pc.text(), "9");
        EXPECT_EQ(batch_rows(w), "9:2025:2025000009=1");
        EXPECT_EQ(w.lb_3.total_items(), 0);

        // Batches 2 and 5, folded up: grouped by batch, later record years first.
        a.choose("lb_pc", "2");
        a.choose("lb_pc", "5");
        a.click("p_1");
        EXPECT_FALSE(w.lb_pc.visible());
        EXPECT_EQ(w.p_1.picture_name(), apppath + "butxjt.bmp");
        EXPECT_EQ(w.sle_pc.text(), "2;5");
        EXPECT_EQ(items(w.lb_3), "2,5");
        EXPECT_EQ(batch_rows(w), "2:2025:2025000002=1;2:2023:2023000002=1;5:2025:2025000005=1");
        EXPECT_EQ(w.sle_5.text(), exported(3));
        EXPECT_TRUE(w.rb_7.enabled());

        // Dropped again: the cleared ticks come back.
        a.click("rb_7");
        a.click("p_1");
        EXPECT_EQ(batch_rows(w), "2:2025:2025000002=1;2:2023:2023000002=1;5:2025:2025000005=1");

        // 9 and 10 in text order.
        a.choose("lb_pc", "2");
        a.choose("lb_pc", "5");
        a.choose("lb_pc", "9");
        a.choose("lb_pc", "10");
        a.click("p_1");
        EXPECT_EQ(w.sle_pc.text(), "10;9");
        EXPECT_EQ(batch_rows(w), "10:2025:2025000010=1;9:2025:2025000009=1");
        EXPECT_FALSE(w.st_status_1.visible());
        EXPECT_EQ(w.st_status_1.text(), "");
    });
}

TEST(ExportedBatches, AChangeOfYearKeepsTheChosenBatches) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    log_batches(r, 1, 3, "2024");
    log_batches(r, 1, 2, "2025");
    with_window(r, [&](vemo9::w_sjdc& w) {
        auto a = r.d.at("w_sjdc");
        a.select_tab("tab_1", 2);
        ASSERT_EQ(w.sle_pc.text(), "3");

        // Nothing in lb_3: the batch in sle_pc, unmarked.
        a.choose("ddlb_1", "2024");
        EXPECT_EQ(items(w.lb_pc), "1,2,3");
        EXPECT_EQ(batch_rows(w), "3:2024:2024000003=");
        EXPECT_EQ(w.sle_5.text(), exported(1));

        // Three batches chosen in 2024, then the year 2025.
        a.click("p_1");
        for (const char* b : {"1", "2", "3"})
            a.choose("lb_pc", b);
        a.click("p_1");
        ASSERT_EQ(w.sle_pc.text(), "1;2;3");
        a.choose("ddlb_1", "2025");
        EXPECT_EQ(items(w.lb_pc), "1,2");
        EXPECT_EQ(w.sle_pc.text(), "1;2;3");
        EXPECT_EQ(batch_rows(w), "1:2025:2025000001=;2:2025:2025000002=");
        EXPECT_EQ(w.sle_5.text(), exported(2));
    });
}

TEST(ExportedBatches, AYearTypedByHandIsAValue) {
    for (const char* typed : {"1999", "'", "1' OR '1'='1"}) {
        SCOPED_TRACE(typed);
        AppRun r;
        ClockGuard clock;
        start(r, "1");
        log_batches(r, 1, 2, "2025");
        with_window(r, [&](vemo9::w_sjdc& w) {
            auto a = r.d.at("w_sjdc");
            a.select_tab("tab_1", 2);
            ASSERT_TRUE(a.type("ddlb_1", typed));
            a.click("p_1");
            EXPECT_EQ(w.sle_pc.text(), "");
            EXPECT_EQ(w.dw_2.row_count(), 0);
            EXPECT_EQ(w.sle_5.text(), exported(0));
        });
    }
}

TEST(ExportedBatches, TheRetrievalShowsItsProgress) {
    AppRun r;
    ClockGuard clock;
    start(r, "1");
    for (const char* item_4 : {"2025000001", "2025000002", "2025000003"})
        log_row(r, "1", "2025", item_4);
    with_window(r, [&](vemo9::w_sjdc& w) {
        std::vector<std::string> seen;
        r.d.on_repaint([&] {
            seen.push_back((w.st_status_1.visible() ? "shown " : "hidden ") + w.st_status_1.text() +
                           (w.p_1.enabled() ? " enabled" : " disabled"));
        });
        r.d.at("w_sjdc").select_tab("tab_1", 2);
        EXPECT_EQ(seen,
                  (std::vector<std::string>{"shown  disabled", "shown 正在调出数据：1 disabled"}));
        EXPECT_FALSE(w.st_status_1.visible());
        EXPECT_EQ(w.st_status_1.text(), "");
        EXPECT_TRUE(w.p_1.enabled());
        r.d.on_repaint({});
    });
}

}  // namespace
