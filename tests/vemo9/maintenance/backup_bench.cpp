// The backup and the restore of a register of 50,000 records with their child rows, each
// beside the floor of copying the checkpointed database file as it lies on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "runtime/db/scope.h"
#include "runtime/db/transaction.h"
#include "runtime/sys/files.h"
#include "tests/support/scratch.h"
#include "vemo9/shell/app_setup.h"

namespace {

namespace fs = std::filesystem;
constexpr int records = 50000;

// An application directory with the records, its connection open, and a folder for copies.
struct Register {
    Scratch scratch;
    fs::path dir = scratch / "app";
    fs::path copies = scratch.mkdir("copies");
    rt::db::Transaction sqlca;

    Register() {
        auto made = vemo9::lay_out_application_directory(dir, {"Adm-b-1", "Sys-b-1"});
        if (!made.ok) throw std::runtime_error(made.error);
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        if (sqlca.connect(dir) != 0) throw std::runtime_error(sqlca.sqlerrtext());
        rt::db::Scope tx(sqlca);
        auto record = sqlca.prepare(
            "insert into vemo (item_4, item_dqdm, item_3, item_13, item_13_1) values (?, ?, ?, "
            "?, ?)");
        auto person = sqlca.prepare(
            "insert into cgwcr (item_4, item_dqdm, item_187, item_180, item_185) values (?, ?, "
            "?, ?, ?)");
        auto unit =
            sqlca.prepare("insert into cgwcdw (item_4, item_dqdm, item_176) values (?, ?, ?)");
        const std::string summary(300, 'x');
        for (int i = 0; i < records; ++i) {
            const std::string key = std::to_string(2000000000LL + i);
            record.execute({key, "110", "成果名称" + std::to_string(i), summary, summary});
            for (std::int64_t p = 1; p <= 3; ++p)
                person.execute({key, "110", p, "完成人" + std::to_string(p), "某某大学"});
            unit.execute({key, "110", std::int64_t{1}});
        }
        if (tx.commit() != 0) throw std::runtime_error(sqlca.sqlerrtext());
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
