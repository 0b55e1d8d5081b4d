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
#include "tests/support/scratch.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

constexpr int kRecords = 20000;
constexpr int kPersons = 3;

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
        for (int i = 0; i < kRecords; ++i) {
            std::string year = std::to_string(2016 + i % 5);
            std::string n = std::to_string(i + 1);
            std::string item_4 = year + std::string(6 - n.size(), '0') + n;
            db.execute(
                "insert into vemo (item_4, item_dqdm, item_3, item_9, item_cglb, item_2, "
                "item_sjdc, item_sjdr) values (?, '110', ?, '北京某某研究院', '1', ?, '0', '0')",
                {item_4, "某项高效节能新型复合材料的研究与应用 " + n, std::to_string(1 + i % 6)});
            for (int p = 1; p <= kPersons; ++p)
                db.execute(
                    "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_181, "
                    "item_182, item_183, item_184) values (?, '110', ?, ?, ?, '1968.05', 'b', "
                    "'1')",
                    {item_4, rt::Value(std::int64_t{p}), "完成人" + std::to_string(i % 500),
                     std::to_string(p % 2)});
        }
        db.execute(
            "insert into vemo_dmtj (year, cglb, dqdm, xh, item_4) select substr(item_4, 1, 4), "
            "item_cglb, item_dqdm, count(*), max(item_4) from vemo group by 1, 2, 3");
        tx.commit();
        db.disconnect();
    }
};

Records& records() {
    static Records r;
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
            d.at("w_query_tj").choose("ddlb_zl", zl.total_items());  // 研制人姓名
            auto& dw_cgwcr = tj.control<rt::dw::DataWindowControl>("dw_cgwcr");
            for (auto _ : state) {
                d.at("w_query_tj").click("cb_tj");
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
    state.counters["persons_per_s"] = benchmark::Counter(
        static_cast<double>(persons), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(CrossTabPersonRun)->Unit(benchmark::kMillisecond);

// The floor: the person grid's select over the same bounds, stepped through sqlite3 alone.
void FloorPersonSelectThroughSqlite(benchmark::State& state) {
    auto& r = records();
    std::string sql = rt::dw::find_definition("d_vemo_cgwcr")->select;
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
