// The DataWindow engine on 100,000 generated records of the record table (137 columns):
// retrieve, sort, set an item on every row and update, each next to the same work done with
// plain SQL through the database layer; the layer's select and cursor are set beside the same
// select stepped through the sqlite3 C API alone. Counters give rows per second, and the peak
// memory of a retrieve beside the size of the rows' values.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "database.h"
#include "runtime/db/scope.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition_reader.h"
#include "tests/support/peak_memory.h"
#include "tests/support/raw_scan.h"
#include "tests/support/records.h"
#include "vemo9/shell/schema_script.h"

using rt::Value;
using namespace rt::dw;

namespace {

constexpr long kRows = 100000;

const char* const kWords[] = {"高效", "节能", "环保", "新型", "智能", "复合", "材料", "技术",
                              "研究", "应用", "开发", "系统", "工艺", "装置", "方法", "检测",
                              "控制", "优化", "农业", "医药", "信息", "网络", "数据", "工程"};

std::string chinese(std::mt19937& rng, int chars) {
    std::string s;
    for (int i = 0; i < chars; i += 2)
        s += kWords[rng() % std::size(kWords)];
    return s;
}

// The value of one column of generated record `i`, realistic in kind and length.
Value generated(std::mt19937& rng, const rt::db::Column& c, long i) {
    using K = rt::db::Kind;
    if (c.name == "item_4") return Value(vemo9test::record_key("2005", i + 1));
    if (c.name == "item_dqdm") return Value("1" + std::to_string(10 + i % 20));
    if (c.name == "item_3") return Value(chinese(rng, 12 + static_cast<int>(rng() % 16)));
    if (!c.not_null && rng() % 5 == 0) return Value();
    switch (c.type.kind) {
        case K::Char:
            if (c.type.width <= 3) return Value(std::to_string(rng() % 9 + 1));
            if (c.type.width <= 20)
                return Value(std::to_string(rng() % 100000000)
                                 .substr(0, static_cast<std::size_t>(c.type.width)));
            return Value(chinese(rng, std::min(40, c.type.width / 3)));
        case K::LongVarchar:
            if (c.name == "item_13") return Value(chinese(rng, 300));
            if (rng() % 3) return Value();
            return Value(chinese(rng, 120));
        case K::Numeric: {
            std::int64_t limit = 1;  // within the column's precision
            for (int d = 0; d < std::min(c.type.precision, 7); ++d)
                limit *= 10;
            return Value(
                rt::Decimal::from_parts(static_cast<std::int64_t>(rng()) % limit, c.type.scale));
        }
        case K::Integer:
            return Value(static_cast<std::int64_t>(rng() % 50));
        case K::Date:
            return Value(*rt::Date::make(2000 + static_cast<int>(rng() % 10),
                                         1 + static_cast<int>(rng() % 12),
                                         1 + static_cast<int>(rng() % 28)));
        default:
            return Value();
    }
}

// The record table filled once for all benchmarks, and a definition over all its columns.
struct Records {
    dwtest::Database db{"create table bench_placeholder (x integer);"};
    std::shared_ptr<const rt::db::Table> table;
    std::string columns;  // "item_1, item_110, ..."
    Definition definition;

    Records() {
        if (vemo9::run_schema_file(db.sqlca, vemo9::record_tables_file) != 0)
            throw std::runtime_error(db.sqlca.sqlerrtext());
        table = db.sqlca.table("vemo");
        std::string yaml = "columns:\n", marks;
        for (const auto& c : table->columns) {
            columns += (columns.empty() ? "" : ", ") + c.name;
            marks += std::string(marks.empty() ? "" : ", ") + "?";
            yaml += "  - {name: " + c.name + ", type: \"" + c.declared + "\"" +
                    (c.primary_key ? ", key: true" : "") + "}\n";
        }
        yaml = "select: SELECT " + columns + " FROM vemo\n" + yaml + "update: {table: vemo}\n";
        definition = read_definition(yaml, "d_bench_vemo", "bench");
        std::mt19937 rng(20050101);
        rt::db::Scope scope(db.sqlca);
        vemo9test::store_rows(
            db.sqlca, {.count = kRows,
                       .insert = "INSERT INTO vemo (" + columns + ") VALUES (" + marks + ")",
                       .values = [&](long i) {
                           rt::db::Params params;
                           for (const auto& c : table->columns)
                               params.push_back(generated(rng, c, i));
                           return params;
                       }});
        scope.commit();
    }
};

Records& records() {
    static Records r;
    return r;
}

void rows_per_second(benchmark::State& state, long rows) {
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// The floor: the engine alone.
void BM_RawSelect(benchmark::State& state) {
    auto& r = records();
    RawScan raw(r.db.folder() / "vemo9.db");
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        if (raw.rows("SELECT " + r.columns + " FROM vemo", checksum) != kRows)
            state.SkipWithError("raw select");
    }
    benchmark::DoNotOptimize(checksum);
    rows_per_second(state, kRows);
}

// The layer's select read row by row, as a loop over a query uses it.
void BM_PlainSelect(benchmark::State& state) {
    auto& r = records();
    auto st = r.db.sqlca.prepare("SELECT " + r.columns + " FROM vemo");
    for (auto _ : state) {
        st.open();
        std::vector<Value> row;
        long n = 0;
        while (st.fetch(row) == 0)
            ++n;
        st.close();
        if (n != kRows) state.SkipWithError("plain select");
    }
    rows_per_second(state, kRows);
}

// The same, every row kept as the retrieve keeps it.
void BM_PlainSelectKeepingRows(benchmark::State& state) {
    auto& r = records();
    auto st = r.db.sqlca.prepare("SELECT " + r.columns + " FROM vemo");
    for (auto _ : state) {
        std::vector<std::vector<Value>> rows;
        rows.reserve(kRows);
        st.open();
        std::vector<Value> row;
        while (st.fetch(row) == 0)
            rows.push_back(std::move(row));
        st.close();
        benchmark::DoNotOptimize(rows.data());
    }
    rows_per_second(state, kRows);
}

void BM_CursorFetch(benchmark::State& state) {
    auto& r = records();
    for (auto _ : state) {
        auto cur = r.db.sqlca.declare("SELECT " + r.columns + " FROM vemo");
        cur.open();
        std::vector<Value> row;
        long n = 0;
        while (cur.fetch(row) == 0)
            ++n;
        cur.close();
        if (n != kRows) state.SkipWithError("cursor fetch");
    }
    rows_per_second(state, kRows);
}

void BM_Retrieve(benchmark::State& state) {
    auto& r = records();
    DataWindow dw(r.definition);
    dw.set_trans_object(r.db.sqlca);
    for (auto _ : state) {
        if (dw.retrieve() != kRows) state.SkipWithError("retrieve failed");
    }
    rows_per_second(state, kRows);
}

// The bytes of the values the rows hold: each text as it stands, 8 for a number or date.
double data_bytes(Records& r) {
    std::string sum;
    for (const auto& c : r.table->columns) {
        bool text = c.type.kind == rt::db::Kind::Char || c.type.kind == rt::db::Kind::LongVarchar;
        sum += (sum.empty() ? "" : " + ") +
               (text ? "coalesce(sum(length(cast(" + c.name + " as blob))), 0)"
                     : "8 * count(" + c.name + ")");
    }
    std::vector<Value> row;
    if (r.db.sqlca.select_row("SELECT " + sum + " FROM vemo", {}, row) != 0)
        throw std::runtime_error(r.db.sqlca.sqlerrtext());
    return static_cast<double>(row[0].as_long());
}

// A retrieve of every record in a fresh DataWindow on a connection of its own, in a process of
// its own (tests/support/peak_memory.h): its peak memory beside the bytes of the rows' values.
void BM_RetrievePeakMemory(benchmark::State& state) {
    auto& r = records();
    const double data = data_bytes(r);
    long long peak = -1;
    for (auto _ : state) {
        peak = vemo9test::peak_memory_of([&] {
            rt::db::Transaction db;
            db.dbms = "SQLite";
            db.database = "vemo9.db";
            if (db.connect(r.db.folder()) != 0) return false;
            DataWindow dw(r.definition);
            dw.set_trans_object(db);
            return dw.retrieve() == kRows;
        });
        if (peak < 0) state.SkipWithError("peak memory not measured");
    }
    state.counters["data MB"] = data / 1e6;
    state.counters["peak MB"] = static_cast<double>(peak) / 1e6;
    state.counters["x data"] = static_cast<double>(peak) / data;
}

void BM_Sort(benchmark::State& state) {
    auto& r = records();
    DataWindow dw(r.definition);
    dw.set_trans_object(r.db.sqlca);
    dw.retrieve();
    bool flip = false;
    for (auto _ : state) {
        dw.set_sort(flip ? "item_3 A, item_4 D" : "item_9 D, item_121 A");
        dw.sort();
        flip = !flip;
    }
    rows_per_second(state, kRows);
}

void BM_Filter(benchmark::State& state) {
    auto& r = records();
    DataWindow dw(r.definition);
    dw.set_trans_object(r.db.sqlca);
    dw.retrieve();
    bool flip = false;
    for (auto _ : state) {
        dw.set_filter(flip ? "" : "item_149 > 500 and pos(item_3, '技术') > 0");
        dw.filter();
        flip = !flip;
    }
    rows_per_second(state, kRows);
}

void BM_Find(benchmark::State& state) {
    auto& r = records();
    DataWindow dw(r.definition);
    dw.set_trans_object(r.db.sqlca);
    dw.retrieve();
    for (auto _ : state) {
        // The last record, found by its key after a scan of every row.
        if (dw.find("item_4 = '2005100000' and item_dqdm = '129'", 1, dw.row_count()) != kRows)
            state.SkipWithError("not found");
    }
    rows_per_second(state, kRows);
}

void BM_PlainUpdate(benchmark::State& state) {
    auto& r = records();
    std::vector<std::pair<Value, Value>> keys;
    auto cur = r.db.sqlca.declare("SELECT item_4, item_dqdm FROM vemo");
    cur.open();
    std::vector<Value> row;
    while (cur.fetch(row) == 0)
        keys.emplace_back(row[0], row[1]);
    cur.close();
    auto st =
        r.db.sqlca.prepare("UPDATE vemo SET item_126 = ?1 WHERE item_4 = ?2 AND item_dqdm = ?3");
    int round = 0;
    for (auto _ : state) {
        ++round;
        rt::db::Scope scope(r.db.sqlca);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Value text("课题来源" + std::to_string(round) + "-" + std::to_string(i));
            if (st.execute({text, keys[i].first, keys[i].second}) != 0)
                state.SkipWithError("update failed");
        }
        scope.commit();
    }
    rows_per_second(state, kRows);
}

void BM_SetItemThenUpdate(benchmark::State& state) {
    auto& r = records();
    DataWindow dw(r.definition);
    dw.set_trans_object(r.db.sqlca);
    dw.retrieve();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (long i = 1; i <= dw.row_count(); ++i)
            dw.set_item(i, "item_126",
                        Value("来源" + std::to_string(round) + "-" + std::to_string(i)));
        if (dw.update() != 1) state.SkipWithError("update failed");
    }
    rows_per_second(state, kRows);
}

void BM_SaveAsText(benchmark::State& state) {
    auto& r = records();
    DataWindow dw(r.definition);
    dw.set_trans_object(r.db.sqlca);
    dw.retrieve();
    for (auto _ : state) {
        if (dw.save_as(r.db.folder() / "vemo.TXT", SaveType::Text, false) != 1)
            state.SkipWithError(dw.file_error().c_str());
    }
    rows_per_second(state, kRows);
}

void BM_ImportFile(benchmark::State& state) {
    auto& r = records();
    std::filesystem::path file = r.db.folder() / "vemo.TXT";
    if (!std::filesystem::exists(file)) {
        DataWindow dw(r.definition);
        dw.set_trans_object(r.db.sqlca);
        dw.retrieve();
        dw.save_as(file, SaveType::Text, false);
    }
    for (auto _ : state) {
        DataWindow dw(r.definition);
        if (dw.import_file(file) != kRows) state.SkipWithError(dw.file_error().c_str());
    }
    rows_per_second(state, kRows);
}

}  // namespace

BENCHMARK(BM_RawSelect)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainSelect)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainSelectKeepingRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CursorFetch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Retrieve)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RetrievePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_Find)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PlainUpdate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SetItemThenUpdate)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveAsText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
