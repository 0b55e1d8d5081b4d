// The code-table update of a discipline classification of 50,000 nodes through the window's
// load and store, beside the floor of the same rows inserted by one prepared statement through
// the sqlite3 C API in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"
#include "tests/support/scratch.h"
#include "vemo9/maintenance/replace_table.h"
#include "vemo9/shell/app_setup.h"

namespace {

namespace fs = std::filesystem;
constexpr int nodes = 50000;

struct Node {
    std::string level, xxdm, xxmc, dm1, dm2, dm3;
    int endlevel;
};

// Level 1 to 4 nodes of ten children each, named in GBK as a package carries them.
std::vector<Node> make_nodes() {
    std::vector<Node> all;
    for (int i = 0; static_cast<int>(all.size()) < nodes; ++i) {
        const std::string a = std::to_string(100 + i % 900);
        const std::string code = a + std::to_string(10000000 + i);
        const int level = 1 + i % 4;
        all.push_back({std::to_string(level), code, rt::gbk::encode("学科名称") + std::to_string(i),
                       level > 1 ? a : "", level > 2 ? a + "1" : "", level > 3 ? a + "11" : "",
                       level < 4 ? 1 : 0});
    }
    return all;
}

struct Installation {
    Scratch scratch;
    fs::path dir = scratch / "app";
    fs::path member = scratch / "xkflb.txt";
    std::vector<Node> rows = make_nodes();
    rt::db::Transaction sqlca;

    Installation() {
        auto made = vemo9::lay_out_application_directory(dir, {"Adm-b-1", "Sys-b-1"});
        if (!made.ok) throw std::runtime_error(made.error);
        std::ofstream out(member, std::ios::binary);
        for (const auto& n : rows)
            out << n.level << '\t' << n.xxdm << '\t' << n.xxmc << '\t' << n.dm1 << '\t' << n.dm2
                << '\t' << n.dm3 << '\t' << n.endlevel << "\r\n";
        out.close();
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        if (sqlca.connect(dir) != 0) throw std::runtime_error(sqlca.sqlerrtext());
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void ImportThroughTheWindowsLoadAndStore(benchmark::State& state) {
    auto& in = installation();
    rt::dw::DataStore dw("d_import_xkfl");
    dw.set_trans_object(in.sqlca);
    for (auto _ : state) {
        auto problem = vemo9::load_and_replace(in.sqlca, dw, in.member, "DELETE FROM xkfl");
        if (!problem.empty()) state.SkipWithError(problem.c_str());
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(ImportThroughTheWindowsLoadAndStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the rows already in memory, the deletion and one prepared INSERT in one
// transaction on a connection of its own.
void FloorPreparedInsertsThroughSqlite(benchmark::State& state) {
    auto& in = installation();
    sqlite3* db = nullptr;
    if (sqlite3_open((in.dir / "vemo9.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    sqlite3_busy_timeout(db, 5000);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN; DELETE FROM xkfl", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO xkfl (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        for (const auto& n : in.rows) {
            int c = 1;
            for (const std::string* v : {&n.level, &n.xxdm, &n.xxmc, &n.dm1, &n.dm2, &n.dm3}) {
                if (v->empty())
                    sqlite3_bind_null(st, c++);
                else
                    sqlite3_bind_text(st, c++, v->c_str(), static_cast<int>(v->size()),
                                      SQLITE_STATIC);
            }
            sqlite3_bind_int(st, 7, n.endlevel);
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(FloorPreparedInsertsThroughSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
