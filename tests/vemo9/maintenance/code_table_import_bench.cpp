// The code-table update of a discipline classification of 50,000 nodes, and the import of
// 50,000 second-level plan classes, through the windows' load and store, each with its peak
// memory beside the size of its member; beside them the floor of the same classification rows
// inserted by one prepared statement through the sqlite3 C API in one transaction.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"
#include "tests/support/floor_db.h"
#include "tests/support/peak_memory.h"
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
    fs::path plan_classes = scratch / "dfjhxx.txt";
    std::vector<Node> rows = make_nodes();
    vemo9test::TextRows classes;  // plan, class code, name
    rt::db::Transaction sqlca;

    Installation() {
        auto made = vemo9::lay_out_application_directory(dir, {"Adm-b-1", "Sys-b-1"});
        if (!made.ok) throw std::runtime_error(made.error);
        std::ofstream out(member, std::ios::binary);
        for (const auto& n : rows)
            out << n.level << '\t' << n.xxdm << '\t' << n.xxmc << '\t' << n.dm1 << '\t' << n.dm2
                << '\t' << n.dm3 << '\t' << n.endlevel << "\r\n";
        out.close();
        // Fifty plans of a thousand classes each, named as a province names its programmes.
        std::ofstream out_classes(plan_classes, std::ios::binary);
        for (int i = 0; i < nodes; ++i) {
            const std::string plan = std::to_string(10 + i / 1000);
            classes.push_back({plan, plan + std::to_string(i % 1000 + 1),
                               "省科技计划重点研发专项第" + std::to_string(i)});
            const auto& c = classes.back();
            out_classes << c[0] << '\t' << c[1] << '\t' << rt::gbk::encode(c[2]) << "\r\n";
        }
        out_classes.close();
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        if (sqlca.connect(dir) != 0) throw std::runtime_error(sqlca.sqlerrtext());
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

// Loads `member` into the import layout and replaces the table, as the window does.
void load_and_store(benchmark::State& state, const char* layout, const fs::path& member,
                    const char* deletion) {
    auto& in = installation();
    vemo9test::PeakMemory peak;
    {
        rt::dw::DataStore dw(layout);
        dw.set_trans_object(in.sqlca);
        for (auto _ : state) {
            auto problem = vemo9::load_and_replace(in.sqlca, dw, member, deletion);
            if (!problem.empty()) state.SkipWithError(problem.c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    const double bytes = static_cast<double>(fs::file_size(member));
    state.counters["member_MiB"] = bytes / (1 << 20);
    state.counters["peak_MiB"] = peak.mib();
    state.counters["peak_per_member"] = peak.bytes() / bytes;
}

void ImportThroughTheWindowsLoadAndStore(benchmark::State& state) {
    load_and_store(state, "d_import_xkfl", installation().member, "DELETE FROM xkfl");
}
BENCHMARK(ImportThroughTheWindowsLoadAndStore)->Unit(benchmark::kMillisecond)->UseRealTime();

void ImportPlanClasses(benchmark::State& state) {
    load_and_store(state, "d_cdxx_dfjhxx_export", installation().plan_classes,
                   "DELETE FROM dfjhzdxx");
}
BENCHMARK(ImportPlanClasses)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floors: the rows already in memory, the deletion and one prepared INSERT in one
// transaction on a connection of its own.
void floor_inserts(benchmark::State& state, const char* deletion, const char* insert,
                   const vemo9test::TextRows& rows) {
    vemo9test::FloorDb floor(installation().dir / "vemo9.db");
    for (auto _ : state) {
        floor.exec("BEGIN");
        floor.exec(deletion);
        floor.insert(insert, rows);
        floor.exec("COMMIT");
    }
    if (!floor.failure().empty()) state.SkipWithError(floor.failure().c_str());
    state.SetItemsProcessed(state.iterations() * nodes);
}

void FloorPreparedInsertsThroughSqlite(benchmark::State& state) {
    vemo9test::TextRows rows;
    for (const auto& n : installation().rows)
        rows.push_back({n.level, n.xxdm, n.xxmc, n.dm1, n.dm2, n.dm3, std::to_string(n.endlevel)});
    floor_inserts(state, "DELETE FROM xkfl",
                  "INSERT INTO xkfl (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES "
                  "(?, ?, ?, ?, ?, ?, ?)",
                  rows);
}
BENCHMARK(FloorPreparedInsertsThroughSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void FloorPlanClassesThroughSqlite(benchmark::State& state) {
    floor_inserts(state, "DELETE FROM dfjhzdxx",
                  "INSERT INTO dfjhzdxx (item_126, item_41_1, xxmc) VALUES (?, ?, ?)",
                  installation().classes);
}
BENCHMARK(FloorPlanClassesThroughSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
