// The backup and the restore of a register of 50,000 records with their child rows, each
// beside the floor of copying the checkpointed database file as it lies on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "runtime/db/transaction.h"
#include "runtime/sys/files.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"

namespace {

namespace fs = std::filesystem;
constexpr int records = 50000;

// 50,000 records of three persons and one co-operating unit each.
void fill(rt::db::Transaction& db) {
    const std::string summary(300, 'x');
    vemo9test::store_rows(
        db,
        {.count = records,
         .insert = "insert into vemo (item_4, item_dqdm, item_3, item_13, item_13_1) values (?, "
                   "?, ?, ?, ?)",
         .values =
             [&](long i) {
                 return rt::db::Params{std::to_string(2000000000LL + i), "110",
                                       "成果名称" + std::to_string(i), summary, summary};
             },
         .children = {{.insert = "insert into cgwcr (item_4, item_dqdm, item_187, item_180, "
                                 "item_185) values (?, ?, ?, ?, ?)",
                       .count = vemo9test::each(3),
                       .values =
                           [](const rt::db::Params& record, long, int p) {
                               return rt::db::Params{record[0], "110", p,
                                                     "完成人" + std::to_string(p), "某某大学"};
                           }},
                      {.insert = "insert into cgwcdw (item_4, item_dqdm, item_176) values (?, ?, "
                                 "?)",
                       .count = vemo9test::each(1),
                       .values = [](const rt::db::Params& record, long, int) {
                           return rt::db::Params{record[0], "110", 1};
                       }}}});
}

// An application directory with the records, its connection open, and a folder for copies.
struct Register {
    vemo9test::GeneratedDirectory generated{fill, {.registered = false, .counted = false}};
    fs::path dir = generated.dir;
    fs::path copies = generated.scratch.mkdir("copies");
    rt::db::Transaction sqlca;

    Register() {
        vemo9test::connect_for_bench(sqlca, dir);
        sqlca.checkpoint();
    }
};

Register& the_register() {
    static Register r;
    return r;
}

void SetBytes(benchmark::State& state, const fs::path& db) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(db)));
}

void Backup(benchmark::State& state) {
    auto& r = the_register();
    for (auto _ : state)
        if (r.sqlca.backup_to(r.copies / "vemo9.db") != 0) state.SkipWithError("backup failed");
    SetBytes(state, r.dir / "vemo9.db");
}
BENCHMARK(Backup)->Unit(benchmark::kMillisecond)->UseRealTime();

void Restore(benchmark::State& state) {
    auto& r = the_register();
    const fs::path backup = r.copies / "restore" / "vemo9.db";
    fs::create_directories(backup.parent_path());
    r.sqlca.backup_to(backup);
    for (auto _ : state)
        if (r.sqlca.replace_database(backup) != 0) state.SkipWithError("restore failed");
    SetBytes(state, r.dir / "vemo9.db");
}
BENCHMARK(Restore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the checkpointed database file copied as it lies, without the engine.
void FloorCopyOfTheFile(benchmark::State& state) {
    auto& r = the_register();
    r.sqlca.checkpoint();
    for (auto _ : state)
        if (!rt::sys::copy_file(r.dir / "vemo9.db", r.copies / "floor.db", true).ok())
            state.SkipWithError("copy failed");
    SetBytes(state, r.dir / "vemo9.db");
}
BENCHMARK(FloorCopyOfTheFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
