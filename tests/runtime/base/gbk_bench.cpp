// The GBK codec on record-like text: short fields of codes, names and titles mixing Chinese and
// ASCII, and one long text. Items are characters (encode, decode) or comparisons.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/base/gbk.h"

namespace gbk = rt::gbk;

namespace {

const char* const kWords[] = {"科技", "成果",     "研究", "开发", "应用", "系统",   "材料",
                              "工程", "技术",     "中心", "大学", "省",   "（甲）", "：",
                              "2005", "001-A",    " ",    "kg",   "No.",  "新型",   "装置",
                              "检测", "有限公司", "、",   "8.50", "ＡＢ", "·"};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
// character: "科技" is 6 bytes and counts as 2.
std::size_t char_count(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

// fields and encoded run in parallel: encoded[i] is the GBK form of fields[i].
struct Corpus {
    std::vector<std::string> fields;  // UTF-8, 2 to 20 words each
    std::vector<std::string> encoded;
    std::string long_text;  // the fields joined, about 1 MB
    std::string long_encoded;
    std::size_t chars = 0;  // in all fields together

    Corpus() {
        // The fixed seed gives the same text on every run. The generator's output is set by the
        // standard, and taking remainders avoids the distributions, whose results differ between
        // libraries.
        std::mt19937 rng(2005);
        for (int i = 0; i < 20000; ++i) {
            std::string f;
            // rng() % 19 is 0 to 18, so w starts between 2 and 20.
            for (int w = 2 + static_cast<int>(rng() % 19); w > 0; --w)
                f += kWords[rng() % std::size(kWords)];
            chars += char_count(f);
            encoded.push_back(gbk::encode(f));
            // The line ends are not included in chars, so the benchmarks on the long text report
            // bytes instead of characters.
            long_text += f + "\r\n";
            // Has to come last in the loop: after the move f no longer holds its text.
            fields.push_back(std::move(f));
        }
        long_encoded = gbk::encode(long_text);
    }
};

// Built on the first call and shared from then on. The benchmarks call it before their timed loop,
// so the construction is not measured.
const Corpus& corpus() {
    static const Corpus c;
    return c;
}

// Titles that share long prefixes, as neighbours in a sorted list do.
const std::vector<std::string>& titles() {
    static const std::vector<std::string> t = [] {
        std::mt19937 rng(42);
        const char* words[] = {"抗旱", "小麦", "新品种", "选育", "技术", "研究",
                               "应用", "推广", "成果",   "转化", "高产", "栽培"};
        std::vector<std::string> out;
        for (int i = 0; i < 20000; ++i) {
            std::string s;
            // Four to nine words. Two titles out of three draw from the first 8 words only, which
            // makes equal beginnings more frequent.
            for (int w = 4 + static_cast<int>(rng() % 6); w > 0; --w)
                s += words[rng() % (i % 3 == 0 ? 12 : 8)];
            out.push_back(std::move(s));
        }
        return out;
    }();
    return t;
}

void BM_EncodeFields(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state)
        for (const auto& f : c.fields)
            benchmark::DoNotOptimize(gbk::encode(f));
    // Counts characters over all iterations, so the rate is per character whatever the field
    // lengths are.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * c.chars));
}

void BM_DecodeFields(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state)
        for (const auto& f : c.encoded)
            benchmark::DoNotOptimize(gbk::decode(f));
    // Uses the same character count as encoding, so the two rates can be compared directly.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * c.chars));
}

void BM_EncodeLong(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state)
        benchmark::DoNotOptimize(gbk::encode(c.long_text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.long_text.size()));
}

void BM_DecodeLong(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state)
        benchmark::DoNotOptimize(gbk::decode(c.long_encoded));
    // These are GBK bytes, whereas BM_EncodeLong counts UTF-8 bytes. A common Chinese character
    // takes 2 in one and 3 in the other, so the two byte rates do not compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.long_encoded.size()));
}

// Each title against the next one, and against one far away.
void BM_CompareTitles(benchmark::State& state) {
    const auto& t = titles();
    for (auto _ : state)
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            benchmark::DoNotOptimize(gbk::compare(t[i], t[i + 1]));
            // The stride scatters the partners over the list: title 1 meets title 7919, title 2
            // meets 15838, and title 3 wraps round to 3757. Title 0 meets itself.
            benchmark::DoNotOptimize(gbk::compare(t[i], t[(i * 7919) % t.size()]));
        }
    // Two comparisons per step: 20000 titles give 2 * 19999 = 39998 items an iteration.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 2 * (t.size() - 1)));
}

// Neighbouring fields are drawn independently, so unlike the titles they seldom share a long
// beginning.
void BM_CompareFields(benchmark::State& state) {
    const auto& f = corpus().fields;
    for (auto _ : state)
        for (std::size_t i = 0; i + 1 < f.size(); ++i)
            benchmark::DoNotOptimize(gbk::compare(f[i], f[i + 1]));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (f.size() - 1)));
}

// Fields written one after another into one buffer, as a file writer does.
void BM_AppendEncodedFields(benchmark::State& state) {
    const Corpus& c = corpus();
    // Kept outside the loop: clear() leaves the capacity in place, so after the first iteration
    // the buffer no longer has to grow and mainly the encoding is timed.
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const auto& f : c.fields)
            gbk::append_encoded(out, f);
        // Hands the buffer's address to the benchmark library so that the writes into it are not
        // optimised away.
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * c.chars));
}

// The collation keys of the titles, and the comparisons of BM_CompareTitles made on them.
void BM_SortKeyTitles(benchmark::State& state) {
    const auto& t = titles();
    for (auto _ : state)
        for (const auto& s : t)
            benchmark::DoNotOptimize(gbk::sort_key(s));
    // An item here is one title turned into a key, neither a character nor a comparison.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}

void BM_CompareTitleKeys(benchmark::State& state) {
    // The keys are made before the timed loop, so only their comparison is measured;
    // BM_SortKeyTitles has the cost of making them.
    std::vector<std::string> keys;
    for (const auto& s : titles())
        keys.push_back(gbk::sort_key(s));
    for (auto _ : state)
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            // A plain bytewise string comparison, with no decoding of either side.
            benchmark::DoNotOptimize(keys[i].compare(keys[i + 1]));
            benchmark::DoNotOptimize(keys[i].compare(keys[(i * 7919) % keys.size()]));
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 2 * (keys.size() - 1)));
}

}  // namespace

// Times are shown in microseconds for all of them, so that the rows can be read against each
// other.
BENCHMARK(BM_EncodeFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareTitles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendEncodedFields)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortKeyTitles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareTitleKeys)->Unit(benchmark::kMicrosecond);
