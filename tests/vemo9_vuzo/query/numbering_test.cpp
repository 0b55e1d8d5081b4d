// Approved registration numbers: the runs of one year and category with their counter, the
// logged numbers and the numbers other records hold; the refusals; a save that fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/ui/controls/edit.h"
#include "tests/vemo9_vuzo/query/batch_fixture.h"

namespace {

using namespace querytest;
using rt::ui::Window;

// Six records of 2008 in category "1". Records 1 and 2 were exported in two batches, record 3
// is logged in batch 1 without its export flag (so its log is not the numbering's to change).
void store_2008(AppRun& r, const std::string& cglb_of_6 = "1") {
    auto recs = records_of("2008", 6, "1");
    recs[0].item_sjdc = recs[1].item_sjdc = "1";
    recs[0].batches = recs[1].batches = {"1", "2"};
    recs[2].batches = {"1"};
    recs[5].item_cglb = cglb_of_6;
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
}

// "赋登记号": Yes to the question, then `dialog` works the start-value dialog; `then` is the
// box that follows.
void number(AppRun& r, const std::function<void(Window&)>& dialog, const std::string& then = "") {
    r.d.expect_box({"系统提示信息", "是否真要对窗口中所选成果重新赋值？", rt::ui::Icon::Question,
                    rt::ui::Buttons::YesNo, 1, 2});
    r.d.expect_window("w_djhmax_qr", dialog);
    if (!then.empty()) r.d.expect_box({"系统提示信息", then});
    r.d.at("w_query").click("cb_4");
}

// The dialog's proposal and category are checked, then `start` is confirmed.
std::function<void(Window&)> start_at(AppRun& r, const std::string& proposal,
                                      const std::string& start) {
    return [&r, proposal, start](Window& w) {
        EXPECT_EQ(w.control("sle_y").text(), proposal);
        EXPECT_EQ(w.control("st_2").text(), "应用技术类成果");
        r.d.at("w_djhmax_qr").type("sle_y", start);
        r.d.at("w_djhmax_qr").click("cb_1");
    };
}

TEST(ApprovedNumbers, RunsOfOneYearAndCategory) {
    AppRun r;
    store_2008(r);
    r.sql("CREATE TABLE sjdr_writes (n integer)");
    r.sql(
        "CREATE TRIGGER count_sjdr AFTER UPDATE OF item_sjdr ON vemo BEGIN "
        "INSERT INTO sjdr_writes VALUES (1); END");
    const std::string logged_before =
        "1:2008000001=-|1:2008000002=-|1:2008000003=-|"
        "2:2008000001=-|2:2008000002=-";
    in_query_window(r, [&](Window& w) {
        retrieve_year(r, "2008");  // all categories: the category is the rows' own
        struct Run {
            std::vector<long> marked;
            const char* proposal;
            const char* start;
            const char* numbers;  // item_120 of the six rows after the run
            const char* logs;     // dcqkk: batch:record=number
            const char* counter;
        };
        const Run runs[] = {
            // The first run proposes 1 and inserts the counter.
            {{1, 2, 3},
             "1",
             "1",
             "1102008Y0001|1102008Y0002|1102008Y0003|||",
             "1:2008000001=1102008Y0001|1:2008000002=1102008Y0002|1:2008000003=-|"
             "2:2008000001=1102008Y0001|2:2008000002=1102008Y0002",
             "20081=3"},
            // The next proposes the counter + 1; another start value is taken as typed.
            {{4, 5, 6},
             "4",
             "10",
             "1102008Y0001|1102008Y0002|1102008Y0003|1102008Y0010|1102008Y0011|1102008Y0012",
             nullptr,
             "20081=12"},
            // Starting again over all rows replaces every number and sets the counter down.
            {{1, 2, 3, 4, 5, 6},
             "13",
             "1",
             "1102008Y0001|1102008Y0002|1102008Y0003|1102008Y0004|1102008Y0005|1102008Y0006",
             nullptr,
             "20081=6"},
            // From 10000 on the serial has five digits.
            {{2},
             "7",
             "10000",
             "1102008Y0001|1102008Y10000|1102008Y0003|1102008Y0004|1102008Y0005|1102008Y0006",
             "1:2008000001=1102008Y0001|1:2008000002=1102008Y10000|1:2008000003=-|"
             "2:2008000001=1102008Y0001|2:2008000002=1102008Y10000",
             "20081=10000"},
        };
        for (const Run& run : runs) {
            mark_only(r, run.marked);
            number(r, start_at(r, run.proposal, run.start));
            EXPECT_EQ(column_of(w, "item_120"), run.numbers) << run.start;
            std::string s = stored(r);
            if (run.logs) {
                EXPECT_NE(s.find(std::string(" # ") + run.logs + " # "), std::string::npos) << s;
            }
            EXPECT_TRUE(s.ends_with(std::string(" # ") + run.counter)) << s;
        }
        // A run whose numbers other records hold writes nothing: 0003 is record 3's.
        const std::string before = stored(r);
        mark_only(r, {1, 2});
        number(r, start_at(r, "10001", "3"),
               "批准登记号1102008Y0003已被其他成果使用，请重新确认起始值！");
        EXPECT_EQ(stored(r), before);
        EXPECT_EQ(column_of(w, "item_120"),
                  "1102008Y0001|1102008Y10000|1102008Y0003|1102008Y0004|1102008Y0005|1102008Y0006");
    });
    EXPECT_EQ(r.value("SELECT count(*) FROM sjdr_writes").as_long(), 0);
}

TEST(ApprovedNumbers, RefusalsWriteNothing) {
    AppRun r;
    store_2008(r, "2");
    vemo9test::store_records(r, records_of("2009", 1, "1", 7));
    vemo9test::count_records(r);
    const std::string before = stored(r);
    const auto cancel = [&r](const char* typed) {
        return [&r, typed](Window&) {
            r.d.at("w_djhmax_qr").type("sle_y", typed);
            r.d.at("w_djhmax_qr").click("cb_1");
        };
    };
    in_query_window(r, [&](Window& w) {
        struct Case {
            const char* what;
            std::function<void()> run;
        };
        const Case cases[] = {
            {"no mark",
             [&] {
                 retrieve_year(r, "2008", 2);
                 mark_only(r, {});
                 r.d.expect_box({"系统提示信息", "无可重赋号的记录！"});
                 r.d.at("w_query").click("cb_4");
             }},
            {"two categories, one marked",
             [&] {
                 retrieve_year(r, "2008");
                 mark_only(r, {1});
                 r.d.expect_box({"系统提示信息", "每次只对同一种成果类型的成果赋值！"});
                 r.d.at("w_query").click("cb_4");
             }},
            {"two years",
             [&] {
                 r.d.at("w_query").choose("ddlb_zblb", 2);
                 pick_year(r, "dw_yy", "2008");
                 pick_year(r, "dw_yy1", "2009");
                 r.d.at("w_query").click("cb_find");
                 r.s.user_action([] {});
                 mark_only(r, {1});
                 r.d.expect_box({"系统提示信息", "每次只对一年的成果赋值！！！"});
                 r.d.at("w_query").click("cb_4");
             }},
            {"No",
             [&] {
                 retrieve_year(r, "2008", 2);
                 r.d.expect_box({"系统提示信息", "是否真要对窗口中所选成果重新赋值？",
                                 rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2});
                 r.d.at("w_query").click("cb_4");
             }},
            {"abc, then 取消",
             [&] {
                 number(r, [&r](Window& d) {
                     EXPECT_EQ(d.title(), "赋登记号");
                     EXPECT_TRUE(d.closable_by_user());
                     EXPECT_EQ(d.control<rt::ui::SingleLineEdit>("sle_y").limit(), 6u);
                     EXPECT_LT(d.control("cb_1").tab_order(), d.control("sle_y").tab_order());
                     EXPECT_LT(d.control("sle_y").tab_order(), d.control("cb_2").tab_order());
                     r.d.at("w_djhmax_qr").type("sle_y", "abc");
                     r.d.expect_box({"系统提示信息", "请输入数字"});
                     r.d.at("w_djhmax_qr").click("cb_1");
                     EXPECT_EQ(d.control("sle_y").text(), "abc");
                     r.d.at("w_djhmax_qr").click("cb_2");
                 });
             }},
            {"0", [&] { number(r, cancel("0")); }},
            {"-1", [&] { number(r, cancel("-1")); }},
            {"0.9 cut to 0", [&] { number(r, cancel("0.9")); }},
            {"the close box",
             [&] { number(r, [&r](Window&) { r.d.at("w_djhmax_qr").close_box(); }); }},
        };
        for (const Case& c : cases) {
            c.run();
            EXPECT_EQ(stored(r), before) << c.what;
            EXPECT_EQ(column_of(w, "item_120").find('Y'), std::string::npos) << c.what;
        }
    });
}

TEST(ApprovedNumbers, AFailedSaveLeavesEverythingAsItWas) {
    AppRun r;
    store_2008(r);
    r.sql("INSERT INTO djh_max (year, cglb, xh) VALUES ('2007', '1', 5)");
    struct Trap {
        const char* trigger;
        const char* text;
        const char* told;     // the database's text in the failure box
        bool counter_exists;  // the failing write is the counter's update, not its insert
    };
    const Trap traps[] = {
        {"BEFORE INSERT ON djh_max", "计数表拒绝写入", "计数表拒绝写入", false},
        {"BEFORE UPDATE ON dcqkk", "导出记录拒绝写入", "导出记录拒绝写入", false},
        {"BEFORE UPDATE ON vemo", "成果表拒绝写入", "保存数据失败（vemo 第 1 行）：成果表拒绝写入",
         false},
        {"BEFORE UPDATE ON djh_max", "计数表拒绝修改", "计数表拒绝修改", true},
    };
    in_query_window(r, [&](Window& w) {
        retrieve_year(r, "2008", 2);
        for (const Trap& t : traps) {
            if (t.counter_exists)
                r.sql("INSERT INTO djh_max (year, cglb, xh) VALUES ('2008', '1', 0)");
            const std::string before = stored(r);
            r.sql(std::string("CREATE TRIGGER trap ") + t.trigger + " BEGIN SELECT RAISE(ABORT, '" +
                  t.text + "'); END");
            mark_only(r, {1, 2, 3});
            number(r, start_at(r, "1", "1"), std::string("数据存盘失败!\n") + t.told);
            EXPECT_EQ(stored(r), before) << t.trigger;
            EXPECT_EQ(column_of(w, "item_120"), "|||||") << t.trigger;
            // With the trap gone the same run is stored.
            r.sql("DROP TRIGGER trap");
            number(r, start_at(r, "1", "1"));
            EXPECT_EQ(column_of(w, "item_120"), "1102008Y0001|1102008Y0002|1102008Y0003|||")
                << t.trigger;
            EXPECT_TRUE(stored(r).ends_with("20071=5|20081=3")) << stored(r);
            // Back to the start for the next trap.
            r.sql("UPDATE vemo SET item_120 = NULL");
            r.sql("UPDATE dcqkk SET item_120 = NULL");
            r.sql("DELETE FROM djh_max WHERE year = '2008'");
            retrieve_year(r, "2008", 2);
        }
    });
}

}  // namespace
