// The cross-tabulation's run over 20,000 generated records with three completing persons each:
// "统计" with the person name as row field, which lays out the table and takes the persons of
// the shown records, in persons per second, beside its floor, the person grid's select
// stepped through the sqlite3 C API alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/raw_scan.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

// Both benchmarks use one generated database, built on the first call of records(). The window run
// finds the records in the workbench, opens the statistics window from there and times the click
// that tabulates, all inside nested window handlers. The floor takes the select text from the
// person grid's definition, puts literal key bounds in place of its two arguments and scans the
// result. Both report a person count and a rate derived from it, so the figures can be set side by
// side.
constexpr int kRecords = 20000;
constexpr int kPersons = 3;

vemo9test::GeneratedDirectory& records() {
    static vemo9test::GeneratedDirectory r([](rt::db::Transaction& db) {
        vemo9test::store_rows(
            db,
            {.count = kRecords,
             .insert = "insert into vemo (item_4, item_dqdm, item_3, item_9, item_cglb, item_2, "
                       "item_sjdc, item_sjdr) values (?, '110', ?, '北京某某研究院', '1', ?, '0', "
                       "'0')",
             .values =
                 [](long i) {
                     // Years go round from 2016 to 2020, 4,000 records each, while the number runs
                     // on across them: i = 0 is number 1 of 2016, i = 19999 is number 20000 of
                     // 2020. The floor's bounds are these two keys.
                     return rt::db::Params{
                         vemo9test::record_key(std::to_string(2016 + i % 5), i + 1),
                         "某项高效节能新型复合材料的研究与应用 " + std::to_string(i + 1),
                         std::to_string(1 + i % 6)};
                 },
             .children = {{.insert = "insert into cgwcr (item_4, item_dqdm, item_187, item_180, "
                                     "item_181, item_182, item_183, item_184) values (?, '110', ?, "
                                     "?, ?, '1968.05', 'b', '1')",
                           .count = vemo9test::each(kPersons),
                           .values = [](const rt::db::Params& record, long i, int p) {
                               // The name depends on the record and not on p, so a record's three
                               // persons share it: 500 names, each on 40 records and 120 person
                               // rows.
                               return rt::db::Params{record[0], p,
                                                     "完成人" + std::to_string(i % 500),
                                                     std::to_string(p % 2)};
                           }}}});
    });
    return r;
}

void CrossTabPersonRun(benchmark::State& state) {
    auto& r = records();
    vemo9test::BenchRun run(r.dir);
    auto& d = run.d;
    auto& s = run.s;
    long persons = 0;
    d.expect_window("w_query", [&](rt::ui::Window& q) {
        s.user_action([] {});
        rt::dw::DataWindowActions(d.at("w_query"), "dw_yy").choose(1, "yyear", "2016");
        d.at("w_query").click("cb_find");
        s.user_action([] {});
        d.expect_window("w_query_tj", [&](rt::ui::Window& tj) {
            auto& zl = tj.control<rt::ui::DropDownListBox>("ddlb_zl");
            // The count of entries serves as the position of the last one, so an entry added
            // behind it would change what is measured.
            d.at("w_query_tj").choose("ddlb_zl", zl.total_items());  // 研制人姓名
            auto& dw_cgwcr = tj.control<rt::dw::DataWindowControl>("dw_cgwcr");
            for (auto _ : state) {
                d.at("w_query_tj").click("cb_tj");
                // Overwritten on each pass, so it stays the count of a single run, which the rate
                // below relies on.
                persons = dw_cgwcr.row_count();
            }
            d.at("w_query_tj").click("cb_exit");
        });
        d.at("w_query").click("cb_tj");
        s.close_window(q, {}, true);
    });
    s.open("w_query");
    d.finish();
    state.counters["persons"] = static_cast<double>(persons);
    // This kind of rate multiplies the value by the iterations before dividing by the time: 60,000
    // persons in 10 passes over 2 seconds would read 300,000 per second.
    state.counters["persons_per_s"] = benchmark::Counter(
        static_cast<double>(persons), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CrossTabPersonRun)->Unit(benchmark::kMillisecond);

// The floor: the person grid's select over the same bounds, stepped through sqlite3 alone.
void FloorPersonSelectThroughSqlite(benchmark::State& state) {
    auto& r = records();
    // A copy, so the replacements below leave the registered definition alone.
    std::string sql = rt::dw::find_definition("d_vemo_cgwcr")->select;
    // ":pyear1" must go first: ":pyear" is its prefix, and searching for that one first could hit
    // the longer name and leave a stray 1 behind the literal. Only the first occurrence of each is
    // replaced; a name not found makes replace throw std::out_of_range.
    for (auto [name, value] :
         {std::pair{":pyear1", "'2020020000'"}, std::pair{":pyear", "'2016000001'"}})
        sql.replace(sql.find(name), std::string(name).size(), value);
    RawScan scan(r.dir / "vemo9.db");
    std::uint64_t checksum = 0;
    long persons = 0;
    for (auto _ : state)
        persons = scan.rows(sql, checksum);
    benchmark::DoNotOptimize(checksum);
    state.counters["persons"] = static_cast<double>(persons);
    state.counters["persons_per_s"] = benchmark::Counter(
        static_cast<double>(persons), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FloorPersonSelectThroughSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
