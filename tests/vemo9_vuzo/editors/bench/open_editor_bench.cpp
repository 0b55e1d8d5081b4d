// Opening the overview section editor (its retrieve with the nine code lists, the two page
// forms sharing the row) on an installation of 100,000 records and 10,000 disciplines, next
// to the same ten selects run through the sqlite3 C API alone.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

constexpr long kRecords = 100000;
constexpr long kDisciplines = 10000;

std::string key_of(long i) {
    return vemo9test::record_key("2010", i + 1);
}

// kRecords records and kDisciplines disciplines.
void fill(rt::db::Transaction& db) {
    vemo9test::store_rows(
        db, {.count = kRecords,
             .insert = "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_121, item_8, "
                       "item_14, item_125, item_124_1, item_15, item_13_1) values (?, '110', ?, ?, "
                       "'2010-05-07', '2004.05   至2006.11', '换热器;节能;强化传热', '03;', "
                       "'09;', ?, ?)",
             .values = [](long i) {
                 return rt::db::Params{key_of(i), "成果名称" + std::to_string(i), i % 3 ? "1" : "2",
                                       std::to_string(110 + i % kDisciplines),
                                       std::string(600, 'x')};
             }});
    db.execute("delete from xkfl");
    vemo9test::store_rows(
        db, {.count = kDisciplines,
             .insert = "insert into xkfl (level, xxdm, xxmc, endlevel) values ('1', ?, ?, 0)",
             .values = [](long i) {
                 return rt::db::Params{std::to_string(110 + i), "学科名称" + std::to_string(i)};
             }});
}

// The generated installation with a run on it.
struct Installation {
    vemo9test::GeneratedDirectory generated{fill, {.registered = false, .counted = false}};
    vemo9test::BenchRun run{generated.dir, std::nullopt};
};

Installation& installation() {
    static Installation i;
    return i;
}

void BM_OpenOverviewEditor(benchmark::State& state) {
    auto& in = installation();
    long i = 0;
    for (auto _ : state) {
        std::string key = key_of(i++ * 7919 % kRecords);
        vemo9_vuzo::str_parm parm{"成果概况", key, "110", "d_vemo_cggk", "", ""};
        in.run.d.expect_window("w_single_input_cgkg", [](rt::ui::Window& w) { w.close(); });
        in.run.s.user_action(
            [&] { in.run.s.open_with_parm("w_single_input_cgkg", rt::ui::Parm::structure(parm)); });
    }
}
BENCHMARK(BM_OpenOverviewEditor)->Unit(benchmark::kMillisecond);

// The floor: the form's select by key and the selects of its nine lists, each prepared,
// bound, stepped through every row and every column, and finalized, as each opening does.
void BM_SameSelectsThroughSqlite(benchmark::State& state) {
    auto& in = installation();
    std::vector<std::string> selects = {rt::dw::find_definition("d_vemo_cggk")->select};
    for (const char* list :
         {"d_cdxx_cgmj", "d_cdxx_cgxs", "d_cdxx_cgsp", "d_cdxx_cglb", "d_cdxx_wcjd", "d_cdxx_hzxs",
          "d_cdxx_zlxxxcy", "d_cdxx_xkfl_i", "d_cdxx_xkfl_i"})
        selects.push_back(rt::dw::find_definition(list)->select);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((in.generated.dir / "vemo9.db").c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK)
        std::abort();
    long i = 0;
    for (auto _ : state) {
        std::string key = key_of(i++ * 7919 % kRecords);
        for (const std::string& sql : selects) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) std::abort();
            if (int p = sqlite3_bind_parameter_index(st, ":p_item_4"))
                sqlite3_bind_text(st, p, key.c_str(), -1, SQLITE_TRANSIENT);
            if (int p = sqlite3_bind_parameter_index(st, ":p_item_dqdm"))
                sqlite3_bind_text(st, p, "110", -1, SQLITE_STATIC);
            if (int p = sqlite3_bind_parameter_index(st, ":fhnone"))
                sqlite3_bind_text(st, p, " ", -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SameSelectsThroughSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
