// Writing and reading 100,000 rows of record-like content in the exchange format: 137 columns
// of codes, Chinese names, dates, decimals and some long texts with line breaks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/dw/exchange/import.h"
#include "runtime/dw/exchange/reader.h"
#include "runtime/dw/exchange/writer.h"
#include "tests/support/scratch.h"

namespace ex = rt::dw::exchange;
using ex::Column;
using rt::Value;

namespace {

constexpr std::size_t row_count = 100000;

// The column mix of a record: mostly short coded texts, some names and addresses, six long
// texts, 27 amounts, a count and a date.
std::vector<Column> make_columns() {
    std::vector<Column> cols;
    auto name = [&] { return "c" + std::to_string(cols.size() + 1); };
    for (int i = 0; i < 137; ++i) {
        if (i % 5 == 4 && cols.size() < 137 && i < 135)
            cols.push_back(Column::decimal(name(), 12, i % 3 ? 2 : 0));
        else if (i == 5)
            cols.push_back(Column::date(name()));
        else if (i == 44)
            cols.push_back(Column::integer(name()));
        else if (i == 11 || i == 12 || i == 13 || i == 14 || i == 50 || i == 67)
            cols.push_back(Column::text(name()));
        else if (i % 7 == 0)
            cols.push_back(Column::text(name(), 140));
        else
            cols.push_back(Column::text(name(), i % 3 ? 10 : 3));
    }
    return cols;
}

struct Random {
    std::uint64_t s = 88172645463325252ull;
    std::uint64_t next() {
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        return s;
    }
    std::size_t below(std::size_t n) { return next() % n; }
};

const char* const words[] = {"科技", "成果", "研究", "开发", "应用",   "系统", "材料",
                             "工程", "技术", "中心", "大学", "研究所", "省",   "有限公司"};

std::string chinese(Random& rnd, std::size_t n_words) {
    std::string s;
    for (std::size_t i = 0; i < n_words; ++i)
        s += words[rnd.below(std::size(words))];
    return s;
}

Value make_value(const Column& c, Random& rnd) {
    switch (c.kind) {
        case ex::Kind::Decimal:
            if (rnd.below(4) == 0) return Value::null(rt::Type::Decimal);
            return rt::Decimal::from_parts(static_cast<std::int64_t>(rnd.below(10000000)), c.scale);
        case ex::Kind::Date:
            return rt::Date{2000 + static_cast<int>(rnd.below(20)),
                            1 + static_cast<int>(rnd.below(12)),
                            1 + static_cast<int>(rnd.below(28))};
        case ex::Kind::Long:
            return static_cast<std::int64_t>(rnd.below(100));
        default:
            break;
    }
    if (c.width == 0) {  // long texts: a paragraph or two, some left empty
        if (rnd.below(3) == 0) return Value::null(rt::Type::Text);
        return chinese(rnd, 40 + rnd.below(60)) + "\r\n" + chinese(rnd, 20 + rnd.below(40));
    }
    if (c.width == 140) return chinese(rnd, 3 + rnd.below(5));
    if (rnd.below(3) == 0) return Value::null(rt::Type::Text);
    return std::to_string(rnd.below(c.width == 3 ? 1000 : 100000000));
}

const std::vector<Column>& columns() {
    static const std::vector<Column> cols = make_columns();
    return cols;
}

const std::vector<ex::Row>& rows() {
    static const std::vector<ex::Row> data = [] {
        Random rnd;
        std::vector<ex::Row> out(row_count);
        for (auto& row : out)
            for (const auto& c : columns())
                row.push_back(make_value(c, rnd));
        return out;
    }();
    return data;
}

const std::string& bytes() {
    static const std::string b = ex::write(columns(), ex::RowSource::of(rows()));
    return b;
}

void BM_Write(benchmark::State& state) {
    bytes();  // the data is made before the timing
    const auto source = ex::RowSource::of(rows());
    // Piece by piece, as a file is written.
    for (auto _ : state) {
        std::size_t written = 0;
        ex::write(columns(), source, {}, [&](std::string_view piece) { written += piece.size(); });
        if (written != bytes().size()) state.SkipWithError("a piece went missing");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * row_count));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}

void BM_Read(benchmark::State& state) {
    bytes();
    for (auto _ : state) {
        auto back = ex::read(bytes(), columns(), "bench.txt");
        benchmark::DoNotOptimize(back);
        state.PauseTiming();  // freeing the rows is the holder's work, not the reader's
        back = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * row_count));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes().size()));
}

// The whole way through files: save, then read back row by row.
void BM_FileRoundTrip(benchmark::State& state) {
    Scratch dir;
    bytes();
    const auto source = ex::RowSource::of(rows());
    for (auto _ : state) {
        auto w = ex::write_file(dir / "vemo.TXT", columns(), source);
        if (!w.ok) state.SkipWithError(w.error.c_str());
        auto r = ex::import_file(dir / "vemo.TXT", columns(), [](const ex::Fields&) {});
        if (r.code != static_cast<long>(row_count)) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * row_count));
}

}  // namespace

BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FileRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(2);
