// Packing and unpacking a record package of realistic size: seven GBK text members, the largest
// tens of megabytes (tens of thousands of records).
#include <benchmark/benchmark.h>

#include <fstream>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "runtime/sys/temp_dir.h"

namespace {

struct Package {
    rt::sys::TempDir dir;
    std::vector<rt::archive::PackItem> items;
    std::vector<std::string> names;
    std::size_t bytes = 0;

    explicit Package(std::size_t records) {
        const char* members[] = {"cgsb035.TXT", "cgwcdw.TXT", "cgwcr.TXT", "jdwyhmd.TXT",
                                 "zlqk.TXT",    "unit.TXT",   "expert.TXT"};
        for (std::size_t m = 0; m < 7; ++m) {
            std::string text;
            std::size_t lines = m == 0 ? records : records * 3;
            for (std::size_t i = 0; i < lines; ++i) {
                text += "035" + std::to_string(200000 + i) +
                        "\t\xBF\xC6\xBC\xBC\xB3\xC9\xB9\xFB\xC3\xFB\xB3\xC6" +
                        std::to_string(i * 7) + "\t2005-01-01\t12.50\t\xB5\xA5\xCE\xBB\t" +
                        std::string(m == 0 ? 600 : 60, 'x') + "\r\n";
            }
            auto path = dir.path() / members[m];
            std::ofstream(path, std::ios::binary) << text;
            items.push_back({members[m], path});
            names.push_back(members[m]);
            bytes += text.size();
        }
    }
};

void BM_PackAndUnpack(benchmark::State& state) {
    Package p(static_cast<std::size_t>(state.range(0)));
    auto zip = p.dir.path() / "cgsb035.zip";
    for (auto _ : state) {
        auto packed = rt::archive::pack_zip(zip, p.items);
        auto got = rt::archive::unpack(zip, p.names);
        if (!packed.ok() || !got.ok() || got.found().size() != 7) state.SkipWithError("failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(p.bytes));
}
BENCHMARK(BM_PackAndUnpack)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
