// The query workbench's writing and summary actions on generated records: approved numbers
// for 10,000 marked records of one year (a third of them logged in two export batches) beside
// the same writes as bound statements in one transaction, and the project summary over 20,000
// records with three completers each beside one plain join that gives the same cells; both
// floors through the sqlite3 C API.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

// Four benchmarks share one database, which records() builds on first use and keeps for the
// process, so what the numbering runs write is still there for whatever runs after them. The two
// window runs go through BenchRun: they queue the answers to the dialogs they expect, then click
// the button that brings those dialogs up. The two floors open vemo9.db in the same directory
// themselves and prepare their statements before the timed loop. The generator and the numbering
// floor have to agree on which records were logged: both take every third number of 2008.
constexpr int kPerYear = 10000;

// 10,000 records of 2008 and 10,000 of 2009, three completers each; a third of 2008 exported
// and logged in two batches.
vemo9test::GeneratedDirectory& records() {
    // Built once, on the first call. The row callbacks hold codes, year_of and exported by
    // reference, so they may be called only until this initializer returns.
    static vemo9test::GeneratedDirectory r([](rt::db::Transaction& db) {
        // Picked by n % 5: record 1 gets "120", record 5 gets "110  " with its trailing blanks.
        // The floor join trims both sides, so the padding makes no difference there.
        const char* codes[] = {"110  ", "120", "130", "999", ""};
        auto year_of = [](long i) { return 2008 + static_cast<int>(i / kPerYear); };
        // i counts from 0 across both years, record numbers from 1 within a year: i = 2 is record
        // 3 of 2008 and exported, i = 10002 is record 3 of 2009 and not. That makes 3,333 logged
        // records and 6,666 dcqkk rows.
        auto exported = [&](long i) { return year_of(i) == 2008 && (i % kPerYear + 1) % 3 == 0; };
        vemo9test::store_rows(
            db,
            {.count = 2 * kPerYear,
             .insert = "insert into vemo (item_4, item_dqdm, item_120, item_3, item_9, item_128, "
                       "item_41, item_41_2, item_121, item_15, item_14, item_cglb, item_sjdc, "
                       "item_sjdr) values (?, '110', ?, ?, ?, '某推荐部门', '联系人', "
                       "'010-12345678', '2009-05-01', ?, '关键词', '1', ?, '0')",
             .values =
                 [&](long i) {
                     const std::string year = std::to_string(year_of(i));
                     const long n = i % kPerYear + 1;
                     // Made from year and number alone, so the numbering floor can rebuild the key
                     // without reading the table.
                     const std::string item_4 = vemo9test::record_key(year, n);
                     return rt::db::Params{item_4,
                                           "110" + year + "Y" + vemo9test::zero_padded(n, 5),
                                           "某项高效节能新型复合材料的研究与应用 " + item_4,
                                           "北京某某研究院",
                                           codes[n % 5],
                                           exported(i) ? "1" : "0"};
                 },
             .children = {
                 {.insert = "insert into cgwcr (item_4, item_dqdm, item_187, item_180) values (?, "
                            "'110', ?, ?)",
                  .count = vemo9test::each(3),
                  .values =
                      [](const rt::db::Params& record, long, int k) {
                          // k counts from 1 and the places come out as 3, 1, 2, so insertion order
                          // differs from the order of item_187 and a query has to sort to list the
                          // persons by place.
                          const int p = std::array{3, 1, 2}[static_cast<std::size_t>(k - 1)];
                          return rt::db::Params{record[0], p, "完成人" + std::to_string(p)};
                      }},
                 {.insert = "insert into dcqkk (dcpc, nf, item_4, item_3, item_dqdm, sfdc) "
                            "values (?, ?, ?, '成果', '110', '1')",
                  .count = [&](long i) { return exported(i) ? 2 : 0; },
                  .values =
                      [&](const rt::db::Params& record, long i, int batch) {
                          return rt::db::Params{std::to_string(batch), std::to_string(year_of(i)),
                                                record[0]};
                      }}}});
    });
    return r;
}

void Numbering10000Marked(benchmark::State& state) {
    vemo9test::BenchRun run(records().dir);
    long rows = 0;
    // The whole run, timed loop included, sits in this handler, which must be queued before open()
    // below brings the window up.
    run.d.expect_window("w_query", [&](rt::ui::Window& w) {
        run.s.user_action([] {});
        run.d.at("w_query").choose("ddlb_zblb", 2);
        // Both year pickers get 2008, which keeps the 10,000 records of 2009 out of the grid.
        for (const char* picker : {"dw_yy", "dw_yy1"})
            rt::dw::DataWindowActions(run.d.at("w_query"), picker).choose(1, "yyear", "2008");
        run.d.at("w_query").click("cb_find");
        run.s.user_action([] {});
        // Taken once before timing: the rows the find brought, not a count of numbers written.
        rows = w.control<rt::dw::DataWindowControl>("dw_1").row_count();
        for (auto _ : state) {
            // The question and the number dialog both come up during the click on cb_4, so their
            // answers are queued ahead of it, anew for each pass.
            run.d.expect_box({"系统提示信息", "是否真要对窗口中所选成果重新赋值？",
                              rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 1});
            run.d.expect_window("w_djhmax_qr",
                                [&](rt::ui::Window&) { run.d.at("w_djhmax_qr").click("cb_1"); });
            run.d.at("w_query").click("cb_4");
        }
        run.s.close_window(w, {}, true);
    });
    run.s.open("w_query");
    run.d.finish();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(Numbering10000Marked)->Unit(benchmark::kMillisecond);

// The same writes: every record's number, the logged numbers of a third, the counter.
void FloorNumberingStatements(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open((records().dir / "vemo9.db").c_str(), &db);
    sqlite3_stmt* record = nullptr;
    sqlite3_stmt* log = nullptr;
    sqlite3_prepare_v2(db, "UPDATE vemo SET item_120 = ? WHERE item_4 = ? AND item_dqdm = '110'",
                       -1, &record, nullptr);
    sqlite3_prepare_v2(db, "UPDATE dcqkk SET item_120 = ? WHERE item_4 = ? AND item_dqdm = '110'",
                       -1, &log, nullptr);
    // Moves on by 10,000 a pass, so each update stores a changed number: the first pass writes
    // 1102008Y50001 to 1102008Y60000, the second starts at 1102008Y60001.
    int start = 50000;
    for (auto _ : state) {
        // IMMEDIATE takes the write lock here instead of at the first update, and one transaction
        // spares a commit per statement.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kPerYear; ++i) {
            std::string number = "1102008Y" + std::to_string(start + i);
            std::string item_4 = vemo9test::record_key("2008", i);
            // Record 3 runs both statements, record 4 only the first. One log update covers both
            // batch rows of its record, so a pass runs 13,333 bound updates.
            for (sqlite3_stmt* st : i % 3 == 0 ? std::vector{record, log} : std::vector{record}) {
                sqlite3_bind_text(st, 1, number.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 2, item_4.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(st);
                // A stepped statement must be reset before it accepts new bindings for the next
                // record.
                sqlite3_reset(st);
            }
        }
        // Setting xh to itself costs the write of the counter row but leaves its value as it was.
        sqlite3_exec(db, "UPDATE djh_max SET xh = xh WHERE year = '2008' AND cglb = '1'", nullptr,
                     nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        start += kPerYear;
    }
    // Statements go first: sqlite3_close refuses with SQLITE_BUSY while one is still unfinalized.
    sqlite3_finalize(record);
    sqlite3_finalize(log);
    sqlite3_close(db);
}
BENCHMARK(FloorNumberingStatements)->Unit(benchmark::kMillisecond);

void Summary20000Records(benchmark::State& state) {
    vemo9test::BenchRun run(records().dir);
    // Here open() returns with the window still up, so the loop needs no window handler around it.
    run.s.open("w_achievesum");
    auto& w = run.s.get("w_achievesum");
    for (auto _ : state) {
        run.d.expect_box({"系统提示信息", "项目汇总表生成完毕！"});
        run.d.at("w_achievesum").click("cb_1");
    }
    // Read before the window closes, because w and its dw_1 belong to it.
    state.counters["rows"] =
        static_cast<double>(w.control<rt::dw::DataWindowControl>("dw_1").row_count());
    run.s.close_window(w, {}, true);
    run.d.finish();
}
BENCHMARK(Summary20000Records)->Unit(benchmark::kMillisecond);

// One join giving the nine cells of every row, each read as text.
void FloorSummaryJoin(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((records().dir / "vemo9.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // The inner select sorts by item_187 before the names are joined, so persons stored as 3, 1, 2
    // come out as 1, 2, 3. The left join keeps records whose code has no match in xkfl, and
    // coalesce gives them an empty cell.
    sqlite3_prepare_v2(
        db,
        "SELECT v.item_120, v.item_3, v.item_9, coalesce(x.xxmc, ''), coalesce((SELECT "
        "group_concat(item_180, ';') FROM (SELECT item_180 FROM cgwcr c WHERE c.item_4 = "
        "v.item_4 AND c.item_dqdm = v.item_dqdm ORDER BY item_187)), ''), v.item_128, v.item_41, "
        "v.item_41_2 FROM vemo v LEFT JOIN xkfl x ON rtrim(x.xxdm) = rtrim(v.item_15) ORDER BY "
        "v.item_120",
        -1, &st, nullptr);
    long rows = 0;
    for (auto _ : state) {
        // Rewinds the statement for another pass; rows restarts with it, so the counter shows one
        // pass and not the sum.
        sqlite3_reset(st);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < 8; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(FloorSummaryJoin)->Unit(benchmark::kMillisecond);

}  // namespace
