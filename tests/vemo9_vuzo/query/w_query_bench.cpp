// The query workbench on 20,000 generated records with filled long texts: the retrieval of
// "查找" into the result grid with its per-row count, input poll and marking, in rows per
// second, beside its floors, the same select read through rt::db alone, its rows forgotten or
// kept.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/dw/definition.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

constexpr int kRecords = 20000;

vemo9test::GeneratedDirectory& records() {
    static vemo9test::GeneratedDirectory r([](rt::db::Transaction& db) {
        db.execute(
            "insert into unit (unitcode, item_9, unitlevel) values ('1100001000', "
            "'北京某某研究院', '1')");
        const std::string long_text = vemo9test::repeated(vemo9test::study_sentence, 60);
        vemo9test::store_rows(
            db, {.count = kRecords,
                 .insert = "insert into vemo (item_4, item_dqdm, item_120, item_3, item_9, "
                           "item_cglb, item_sjdc, item_sjdr, item_13, item_13_1, item_13_2, "
                           "item_13_3, item_8, outcomebelong) values (?, '110', ?, ?, ?, ?, '0', "
                           "'0', ?, ?, ?, ?, '2014.01   至2016.12', '1100001000')",
                 .values = [&](long i) {
                     std::string item_4 =
                         vemo9test::record_key(std::to_string(2016 + i % 5), i + 1);
                     return rt::db::Params{
                         item_4,
                         "京科成" + item_4,
                         "某项高效节能新型复合材料的研究与应用 " + std::to_string(i + 1),
                         "北京某某研究院",
                         std::to_string(1 + i % 3),
                         long_text,
                         long_text,
                         long_text,
                         long_text};
                 }});
    });
    return r;
}

void WorkbenchRetrieval(benchmark::State& state) {
    auto& r = records();
    vemo9test::BenchRun run(r.dir);
    auto& d = run.d;
    auto& s = run.s;
    long rows = 0;
    d.expect_window("w_query", [&](rt::ui::Window& w) {
        s.user_action([] {});
        auto& dw = w.control<rt::dw::DataWindowControl>("dw_1");
        rt::dw::DataWindowActions start(d.at("w_query"), "dw_yy");
        start.choose(1, "yyear", "2016");
        for (auto _ : state) {
            state.PauseTiming();
            // "查找" is armed again by a change of year.
            w.control<rt::ui::CommandButton>("cb_find").enabled(true);
            state.ResumeTiming();
            d.at("w_query").click("cb_find");
            s.user_action([] {});
            rows = dw.row_count();
        }
        s.close_window(w, {}, true);
    });
    s.open("w_query");
    d.finish();
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(WorkbenchRetrieval)->Unit(benchmark::kMillisecond);

// The engine alone: the result object retrieved into a DataStore without events or marking.
void EngineRetrievalAlone(benchmark::State& state) {
    auto& r = records();
    rt::db::Transaction db;
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    db.connect(r.dir);
    rt::dw::DataWindow store("d_vemo_all_new");
    store.set_trans_object(db);
    long rows = 0;
    for (auto _ : state)
        rows = store.retrieve("2016000000", "2020999999");
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
    db.disconnect();
}
BENCHMARK(EngineRetrievalAlone)->Unit(benchmark::kMillisecond);

// The floors: the result object's select over the same years, every column fetched through a
// cursor of rt::db, each row read into the same place or, with `keep`, every row held until the
// next run as the result grid holds its rows. Only the second pays as the retrieval does for
// the fresh memory of some 360 MB of long texts.
void floor_select(benchmark::State& state, bool keep) {
    auto& r = records();
    rt::db::Transaction db;
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    db.connect(r.dir);
    rt::dw::DataWindow object("d_vemo_all_new");
    std::string sql = object.definition().select;
    // The select with its named arguments in place of positional ones.
    for (auto [name, place] : {std::pair{":pyear1", "?2"}, std::pair{":pyear", "?1"}})
        sql.replace(sql.find(name), std::string(name).size(), place);
    long rows = 0;
    std::vector<std::vector<rt::Value>> kept;
    for (auto _ : state) {
        kept.clear();
        kept.shrink_to_fit();
        auto cursor = db.declare(sql, {"2016000000", "2020999999"});
        cursor.open();
        rows = 0;
        for (std::vector<rt::Value> row; cursor.fetch(row) == 0; ++rows)
            if (keep) kept.push_back(std::move(row));
        cursor.close();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
    db.disconnect();
}

void FloorSelectThroughTheDatabaseLayer(benchmark::State& state) {
    floor_select(state, false);
}
BENCHMARK(FloorSelectThroughTheDatabaseLayer)->Unit(benchmark::kMillisecond);

void FloorSelectKeepingTheRows(benchmark::State& state) {
    floor_select(state, true);
}
BENCHMARK(FloorSelectKeepingTheRows)->Unit(benchmark::kMillisecond);

}  // namespace
