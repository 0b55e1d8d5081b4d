// Statement throughput on a table of realistic size: 20,000 rows written in one unit of work,
// single-row selects by key through the statement cache, and a cursor over every row beside
// the same select stepped through the sqlite3 C API alone.
#include <benchmark/benchmark.h>

#include "runtime/db/transaction.h"
#include "tests/runtime/db/db_files.h"
#include "tests/support/raw_scan.h"

namespace {

constexpr int rows = 20000;

struct Database {
    Scratch dir;
    rt::db::Transaction sqlca;

    Database() {
        dbtest::create_database(dir.path() / "vemo9.db", dbtest::test_schema);
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        sqlca.connect(dir.path());
    }

    void fill() {
        rt::db::Scope tx(sqlca);
        for (int i = 0; i < rows; ++i)
            sqlca.execute("insert into unit (code, name, amount, staff) values (?, ?, ?, ?)",
                          {std::to_string(1000000 + i), "单位名称" + std::to_string(i),
                           rt::Decimal::from_parts(i * 101, 2), i});
        tx.commit();
    }
};

void InsertInOneUnit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Database db;
        state.ResumeTiming();
        db.fill();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(InsertInOneUnit)->Unit(benchmark::kMillisecond);

void SelectIntoByKey(benchmark::State& state) {
    Database db;
    db.fill();
    int i = 0;
    std::string name;
    rt::Decimal amount;
    for (auto _ : state) {
        db.sqlca.select_into("select name, amount from unit where code = ?",
                             {std::to_string(1000000 + i++ % rows)}, name, amount);
        benchmark::DoNotOptimize(name);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SelectIntoByKey);

void CursorOverAllRows(benchmark::State& state) {
    Database db;
    db.fill();
    for (auto _ : state) {
        auto cur = db.sqlca.declare("select code, name, amount, staff from unit order by code");
        cur.open();
        std::vector<rt::Value> row;
        while (cur.fetch(row) == 0)
            benchmark::DoNotOptimize(row);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(CursorOverAllRows)->Unit(benchmark::kMillisecond);

void CursorFetchIntoOverAllRows(benchmark::State& state) {
    Database db;
    db.fill();
    std::string code, name;
    rt::Decimal amount;
    std::int64_t staff = 0;
    for (auto _ : state) {
        auto cur = db.sqlca.declare("select code, name, amount, staff from unit order by code");
        cur.open();
        while (cur.fetch_into(code, name, amount, staff) == 0)
            benchmark::DoNotOptimize(staff);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(CursorFetchIntoOverAllRows)->Unit(benchmark::kMillisecond);

// The floor of the cursor: the engine alone.
void RawSelectOverAllRows(benchmark::State& state) {
    Database db;
    db.fill();
    RawScan raw(db.dir.path() / "vemo9.db");
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        if (raw.rows("select code, name, amount, staff from unit order by code", checksum) != rows)
            state.SkipWithError("raw select");
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(RawSelectOverAllRows)->Unit(benchmark::kMillisecond);

}  // namespace
