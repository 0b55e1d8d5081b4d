// The counter table rebuild: its two modes, the rebuild itself in one unit of work, records
// without a category, the failure box and the close values.
#include <gtest/gtest.h>

#include "runtime/db/scope.h"
#include "runtime/sys/ini.h"
#include "runtime/ui/function_registry.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"
#include "vemo9_vuzo/records/counter_rebuild.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

std::string counters(AppRun& r) {
    return r
        .value(
            "SELECT ifnull(group_concat(year || cglb || dqdm || ':' || xh || ':' || item_4, ' '), "
            "'') FROM (SELECT * FROM vemo_dmtj ORDER BY year, cglb, dqdm)")
        .to_text();
}

std::filesystem::path ini(AppRun& r) {
    return r.dir / "vemo9.ini";
}
std::string flag(AppRun& r) {
    return rt::sys::profile_string(ini(r), "sjdr", "lauto", "<none>").value;
}
void set_flag(AppRun& r, const char* value) {
    ASSERT_TRUE(rt::sys::set_profile_string(ini(r), "sjdr", "lauto", value).ok());
}

// The dialog opened from a test with what it closed with.
rt::ui::Parm open_rebuild(AppRun& r) {
    return r.s.open("w_jsxh_prompt");
}

TEST(CounterRebuild, TheFlagFixesTheMode) {
    struct Case {
        const char* name;
        std::optional<const char*> flag;  // nullopt: key missing
        bool remove_ini;
        bool automatic;
    };
    for (const Case& c : {Case{"no ini file", std::nullopt, true, false},
                          Case{"no key", std::nullopt, false, false}, Case{"0", "0", false, false},
                          Case{"2", "2", false, false}, Case{"empty", "", false, false},
                          Case{"1", "1", false, true}}) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        r.start_and_log_in();
        if (c.flag) set_flag(r, *c.flag);
        if (c.remove_ini) std::filesystem::remove(ini(r));
        vemo9test::store_records(r, records_of("2031", 2));
        if (!c.automatic)
            r.d.expect_window("w_jsxh_prompt", [&](Window& w) {
                EXPECT_EQ(w.title(), "提示");
                EXPECT_TRUE(w.control("cb_js").visible());
                EXPECT_TRUE(w.control("cb_cancel").visible());
                EXPECT_EQ(counters(r), "");
                r.d.at("w_jsxh_prompt").click("cb_js");
            });
        auto answer = open_rebuild(r);
        ASSERT_TRUE(answer.is_number());
        EXPECT_EQ(answer.number(), rt::Decimal(1));
        EXPECT_EQ(counters(r), "20311110:2:2031000002");
        EXPECT_EQ(flag(r), "0");
    }
}

TEST(CounterRebuild, GroupsByYearOrganisationAndCategory) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    vemo9test::store_records(r, {{.item_4 = "2030000001"},
                                 {.item_4 = "2030000004"},
                                 {.item_4 = "2030000002", .item_cglb = "2"},
                                 {.item_4 = "2030000003", .item_dqdm = "201"},
                                 {.item_4 = "2031000007", .item_cglb = "3"}});
    vemo9test::store_counter(r, "1999", "1", "110", 5, "1999000005");
    set_flag(r, "1");
    EXPECT_EQ(open_rebuild(r).number(), rt::Decimal(1));
    EXPECT_EQ(counters(r),
              "20301110:2:2030000004 20301201:1:2030000003 20302110:1:2030000002 "
              "20313110:1:2031000007");
}

TEST(CounterRebuild, AnEmptyRecordTableEmptiesTheCounters) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    vemo9test::store_counter(r, "1999", "1", "110", 5, "1999000005");
    set_flag(r, "1");
    EXPECT_EQ(open_rebuild(r).number(), rt::Decimal(1));
    EXPECT_EQ(counters(r), "");
}

TEST(CounterRebuild, RecordsWithoutCategoryAreLeftOutAndNamed) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    vemo9test::store_records(
        r, {{.item_4 = "2030000001"}, {.item_4 = "2030000002"}, {.item_4 = "2030000003"}});
    r.sql("UPDATE vemo SET item_cglb = NULL WHERE item_4 = '2030000002'");
    r.sql("UPDATE vemo SET item_cglb = ' ' WHERE item_4 = '2030000003'");
    set_flag(r, "1");
    r.d.expect_box({"提示", "有2条成果没有成果类别，未计入计数表。"});
    EXPECT_EQ(open_rebuild(r).number(), rt::Decimal(1));
    EXPECT_EQ(counters(r), "20301110:1:2030000001");
}

TEST(CounterRebuild, AFailedInsertKeepsTheOldRowsAndSaysWhy) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    vemo9test::store_records(r, records_of("2030", 1));
    vemo9test::store_counter(r, "1999", "1", "110", 5, "1999000005");
    r.sql(
        "CREATE TRIGGER refuse BEFORE INSERT ON vemo_dmtj BEGIN "
        "SELECT RAISE(ABORT, 'counter refused'); END");
    set_flag(r, "1");
    r.d.expect_box({"系统提示", "数据整理失败！\ncounter refused"});
    EXPECT_EQ(open_rebuild(r).number(), rt::Decimal(-1));
    EXPECT_EQ(counters(r), "19991110:5:1999000005");
    EXPECT_EQ(flag(r), "0");
}

TEST(CounterRebuild, LeavingRebuildsNothing) {
    struct Case {
        const char* name;
        bool close_box;
        const char* flag_after;
    };
    for (const Case& c : {Case{"退出", false, "0"}, Case{"close box", true, "2"}}) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        r.start_and_log_in();
        vemo9test::store_records(r, records_of("2030", 1));
        vemo9test::store_counter(r, "1999", "1", "110", 5, "1999000005");
        set_flag(r, "2");
        r.d.expect_window("w_jsxh_prompt", [&](Window&) {
            if (c.close_box)
                r.d.at("w_jsxh_prompt").close_box();
            else
                r.d.at("w_jsxh_prompt").click("cb_cancel");
        });
        auto answer = open_rebuild(r);
        if (c.close_box)
            EXPECT_TRUE(answer.is_null());
        else
            EXPECT_EQ(answer.number(), rt::Decimal(0));
        EXPECT_EQ(counters(r), "19991110:5:1999000005");
        EXPECT_EQ(flag(r), c.flag_after);
    }
}

// A caller's open unit: the rebuild is part of it and goes with the caller's rollback.
TEST(CounterRebuild, InsideACallersUnitItGoesWithIt) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    vemo9test::store_records(r, records_of("2030", 1));
    vemo9test::store_counter(r, "1999", "1", "110", 5, "1999000005");
    auto& sqlca = r.app.sqlca;
    {
        rt::db::Scope outer(sqlca);
        auto rebuild = rt::ui::function<vemo9_vuzo::CounterRebuild(rt::db::Transaction&)>(
            "f_rebuild_counters");
        auto outcome = rebuild(sqlca);
        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(outcome.left_out, 0);
        outer.rollback();
    }
    EXPECT_EQ(counters(r), "19991110:5:1999000005");
}

// The record window asks for the rebuild with sjdrid "1" and numbers from the rebuilt table.
TEST(CounterRebuild, TheRecordWindowOpensItBeforeItsList) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2030", 3));
    vemo9test::store_counter(r, "2030", "1", "110", 1, "2030000001");
    ASSERT_TRUE(rt::sys::set_profile_string(ini(r), "sjdr", "sjdrid", "1").ok());
    vemo9test::in_record_window(r, [&](Window& w) {
        EXPECT_EQ(counters(r), "20301110:3:2030000003");
        EXPECT_EQ(text(w, "sle_year"), "2030");
        EXPECT_EQ(grid(w).row_count(), 3);
    });
    EXPECT_EQ(flag(r), "0");
}

}  // namespace
