// Writing a full worksheet of register-like rows: what a user waits for after "生成EXCEL表" or a
// save-as of a large list.
#include <benchmark/benchmark.h>

#include "runtime/dw/saveas/excel.h"
#include "runtime/sys/temp_dir.h"

namespace {

// Ten columns per row: the code and the title differ in each row, while the address repeats after
// 500 rows and the yes/no text has two values, so both new and repeated strings are written. One
// column is null throughout.
std::vector<std::vector<rt::Value>> register_rows(std::size_t n) {
    std::vector<std::vector<rt::Value>> rows;
    for (std::size_t i = 0; i < n; ++i) {
        auto k = static_cast<std::int64_t>(i);
        rows.push_back({rt::Value("035" + std::to_string(100000 + i)),
                        rt::Value("某某科技成果名称第" + std::to_string(i) + "号研究项目"),
                        rt::Value("北京市海淀区学院路" + std::to_string(i % 500) + "号"),
                        rt::Value(k), rt::Value(rt::Decimal::from_parts(k * 137 % 1000000, 2)),
                        rt::Value(*rt::Date::make(2005, 1 + static_cast<int>(i % 12), 1)),
                        rt::Value(i % 3 ? "是" : "否"), rt::Value(), rt::Value(k * 37),
                        rt::Value("张三" + std::to_string(i % 100))});
    }
    return rows;
}

void BM_WriteFullSheet(benchmark::State& state) {
    auto rows = register_rows(static_cast<std::size_t>(state.range(0)));
    rt::sys::TempDir dir;
    // Rows are built before the timed loop, so the time is that of write_excel alone; from the
    // second pass on it replaces the existing file.
    for (auto _ : state)
        rt::dw::saveas::write_excel(dir.path() / "list.xls", rows);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteFullSheet)->Arg(10000)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace
