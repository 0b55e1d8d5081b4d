// The counter table and the system registration numbers, on a real database.
#include "vemo9_vuzo/records/record_counters.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using namespace vemo9_vuzo;

struct Counters {
    AppRun r;
    rt::db::Transaction tx;
    Counters() {
        tx.dbms = "SQLite";
        tx.database = "vemo9.db";
        tx.autocommit = true;
        EXPECT_EQ(tx.connect(r.dir), 0) << tx.sqlerrtext();
    }
    std::string draw(const std::string& year, const std::string& dqdm = "110") {
        std::string number = "unset";
        EXPECT_TRUE(draw_number(tx, year, dqdm, number)) << tx.sqlerrtext();
        return number;
    }
    // The group row as "xh/item_4", or "none".
    std::string group(const std::string& year, const std::string& cglb,
                      const std::string& dqdm = "110") {
        rt::Value v = r.value(
            "SELECT xh || '/' || item_4 FROM vemo_dmtj "
            "WHERE year = ? AND cglb = ? AND dqdm = ?",
            {rt::Value(year), rt::Value(cglb), rt::Value(dqdm)});
        return v.is_null() ? "none" : v.to_text();
    }
};

TEST(RecordCounters, Draw) {
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 4>> counters;  // year, cglb, xh, item_4
        std::vector<const char*> stored;                   // numbers of records of "110"
        const char* drawn;
    };
    const Case cases[] = {
        {"first of a year and organisation", {}, {}, "2031000001"},
        {"shared across categories",
         {{"2031", "1", "2", "2031000002"}, {"2031", "3", "1", "2031000001"}},
         {},
         "2031000003"},
        {"two categories, the larger wins",
         {{"2031", "1", "3", "2031000007"}, {"2031", "2", "5", "2031000012"}},
         {},
         "2031000013"},
        {"000099 to 000100", {{"2031", "1", "99", "2031000099"}}, {}, "2031000100"},
        {"past 16 bits", {{"2031", "1", "9", "2031032767"}}, {}, "2031032768"},
        {"other years and organisations not counted",
         {{"2030", "1", "1", "2030000050"}, {"2031", "1", "1", "2031000002"}},
         {},
         "2031000003"},
        {"emptied counter table, records stored", {}, {"2031000004", "2031000009"}, "2031000010"},
        {"counter behind the records",
         {{"2031", "1", "1", "2031000003"}},
         {"2031000008"},
         "2031000009"},
        {"counter ahead of the records",
         {{"2031", "1", "1", "2031000020"}},
         {"2031000008"},
         "2031000021"},
        {"last serial used", {{"2031", "1", "1", "2031999999"}}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counters t;
        for (const auto& row : c.counters)
            vemo9test::store_counter(t.r, row[0], row[1], "110", std::stol(row[2]), row[3]);
        std::vector<Record> records;
        for (const char* n : c.stored)
            records.push_back({.item_4 = n, .item_3 = rt::Value(std::string("成果") + n)});
        // A record of another organisation with a higher number stays out.
        records.push_back({.item_4 = "2031000500", .item_dqdm = "201"});
        vemo9test::store_records(t.r, records);
        EXPECT_EQ(t.draw("2031"), c.drawn);
    }
}

TEST(RecordCounters, CountInAndOut) {
    struct Case {
        const char* name;
        const char* before;  // the group row "xh/item_4" of 2031, category 1, or nullptr
        bool in;             // count in, else out
        const char* number;
        const char* after;
        const char* next_draw;
    };
    const Case cases[] = {
        {"in: new group", nullptr, true, "2031000001", "1/2031000001", "2031000002"},
        {"in: higher number", "2/2031000004", true, "2031000005", "3/2031000005", "2031000006"},
        {"in: lower number", "2/2031000004", true, "2031000002", "3/2031000004", "2031000005"},
        {"out: holder steps down", "3/2031000005", false, "2031000005", "2/2031000004",
         "2031000005"},
        {"out: not the holder", "3/2031000005", false, "2031000002", "2/2031000005", "2031000006"},
        {"out: last record of the group", "1/2031000005", false, "2031000005", "none",
         "2031000002"},
        {"out: no group", nullptr, false, "2031000005", "none", "2031000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counters t;
        if (c.before) {
            std::string before = c.before;
            auto slash = before.find('/');
            vemo9test::store_counter(t.r, "2031", "1", "110", std::stol(before.substr(0, slash)),
                                     before.substr(slash + 1));
        }
        // Another category's group is never touched.
        vemo9test::store_counter(t.r, "2031", "2", "110", 1, "2031000001");
        bool ok = c.in ? count_record_in(t.tx, "2031", "1", "110", c.number)
                       : count_record_out(t.tx, "2031", "1", "110", c.number);
        EXPECT_TRUE(ok) << t.tx.sqlerrtext();
        EXPECT_EQ(t.group("2031", "1"), c.after);
        EXPECT_EQ(t.group("2031", "2"), "1/2031000001");
        EXPECT_EQ(t.draw("2031"), c.next_draw);
    }
}

TEST(RecordCounters, FailingStatementsAreReported) {
    Counters t;
    vemo9test::store_counter(t.r, "2031", "1", "110", 2, "2031000002");
    t.r.sql(
        "CREATE TRIGGER refuse BEFORE UPDATE ON vemo_dmtj "
        "BEGIN SELECT RAISE(ABORT, '计数表已锁定'); END");
    t.r.sql(
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON vemo_dmtj "
        "BEGIN SELECT RAISE(ABORT, '计数表已锁定'); END");
    EXPECT_FALSE(count_record_in(t.tx, "2031", "1", "110", "2031000003"));
    EXPECT_NE(t.tx.sqlerrtext().find("计数表已锁定"), std::string::npos);
    EXPECT_FALSE(count_record_in(t.tx, "2031", "2", "110", "2031000003"));
    EXPECT_FALSE(count_record_out(t.tx, "2031", "1", "110", "2031000002"));
    EXPECT_EQ(t.group("2031", "1"), "2/2031000002");
    t.r.sql("DROP TABLE vemo_dmtj");
    std::string number = "unset";
    EXPECT_FALSE(draw_number(t.tx, "2031", "110", number));
    EXPECT_EQ(number, "");
}

}  // namespace
