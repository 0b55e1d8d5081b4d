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
#include "tests/support/scratch.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"
#include "vemo9_vuzo/records/counter_rebuild.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kPersons = 3;     // per record, stored last first
constexpr int kListed = 20000;  // of 2025 and category "1"

// 100,000 records over ten years, 300,000 persons; one in a hundred misses sections.
struct Records {
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";

    Records() {
        vemo9_vuzo::load();
        vemo9test::lay_out_for_bench(dir);
        rt::db::Transaction db;
        vemo9test::connect_for_bench(db, dir);
        rt::db::Scope tx(db);
        db.execute(
            "insert into userid (unit_code, unit_name, unit_level) values ('110', '管理处', '1')");
        int serial[10][3] = {};
        for (int i = 0; i < kRecords; ++i) {
            bool listed = i < kListed;
            int y = listed ? 9 : i % 9;
            int org = (i / 7) % 3;
            std::string dqdm = std::to_string(110 + org);
            std::string cglb = listed ? "1" : std::to_string(1 + (i / 9) % 3);
            std::string n = std::to_string(++serial[y][org]);
            std::string item_4 = std::to_string(2016 + y) + std::string(6 - n.size(), '0') + n;
            bool filled = i % 100 != 0;
            rt::Value marker = filled ? rt::Value("1") : rt::Value();
            db.execute(
                "insert into vemo (item_4, item_dqdm, item_120, item_3, item_9, item_cglb, "
                "item_sjdc, item_sjdr, item_1, item_62, item_126, item_32) "
                "values (?, ?, ?, ?, ?, ?, '0', '1', ?, '1', '01', ?)",
                {item_4, dqdm, "京科成" + item_4, "某项高效节能新型复合材料的研究与应用 " + n,
                 "北京某某研究院第" + std::to_string(org) + "研究所", cglb, marker, marker});
            for (int p = kPersons; p >= 1; --p)
                db.execute(
                    "insert into cgwcr (item_4, item_dqdm, item_187, item_180) values (?, ?, ?, ?)",
                    {item_4, dqdm, rt::Value(std::int64_t{p}), "完成人" + std::to_string(p)});
        }
        tx.commit();
        db.disconnect();
    }
};

Records& records() {
    static Records r;
    return r;
}

// A run on the generated directory with its database connected.
struct Run {
    rt::ui::TestDriver d{[](const std::string& m) {
        std::fprintf(stderr, "driver: %s\n", m.c_str());
        std::abort();
    }};
    rt::ui::Session s{d};
    vemo9::Application app{s, records().dir};
    Run() {
        app.sqlca.dbms = "SQLite";
        app.sqlca.database = "vemo9.db";
        app.sqlca.autocommit = true;
        app.sqlca.connect(records().dir);
    }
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
