// The duplicate check of the import window: a full pass of 5,000 loaded records, none of which
// has a stored namesake, against 50,000 stored records, with and without the index over the
// trimmed name and unit; beside its floor, the same 5,000 look-ups as one prepared select
// through the sqlite3 C API alone.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

constexpr int kStored = 50000;
constexpr int kLoaded = 5000;
constexpr const char* index_sql =
    "CREATE INDEX IF NOT EXISTS vemo_same_name ON vemo (trim(item_3), trim(item_9))";

std::string stored_name(int i) {
    return "某项高效节能新型复合材料的研究与应用 " + std::to_string(i);
}
std::string loaded_name(int i) {
    return "新到成果 " + std::to_string(i);
}
std::string unit_name(int i) {
    return "北京某某研究院第" + std::to_string(i % 7) + "研究所";
}

vemo9test::GeneratedDirectory& stored() {
    static vemo9test::GeneratedDirectory s(
        [](rt::db::Transaction& db) {
            vemo9test::store_rows(db, {.count = kStored,
                                       .insert = "insert into vemo (item_4, item_dqdm, item_3, "
                                                 "item_9, item_cglb) values (?, '110', ?, ?, '1')",
                                       .values = [](long i) {
                                           return rt::db::Params{
                                               vemo9test::record_key("2020", i + 1),
                                               stored_name(static_cast<int>(i)),
                                               unit_name(static_cast<int>(i))};
                                       }});
        },
        {.registered = false, .counted = false});
    return s;
}

void set_index(bool on) {
    sqlite3* db = nullptr;
    sqlite3_open((stored().dir / "vemo9.db").c_str(), &db);
    sqlite3_exec(db, on ? index_sql : "DROP INDEX IF EXISTS vemo_same_name", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

// Presses "排重" on an import window that holds the loaded records.
void DuplicateCheck(benchmark::State& state) {
    set_index(state.range(0) != 0);
    vemo9test::BenchRun run(stored().dir, std::nullopt);
    auto& d = run.d;
    auto& s = run.s;
    d.expect_window("w_sjdr_copy", [&](rt::ui::Window& window) {
        auto& w = static_cast<vemo9::w_sjdr_copy&>(window);
        for (int i = 0; i < kLoaded; ++i) {
            long row = w.dw_1.insert_row(0);
            w.dw_1.set_item(row, "item_4", rt::Value("2024000001"));
            w.dw_1.set_item(row, "item_dqdm", rt::Value("."));
            w.dw_1.set_item(row, "item_3", rt::Value(loaded_name(i)));
            w.dw_1.set_item(row, "item_9", rt::Value(unit_name(i)));
        }
        for (auto _ : state) {
            w.cb_pc.enabled(true);
            d.expect_box({"提示信息", "请进行存储!!!"});
            d.at("w_sjdr_copy").click("cb_pc");
        }
        w.close();
    });
    s.open("w_sjdr_copy");
}
BENCHMARK(DuplicateCheck)->ArgName("index")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same look-ups, prepared once, through the C API, the index present.
void FloorDuplicateCheck(benchmark::State& state) {
    set_index(true);
    sqlite3* db = nullptr;
    sqlite3_open((stored().dir / "vemo9.db").c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT * FROM vemo WHERE trim(vemo.item_3) = ? AND trim(vemo.item_9) = ?",
                       -1, &st, nullptr);
    for (auto _ : state)
        for (int i = 0; i < kLoaded; ++i) {
            std::string name = loaded_name(i), unit = unit_name(i);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, unit.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_reset(st);
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(FloorDuplicateCheck)->Unit(benchmark::kMillisecond);

}  // namespace
