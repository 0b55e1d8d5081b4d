// Print preview of a tabular report of 5,000 to 40,000 retrieved rows: retrieved, turned to
// preview, paged to its last page one page at a time as "最末页" does, and that page laid out
// for the screen; set beside the floor of the same select stepped through the sqlite3 C API
// alone, measured in the same run ("x floor"). The time per row ("us/row") stays the same at
// every size: the pages are planned once, not at every page.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition_reader.h"
#include "runtime/print/layout.h"
#include "runtime/sys/temp_dir.h"
#include "tests/support/raw_scan.h"

namespace {

// The same select stands in kReport. Change both together, or "x floor" compares two different
// queries.
constexpr const char* kSelect = "select code, name, amount from report order by code";

// The footer prints pageCount(), so laying out even a single page needs the total over the whole
// report.
constexpr const char* kReport = R"yaml(
style: tabular
select: "select code, name, amount from report order by code"
columns:
  - {name: code, type: char(8), x: 0, y: 0, width: 80, height: 22}
  - {name: name, type: char(60), x: 90, y: 0, width: 400, height: 22}
  - {name: amount, type: "numeric(12,2)", x: 500, y: 0, width: 100, height: 22, format: "0.00"}
bands: {header: {height: 40}, detail: {height: 24}, footer: {height: 30}}
objects:
  - {kind: text, name: title_t, band: header, x: 0, y: 0, width: 600, height: 30, text: 成果清单}
  - {kind: compute, name: page_no, band: footer, x: 0, y: 4, width: 300, height: 20,
     expression: "'第 ' + page() + ' 页，共 ' + pageCount() + ' 页'"}
)yaml";

// Throws with SQLite's own message. The text is copied before sqlite3_free, because the buffer
// belongs to SQLite and the exception outlives it.
void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(why);
    }
}

// The report table of `rows` rows in a database of its own.
struct ReportDatabase {
    // Must be declared before `file`, whose initializer reads its path; members are built in
    // declaration order.
    rt::sys::TempDir dir;
    std::filesystem::path file = dir.path() / "report.db";

    explicit ReportDatabase(long rows) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        exec(db, "create table report (code char(8), name char(60), amount numeric(12,2))");
        // One transaction around all inserts; without it SQLite would commit each row separately
        // and the set-up would crawl.
        exec(db, "begin");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "insert into report values (?, ?, ?)", -1, &st, nullptr);
        for (long i = 0; i < rows; ++i) {
            // Starting at 10000000 keeps every code eight digits wide, so text order equals number
            // order: row 39999 gets 10039999.
            std::string code = std::to_string(10000000 + i);
            std::string name = "高效节能新型复合材料研究与应用第" + std::to_string(i) + "项";
            // SQLITE_TRANSIENT makes SQLite take its own copy, as the strings die at the end of
            // each pass.
            sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, static_cast<double>(i) * 1.25);
            sqlite3_step(st);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(st);
        }
        // Finalized before the close, since sqlite3_close refuses a connection that still has
        // statements.
        sqlite3_finalize(st);
        exec(db, "commit");
        sqlite3_close(db);
    }
};

// Takes the fastest of five scans, so a cold cache or a busy machine does not raise the floor.
// Constructing the scan is not timed.
double floor_ms(const std::filesystem::path& file) {
    RawScan scan(file);
    std::uint64_t checksum = 0;
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        auto start = std::chrono::steady_clock::now();
        scan.rows(kSelect, checksum);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    benchmark::DoNotOptimize(checksum);
    return best;
}

void BM_PreviewToTheLastPage(benchmark::State& state) {
    const long rows = state.range(0);
    ReportDatabase data(rows);
    rt::db::Transaction sqlca;
    sqlca.dbms = "SQLite";
    sqlca.database = "report.db";
    if (sqlca.connect(data.dir.path()) != 0) throw std::runtime_error(sqlca.sqlerrtext());
    const double floor = floor_ms(data.file);
    long pages = 0;
    double total_ms = 0, retrieve_ms = 0;
    // Each pass builds a new DataStore, so no page plan carries over from the pass before.
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        rt::dw::DataStore ds(rt::dw::read_definition(kReport, "d_bench_preview", "bench"));
        ds.page_planner = rt::print::page_rows;
        ds.set_trans_object(sqlca);
        if (ds.retrieve() != rows) throw std::runtime_error("retrieve");
        // The clock started before the definition was read, so this share includes parsing it as
        // well as the retrieval.
        retrieve_ms +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ds.print_settings().preview = true;
        long row = 0, prev = 0;
        // On the last page the call answers the same row again, which ends the loop after one
        // extra call: with five rows a page and 12 rows, 6, 11, 11. A 0 ends it for an empty
        // report.
        do {
            prev = row;
            row = ds.scroll_next_page();
        } while (row != prev && row > 0);
        rt::print::Document doc = rt::print::lay_out(ds, ds.preview_page());
        pages = static_cast<long>(doc.pages.size());
        benchmark::DoNotOptimize(doc);
        // Read before `doc` and `ds` are destroyed, so the counters leave out teardown, which the
        // benchmark's own time includes.
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        total_ms += took.count();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["floor ms"] = floor;
    state.counters["retrieve ms"] = retrieve_ms / static_cast<double>(state.iterations());
    const double per_run = total_ms / static_cast<double>(state.iterations());
    state.counters["x floor"] = per_run / floor;
    // Milliseconds to microseconds, then per row: 200 ms for 40,000 rows gives 5.
    state.counters["us/row"] = per_run * 1000 / static_cast<double>(rows);
}
// The sizes double each time, so paging that replanned at every page would show as a rising
// "us/row".
BENCHMARK(BM_PreviewToTheLastPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000);

}  // namespace
