// A filter and a sort key over 100,000 generated rows: parse once, evaluate many times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "runtime/dw/expr/sort.h"
#include "tests/runtime/dw/expr/rows_fixture.h"

namespace expr_test {
namespace {

constexpr int row_total = 100000;

// Titles of achievements of realistic length, a third of them containing "成果"; amounts with
// two decimals from 0 to 200; one amount in fifty null.
const Rows& generated() {
    static const Rows rows = [] {
        Rows r;
        r.column("item_3", Kind::Text);
        r.column("item_149", Kind::Number);
        std::mt19937 random(42);
        const char* words[] = {"抗旱", "小麦", "新品种", "选育", "技术", "研究",
                               "应用", "推广", "成果",   "转化", "高产", "栽培"};
        for (int i = 0; i < row_total; ++i) {
            std::string title;
            int n = 4 + static_cast<int>(random() % 6);
            for (int w = 0; w < n; ++w)
                title += words[random() % (i % 3 == 0 ? 12 : 8)];
            Value amount;
            if (random() % 50 != 0) amount = Value(rt::Decimal::from_parts(random() % 20000, 2));
            r.add_row({{"item_3", Value(title)}, {"item_149", amount}});
        }
        return r;
    }();
    return rows;
}

void BM_Filter(benchmark::State& state) {
    const Rows& r = generated();
    auto filter = compile_condition("POS(item_3,\"成果\")>0 And item_149>100", r.schema);
    if (!filter) state.SkipWithError(filter.error().message().c_str());
    std::int64_t kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (std::int64_t row = 1; row <= row_total; ++row)
            kept += filter->test(r, row);
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * row_total);
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

// A two-key sort of every row: keys evaluated once per row, then a stable sort.
void BM_SortKey(benchmark::State& state) {
    const Rows& r = generated();
    auto keys = compile_sort("item_3 A, item_149 D", r.schema);
    if (!keys) state.SkipWithError(keys.error().message().c_str());
    std::vector<std::int64_t> rows(row_total);
    std::iota(rows.begin(), rows.end(), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(sort_rows(*keys, r, rows));
    state.SetItemsProcessed(state.iterations() * row_total);
}
BENCHMARK(BM_SortKey)->Unit(benchmark::kMillisecond);

// A computed field that builds text on every row.
void BM_ComputedText(benchmark::State& state) {
    const Rows& r = generated();
    auto e = compile("if(isnull(item_149), ' ', trim(item_3) + '：' + string(item_149))", r.schema);
    if (!e) state.SkipWithError(e.error().message().c_str());
    for (auto _ : state)
        for (std::int64_t row = 1; row <= row_total; ++row)
            benchmark::DoNotOptimize(e->eval(r, row));
    state.SetItemsProcessed(state.iterations() * row_total);
}
BENCHMARK(BM_ComputedText)->Unit(benchmark::kMillisecond);

void BM_Compile(benchmark::State& state) {
    const Rows& r = generated();
    for (auto _ : state)
        benchmark::DoNotOptimize(compile(
            "if(POS(item_3,\"成果\")>0 And item_149>100, rgb(192,192,192), 553648127)", r.schema));
}
BENCHMARK(BM_Compile);

}  // namespace
}  // namespace expr_test
