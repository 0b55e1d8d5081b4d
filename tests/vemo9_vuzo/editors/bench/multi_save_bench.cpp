// The multi-row editor on an installation of 20,000 records with ten completing persons each
// and one record of 200: opening that list, deleting its first person and saving, which
// renumbers the other 199 (each row's key changes), next to the same statements run through the
// sqlite3 C API alone: the list's select, the required-field list read once per row, the delete
// and two updates per renumbered row in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/db/scope.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/editors/w_multi_input.h"
#include "vemo9_vuzo/library.h"

namespace {

constexpr long kRecords = 20000;
constexpr long kPersons = 10;
constexpr long kListed = 200;
const char* const kKey = "2010999999";

constexpr const char* kPersonInsert =
    "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_182, item_185, item_188) "
    "values (?, '110', ?, ?, '1965.03', '某研究院', '0')";

rt::db::Params person(const rt::Value& key, long p) {
    return {key, p, "完成人" + std::to_string(p)};
}

// kRecords records of kPersons each, and the record of the long list (filled by restore()).
void fill(rt::db::Transaction& db) {
    vemo9test::store_rows(
        db, {.count = kRecords + 1,
             .insert = "insert into vemo (item_4, item_dqdm, item_3, item_cglb) values (?, "
                       "'110', ?, '1')",
             .values =
                 [](long i) {
                     if (i == kRecords) return rt::db::Params{kKey, "名单长的成果"};
                     return rt::db::Params{vemo9test::record_key("2010", i + 1),
                                           "成果" + std::to_string(i)};
                 },
             .children = {
                 {.insert = kPersonInsert,
                  .count = [](long i) { return i < kRecords ? static_cast<int>(kPersons) : 0; },
                  .values = [](const rt::db::Params& record, long,
                               int p) { return person(record[0], p); }}}});
}

struct Installation {
    vemo9test::GeneratedDirectory generated{fill, {.registered = false, .counted = false}};
    vemo9test::BenchRun run{generated.dir, std::nullopt};

    // The long list as stored before each run.
    void restore() {
        auto& db = run.app.sqlca;
        rt::db::Scope scope(db);
        db.execute("delete from cgwcr where item_4 = ? and item_dqdm = '110'", {kKey});
        auto insert = db.prepare(kPersonInsert);
        for (long p = 1; p <= kListed; ++p)
            if (insert.execute(person(kKey, p)) != 0) std::abort();
        scope.commit();
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void BM_DeleteTheFirstPersonAndSave(benchmark::State& state) {
    auto& in = installation();
    for (auto _ : state) {
        state.PauseTiming();
        in.restore();
        state.ResumeTiming();
        in.run.d.expect_window("w_multi_input", [&](rt::ui::Window& window) {
            auto& w = dynamic_cast<vemo9_vuzo::w_multi_input&>(window);
            w.dw_1.set_row(1);
            w.cb_del.clicked.trigger();
            in.run.d.expect_box({"系统信息", "数据存盘成功!"});
            w.cb_save.clicked.trigger();
            if (w.l_tag != 0) std::abort();
            w.close();
        });
        vemo9_vuzo::str_parm parm{"成果完成人员名单", kKey, "110", "d_vemo_zyyzry", "", ""};
        in.run.s.user_action(
            [&] { in.run.s.open_with_parm("w_multi_input", rt::ui::Parm::structure(parm)); });
    }
}
BENCHMARK(BM_DeleteTheFirstPersonAndSave)->Unit(benchmark::kMillisecond);

sqlite3_stmt* prepared(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) std::abort();
    return st;
}

void run(sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) std::abort();
    sqlite3_reset(st);
}

void BM_SameStatementsThroughSqlite(benchmark::State& state) {
    auto& in = installation();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((in.generated.dir / "vemo9.db").c_str(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        std::abort();
    const std::string list = rt::dw::find_definition("d_vemo_zyyzry")->select;
    for (auto _ : state) {
        state.PauseTiming();
        in.restore();
        state.ResumeTiming();
        sqlite3_stmt* select = prepared(db, list);
        sqlite3_bind_text(select, 1, kKey, -1, SQLITE_STATIC);
        sqlite3_bind_text(select, 2, "110", -1, SQLITE_STATIC);
        while (sqlite3_step(select) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(select); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(select, c));
        sqlite3_finalize(select);
        sqlite3_stmt* rules =
            prepared(db, "select fddm, fdmc from cgbtb where dwname = ? order by xh");
        for (long p = 2; p <= kListed; ++p) {
            sqlite3_bind_text(rules, 1, "d_vemo_zyyzry", -1, SQLITE_STATIC);
            while (sqlite3_step(rules) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(rules, 0));
            sqlite3_reset(rules);
        }
        sqlite3_finalize(rules);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* gone = prepared(
            db, "delete from cgwcr where item_4 = ? and item_dqdm = '110' and item_187 = 1");
        sqlite3_bind_text(gone, 1, kKey, -1, SQLITE_STATIC);
        run(gone);
        sqlite3_finalize(gone);
        sqlite3_stmt* move = prepared(db,
                                      "update cgwcr set item_187 = ? where item_4 = ? and "
                                      "item_dqdm = '110' and item_187 = ?");
        auto renumber = [&](long from, long to) {
            sqlite3_bind_int64(move, 1, to);
            sqlite3_bind_text(move, 2, kKey, -1, SQLITE_STATIC);
            sqlite3_bind_int64(move, 3, from);
            run(move);
        };
        for (long p = 2; p <= kListed; ++p)
            renumber(p, -p);
        for (long p = 2; p <= kListed; ++p)
            renumber(-p, p - 1);
        sqlite3_finalize(move);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SameStatementsThroughSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
