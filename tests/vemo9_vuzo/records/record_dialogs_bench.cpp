// The counter rebuild, the required-section check and the locate on generated data, each
// beside its floor: the rebuild's two statements through the sqlite3 C API; one plain select
// of the checked rows with the first person joined, fetched through the C API and writing
// nothing; a plain loop of rt::lower and find over the texts the locate searches.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/expr/quote.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"
#include "vemo9_vuzo/records/counter_rebuild.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kPersons = 3;     // per record, stored last first
constexpr int kListed = 20000;  // of 2025 and category "1"

// 100,000 records over ten years, 300,000 persons; one in a hundred misses sections. The
// counters are left to the rebuild.
vemo9test::GeneratedDirectory& records() {
    static vemo9test::GeneratedDirectory r(
        [](rt::db::Transaction& db) {
            int serial[10][3] = {};
            vemo9test::store_rows(
                db,
                {.count = kRecords,
                 .insert = "insert into vemo (item_4, item_dqdm, item_120, item_3, item_9, "
                           "item_cglb, item_sjdc, item_sjdr, item_1, item_62, item_126, item_32) "
                           "values (?, ?, ?, ?, ?, ?, '0', '1', ?, '1', '01', ?)",
                 .values =
                     [&](long i) {
                         bool listed = i < kListed;
                         long y = listed ? 9 : i % 9;
                         long org = (i / 7) % 3;
                         std::string cglb = listed ? "1" : std::to_string(1 + (i / 9) % 3);
                         const int n = ++serial[y][org];
                         std::string item_4 = vemo9test::record_key(std::to_string(2016 + y), n);
                         rt::Value marker = i % 100 != 0 ? rt::Value("1") : rt::Value();
                         return rt::db::Params{
                             item_4,
                             std::to_string(110 + org),
                             "京科成" + item_4,
                             "某项高效节能新型复合材料的研究与应用 " + std::to_string(n),
                             "北京某某研究院第" + std::to_string(org) + "研究所",
                             cglb,
                             marker,
                             marker};
                     },
                 .children = {{.insert = "insert into cgwcr (item_4, item_dqdm, item_187, "
                                         "item_180) values (?, ?, ?, ?)",
                               .count = vemo9test::each(kPersons),
                               .values = [](const rt::db::Params& record, long, int k) {
                                   const int p = kPersons + 1 - k;  // stored last first
                                   return rt::db::Params{record[0], record[1], p,
                                                         "完成人" + std::to_string(p)};
                               }}}});
        },
        {.counted = false});
    return r;
}

// A run on the generated directory with its database connected, before a login.
struct Run : vemo9test::BenchRun {
    Run() : BenchRun(records().dir, std::nullopt) {}
};

void RebuildCounters(benchmark::State& state) {
    Run run;
    for (auto _ : state)
        if (!vemo9_vuzo::f_rebuild_counters(run.app.sqlca).done) state.SkipWithError("failed");
}
BENCHMARK(RebuildCounters)->Unit(benchmark::kMillisecond);

void FloorRebuildCounters(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open((records().dir / "vemo9.db").c_str(), &db);
    for (auto _ : state)
        sqlite3_exec(db,
                     "BEGIN IMMEDIATE; DELETE FROM vemo_dmtj; INSERT INTO vemo_dmtj (year, cglb, "
                     "dqdm, xh, item_4) SELECT substr(item_4, 1, 4), item_cglb, item_dqdm, "
                     "count(*), max(item_4) FROM vemo GROUP BY substr(item_4, 1, 4), item_dqdm, "
                     "item_cglb; COMMIT",
                     nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
BENCHMARK(FloorRebuildCounters)->Unit(benchmark::kMillisecond);

// The check of all years through the window, its report written, the viewer closed at once.
void RequiredCheckAllYears(benchmark::State& state) {
    Run run;
    run.d.expect_window("w_sjzl", [&](rt::ui::Window& w) {
        for (auto _ : state) {
            run.d.expect_window("w_show_shjg", [&](rt::ui::Window& v) { run.s.close_window(v); });
            run.d.at("w_sjzl").click("cb_check");
        }
        run.s.close_window(w);
    });
    run.s.open("w_sjzl");
}
BENCHMARK(RequiredCheckAllYears)->Unit(benchmark::kMillisecond);

void FloorSelectWithFirstPerson(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((records().dir / "vemo9.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT v.item_cglb, v.item_120, v.item_3, v.item_9, v.item_1, v.item_62, "
                       "v.item_126, v.item_32, p.item_180 FROM vemo v LEFT JOIN cgwcr p ON "
                       "p.item_4 = v.item_4 AND p.item_dqdm = v.item_dqdm AND p.item_187 = "
                       "(SELECT min(item_187) FROM cgwcr q WHERE q.item_4 = v.item_4 AND "
                       "q.item_dqdm = v.item_dqdm) WHERE v.item_4 LIKE '%' "
                       "ORDER BY v.item_4, v.item_dqdm",
                       -1, &st, nullptr);
    long rows = 0;
    for (auto _ : state) {
        sqlite3_reset(st);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 9; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++rows;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(FloorSelectWithFirstPerson)->Unit(benchmark::kMillisecond);

// The list of 2025 as the record window holds it.
void retrieve_listed(Run& run, rt::dw::DataStore& ds) {
    ds.set_trans_object(run.app.sqlca);
    ds.retrieve("2025%", "1");
}

// The locate's search without a hit: the find it builds, over the name column.
void LocateWithoutHit(benchmark::State& state) {
    Run run;
    rt::dw::DataStore ds("d_vemomain");
    retrieve_listed(run, ds);
    std::string expr = "pos(lower(#3)," + rt::dw::quote(rt::lower("不存在的Text")) + ")>0";
    for (auto _ : state)
        benchmark::DoNotOptimize(ds.find(expr, 1, ds.row_count()));
    state.counters["rows"] = static_cast<double>(ds.row_count());
}
BENCHMARK(LocateWithoutHit)->Unit(benchmark::kMillisecond);

void FloorLowerAndFind(benchmark::State& state) {
    Run run;
    rt::dw::DataStore ds("d_vemomain");
    retrieve_listed(run, ds);
    std::vector<std::string> texts;
    for (long row = 1; row <= ds.row_count(); ++row)
        texts.push_back(ds.get_item(row, "item_3").to_text());
    std::string wanted = rt::lower("不存在的Text");
    for (auto _ : state) {
        long found = 0;
        for (std::size_t i = 0; i < texts.size() && found == 0; ++i)
            if (rt::lower(texts[i]).find(wanted) != std::string::npos)
                found = static_cast<long>(i) + 1;
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = static_cast<double>(texts.size());
}
BENCHMARK(FloorLowerAndFind)->Unit(benchmark::kMillisecond);

}  // namespace
