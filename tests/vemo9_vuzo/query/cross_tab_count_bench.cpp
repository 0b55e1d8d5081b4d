// The cross-tabulation's counting over 20,000 generated records of one year with three
// completing persons each, beside its floor, the same table computed by one SQL statement
// through rt::db:
// - records: the multi-choice co-operation codes (hzzhfs) as row field against the level
//   (item_2, ten values) as column field; the floor splits the codes in a recursive common
//   table expression and groups by row and column code;
// - persons: the age class of the 60,000 persons (item_182 against the record's date) against
//   the level; the floor joins the persons to their records and groups by class and level.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

// Serials run from 1 to this count under the year 2016. Both floor statements select keys from
// '2016000000' to '2016999999', so the generated keys must stay inside that range for the two
// sides to count the same records.
constexpr int kRecords = 20000;
constexpr int kPersons = 3;

// Built once, on the first call, and shared by all four benchmarks, so each cross-tabulation and
// its floor read identical data. The callers fetch it before their timed loops, which keeps the
// generation out of the measurements.
vemo9test::GeneratedDirectory& records() {
    static vemo9test::GeneratedDirectory r([](rt::db::Transaction& db) {
        db.execute("delete from zbmc");
        db.execute(
            "insert into zbmc (zddm, zbmc, sort, dwname, tjid) values "
            "('hzzhfs', '合作方式', 1, 'd_tjcdxx', '12'), ('item_2', '水平', 2, 'd_tjcdxx', "
            "'12'), ('item_182', '年龄', 3, 'd_tjcdxx', '12')");
        // The old codes of the three fields go first: the record floor joins tjzdxx by code, so a
        // code present twice would double its counts.
        db.execute("delete from tjzdxx where zddm in ('hzzhfs', 'item_2', 'item_182')");
        // The codes stored here must cover what the generator below produces: levels 0 to 9,
        // co-operation codes 1 to 9 and the age classes 1 to 6.
        for (int c = 0; c <= 9; ++c) {
            const std::string code = std::to_string(c);
            db.execute("insert into tjzdxx (zddm, xxdm, xxmc, xh) values ('item_2', ?, ?, ?)",
                       {code, "水平" + code, rt::Value(std::int64_t{c})});
            if (c >= 1)
                db.execute("insert into tjzdxx (zddm, xxdm, xxmc, xh) values ('hzzhfs', ?, ?, ?)",
                           {code, "方式" + code, rt::Value(std::int64_t{c})});
            if (c >= 1 && c <= 6)
                db.execute("insert into tjzdxx (zddm, xxdm, xxmc, xh) values ('item_182', ?, ?, ?)",
                           {code, "年龄段" + code, rt::Value(std::int64_t{c})});
        }
        vemo9test::store_rows(
            db,
            {.count = kRecords,
             .insert = "insert into vemo (item_4, item_dqdm, item_3, item_9, item_cglb, item_2, "
                       "hzzhfs, item_121, item_sjdc, item_sjdr) values (?, '110', ?, "
                       "'北京某某研究院', '1', ?, ?, '2016-05-01', '0', '0')",
             .values =
                 [](long i) {
                     // Two or three codes, each ended by ';'. For i = 100 they are 1 + 1, 1 + 11 %
                     // 9 and 1 + 1, giving "2;3;2;"; for i = 0, a multiple of 3, only "1;1;".
                     // Codes may therefore repeat within a record.
                     const std::string codes =
                         std::to_string(1 + i % 9) + ";" + std::to_string(1 + (i / 9) % 9) + ";" +
                         (i % 3 ? std::to_string(1 + (i / 81) % 9) + ";" : "");
                     // The order follows the four placeholders of the insert: key, title, level,
                     // codes. The key must stay first, because the persons take it from record[0].
                     return rt::db::Params{
                         vemo9test::record_key("2016", i + 1),
                         "某项高效节能新型复合材料的研究与应用 " + std::to_string(i + 1),
                         std::to_string(i % 10), codes};
                 },
             .children = {{.insert = "insert into cgwcr (item_4, item_dqdm, item_187, item_180, "
                                     "item_181, item_182, item_183, item_184) values (?, '110', ?, "
                                     "?, '0', ?, 'b', '1')",
                           .count = vemo9test::each(kPersons),
                           .values = [](const rt::db::Params& record, long i, int p) {
                               // Birth years spread over 1940 to 1999, so the ages in 2016 run
                               // from 17 to 76 and reach all six classes. For i = 10 and p = 1 the
                               // year is 1940 + 83 % 60 = 1963, age 53, class 5.
                               return rt::db::Params{
                                   record[0], p, "完成人" + std::to_string(i % 500),
                                   std::to_string(1940 + (i * 7 + p * 13) % 60) + ".05"};
                           }}}});
    });
    return r;
}

// "统计" of `row` against 水平 in the cross-tabulation over the records of 2016.
void run_cross_tab(benchmark::State& state, const char* row) {
    auto& r = records();
    vemo9test::BenchRun run(r.dir);
    auto& d = run.d;
    auto& s = run.s;
    long rows = 0, counted = 0;
    // Each window's work is registered before the action that opens it: this handler runs on the
    // open of w_query at the end, and the nested one on the later click of cb_tj.
    d.expect_window("w_query", [&](rt::ui::Window& q) {
        s.user_action([] {});
        for (const char* picker : {"dw_yy", "dw_yy1"})
            rt::dw::DataWindowActions(d.at("w_query"), picker).choose(1, "yyear", "2016");
        d.at("w_query").click("cb_find");
        s.user_action([] {});
        d.expect_window("w_query_tj", [&](rt::ui::Window& tj) {
            // Entries are matched by prefix because the list text continues after the caption with
            // padding and a code. Positions count from 1, and no caption here is the beginning of
            // another, so one entry is chosen.
            auto pick = [&](const char* list, const std::string& caption) {
                auto& l = tj.control<rt::ui::DropDownListBox>(list);
                for (int i = 1; i <= l.total_items(); ++i)
                    if (l.text(i).starts_with(caption)) d.at("w_query_tj").choose(list, i);
            };
            pick("ddlb_zl", row);
            // Must be registered before the column field is picked, since that choice opens the
            // picker. Confirming with nothing marked takes every value, which works for up to 20;
            // there are ten levels.
            d.expect_window("w_select_bl",
                            [&](rt::ui::Window&) { d.at("w_select_bl").click("cb_ok"); });
            pick("ddlb_bl", "水平");
            auto& dw_tj = tj.control<rt::dw::DataWindowControl>("dw_tj");
            // Only the counting and the reading of two row counts are timed; retrieval and the
            // choice of fields happen once, beforehand.
            for (auto _ : state) {
                d.at("w_query_tj").click("cb_tj");
                // The comparison goes through std::string because row is a plain pointer, and ==
                // on two pointers would compare addresses.
                rows = tj.control<rt::dw::DataWindowControl>(std::string(row) == "年龄" ? "dw_cgwcr"
                                                                                        : "dw_zl")
                           .row_count();
                counted = dw_tj.row_count();
            }
            d.at("w_query_tj").click("cb_exit");
        });
        d.at("w_query").click("cb_tj");
        s.close_window(q, {}, true);
    });
    s.open("w_query");
    d.finish();
    state.counters["table_rows"] = static_cast<double>(counted);
    if (std::string(row) == "年龄") state.counters["persons"] = static_cast<double>(rows);
}

// The floor: one statement through rt::db; its rows are stepped through.
void run_floor(benchmark::State& state, const std::string& sql) {
    auto& r = records();
    rt::db::Transaction db;
    vemo9test::connect_for_bench(db, r.dir);
    long cells = 0;
    for (auto _ : state) {
        // Declaring and opening stay inside the loop, so every iteration pays for the whole
        // statement and not just for fetching its rows.
        auto cursor = db.declare(sql);
        cursor.open();
        std::vector<rt::Value> row;
        // Reset in each iteration, so the counter reports the cells of one run and not their sum.
        cells = 0;
        while (cursor.fetch(row) == 0)
            ++cells;
        cursor.close();
    }
    state.counters["cells"] = static_cast<double>(cells);
}

void CrossTabCountRecords(benchmark::State& state) {
    run_cross_tab(state, "合作方式");
}
BENCHMARK(CrossTabCountRecords)->Unit(benchmark::kMillisecond);

void FloorRecordTableThroughSql(benchmark::State& state) {
    // Each recursion step moves the text before the first ';' into code: "2;3;" yields 2, then 3,
    // and stops at the empty rest. The seed row's NULL code matches nothing in the join and drops
    // out. UNION ALL keeps repeated codes, so "1;1;" counts twice. The data fills all 9 x 10 = 90
    // cells.
    run_floor(state, R"SQL(
WITH RECURSIVE split(item_2, code, rest) AS (
  SELECT item_2, NULL, hzzhfs FROM vemo
   WHERE item_4 BETWEEN '2016000000' AND '2016999999' AND item_cglb = '1'
  UNION ALL
  SELECT item_2,
         CASE WHEN instr(rest, ';') > 0 THEN substr(rest, 1, instr(rest, ';') - 1) ELSE rest END,
         CASE WHEN instr(rest, ';') > 0 THEN substr(rest, instr(rest, ';') + 1) ELSE '' END
    FROM split WHERE rest <> '')
SELECT s.code, s.item_2, count(*) FROM split s
  JOIN tjzdxx r ON r.zddm = 'hzzhfs' AND r.xxdm = s.code
  JOIN tjzdxx c ON c.zddm = 'item_2' AND c.xxdm = s.item_2
 GROUP BY s.code, s.item_2 ORDER BY s.code)SQL");
}
BENCHMARK(FloorRecordTableThroughSql)->Unit(benchmark::kMillisecond);

void CrossTabCountPersons(benchmark::State& state) {
    // The caption must equal the zbmc text stored for item_182; it also makes run_cross_tab report
    // the persons counter.
    run_cross_tab(state, "年龄");
}
BENCHMARK(CrossTabCountPersons)->Unit(benchmark::kMillisecond);

void FloorPersonTableThroughSql(benchmark::State& state) {
    // Age is the difference of the years alone; months are ignored. Upper bounds are inclusive: 20
    // falls in class 1, 21 in class 2 and 61 in class 6. Persons join on item_4 and item_dqdm
    // together, so both inserts must write the same '110'.
    run_floor(state, R"SQL(
SELECT CASE WHEN age <= 20 THEN '1' WHEN age <= 30 THEN '2' WHEN age <= 40 THEN '3'
            WHEN age <= 50 THEN '4' WHEN age <= 60 THEN '5' ELSE '6' END AS class,
       item_2, count(*)
  FROM (SELECT CAST(substr(v.item_121, 1, 4) AS INTEGER) - CAST(substr(c.item_182, 1, 4) AS INTEGER)
               AS age, v.item_2
          FROM cgwcr c JOIN vemo v ON v.item_4 = c.item_4 AND v.item_dqdm = c.item_dqdm
         WHERE v.item_4 BETWEEN '2016000000' AND '2016999999')
 GROUP BY class, item_2 ORDER BY class)SQL");
}
BENCHMARK(FloorPersonTableThroughSql)->Unit(benchmark::kMillisecond);

}  // namespace
