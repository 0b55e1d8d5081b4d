// The query workbench's "查询" over 100,000 generated records: a condition over text, number
// and research period as the builder writes it, evaluated by the grid's filter, in rows
// evaluated per second, beside its floor, the same condition as SQL through rt::db alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

constexpr int kRecords = 100000;
constexpr const char* kCondition =
    "POS(item_3,\"技术\")>0 And item_149>100 And Mid(item_8,1,7)>=\"2005.03\"";
constexpr const char* kSqlCondition =
    "instr(item_3,'技术')>0 AND item_149>100 AND substr(item_8,1,7)>='2005.03'";

vemo9test::GeneratedDirectory& records() {
    static vemo9test::GeneratedDirectory r([](rt::db::Transaction& db) {
        vemo9test::store_rows(
            db,
            {.count = kRecords,
             .insert = "insert into vemo (item_4, item_dqdm, item_120, item_3, item_cglb, "
                       "item_sjdc, item_sjdr, item_8, item_149) values (?, '110', ?, ?, '1', '0', "
                       "'0', ?, ?)",
             .values = [](long i) {
                 const std::string item_4 = vemo9test::record_key("2016", i + 1);
                 // Half the names hold the searched word, half the amounts exceed 100 and half
                 // the periods start from 2005.03 on, each independently of the others.
                 std::string name = (i % 2 ? "新型复合材料制备技术 " : "新型复合材料的研究 ") +
                                    std::to_string(i + 1);
                 std::string start = (i / 2) % 2 ? "2006.01" : "2004.05";
                 return rt::db::Params{rt::Value(item_4), rt::Value("京科成" + item_4),
                                       rt::Value(name), rt::Value(start + "   至2008.12"),
                                       rt::Value((i / 4) % 2 ? 150 + i % 50 : 50 + i % 50)};
             }});
    });
    return r;
}

void connect(rt::db::Transaction& db) {
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    db.connect(records().dir);
}

// The whole click on "查询" with its marking of the rows kept and its posted refresh.
void QueryClickOnTheWorkbench(benchmark::State& state) {
    auto& r = records();
    vemo9test::BenchRun run(r.dir);
    auto& d = run.d;
    auto& s = run.s;
    long kept = 0;
    d.expect_window("w_query", [&](rt::ui::Window& w) {
        s.user_action([] {});
        auto& dw = w.control<rt::dw::DataWindowControl>("dw_1");
        rt::dw::DataWindowActions(d.at("w_query"), "dw_yy").choose(1, "yyear", "2016");
        d.at("w_query").click("cb_find");
        s.user_action([] {});
        if (dw.row_count() != kRecords) {
            std::fprintf(stderr, "retrieved %ld rows\n", dw.row_count());
            std::abort();
        }
        auto& expression = w.control<rt::ui::MultiLineEdit>("mle_1");
        auto& query = w.control<rt::ui::CommandButton>("cb_query");
        for (auto _ : state) {
            state.PauseTiming();
            dw.set_filter("");
            dw.filter();
            expression.text(kCondition);
            query.enabled(true);
            state.ResumeTiming();
            d.at("w_query").click("cb_query");
            s.user_action([] {});
            kept = dw.row_count();
        }
        s.close_window(w, {}, true);
    });
    s.open("w_query");
    d.finish();
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(kRecords), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(QueryClickOnTheWorkbench)->Unit(benchmark::kMillisecond);

// The grid's filter alone over the retrieved rows.
void FilterOfTheResultObject(benchmark::State& state) {
    rt::db::Transaction db;
    connect(db);
    rt::dw::DataWindow store("d_vemo_all_new");
    store.set_trans_object(db);
    store.retrieve("2016000000", "2016999999");
    long kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.set_filter("");
        store.filter();
        state.ResumeTiming();
        store.set_filter(kCondition);
        store.filter();
        kept = store.row_count();
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(kRecords), benchmark::Counter::kIsIterationInvariantRate);
    db.disconnect();
}
BENCHMARK(FilterOfTheResultObject)->Unit(benchmark::kMillisecond);

// The floor: the same condition as SQL over the same rows, the keys of the rows kept fetched
// through a cursor of rt::db.
void FloorConditionThroughTheDatabaseLayer(benchmark::State& state) {
    rt::db::Transaction db;
    connect(db);
    long kept = 0;
    for (auto _ : state) {
        auto cursor = db.declare(std::string("SELECT item_4 FROM vemo WHERE item_4 BETWEEN ? AND ? "
                                             "AND ") +
                                     kSqlCondition,
                                 {"2016000000", "2016999999"});
        cursor.open();
        std::vector<rt::Value> row;
        kept = 0;
        while (cursor.fetch(row) == 0)
            ++kept;
        cursor.close();
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["rows_per_s"] = benchmark::Counter(
        static_cast<double>(kRecords), benchmark::Counter::kIsIterationInvariantRate);
    db.disconnect();
}
BENCHMARK(FloorConditionThroughTheDatabaseLayer)->Unit(benchmark::kMillisecond);

}  // namespace
