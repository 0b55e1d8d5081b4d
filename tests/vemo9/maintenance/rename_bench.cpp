// The re-coding of a package of 10,000 records (three persons, one co-operating unit, five
// committee members and one patent each) and 2,000 units with five experts each, member files
// of the exported rows' size: the codec takes the members out and stages them under the new
// code's names, against the floor of the same members unpacked and packed by the archive layer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "runtime/base/gbk.h"
#include "tests/support/scratch.h"
#include "vemo9/export/record_package.h"

namespace {

namespace fs = std::filesystem;
namespace rp = vemo9::record_package;

struct Package {
    Scratch scratch;
    fs::path archive = scratch.mkdir("in") / "cgsb110.zip";
    rp::Names from = rp::names_for(rp::Sender::Organisation, "110", rp::Spelling::Read);
    rp::Names to = rp::names_for(rp::Sender::Organisation, "456", rp::Spelling::Read);

    Package() {
        const std::string text =
            rt::gbk::encode(std::string(20, 'x') + "本成果针对关键技术问题开展研究，");
        std::string summary;
        for (int i = 0; i < 20; ++i)
            summary += text;
        // Rows per record (units and experts: per 2,000 units) and the bytes of one row.
        const std::vector<std::pair<int, std::string>> shape = {
            {10000, "2024100000\t110\t" + summary + "\t" + summary + "\t" + summary + "\r\n"},
            {10000, rt::gbk::encode("2024100000\t110\t1\t合作单位\t北京市\r\n")},
            {30000, rt::gbk::encode("2024100000\t110\t1\t完成人\t北京大学\t主持研究工作\r\n")},
            {50000, rt::gbk::encode("2024100000\t110\t1\t委员\t专家姓名\t中国科学院\t1\r\n")},
            {10000, rt::gbk::encode("2024100000\t110\t1\tZL200510000001.X\t一种方法\r\n")},
            {2000, "1101000000\t" + summary + "\r\n"},
            {10000, rt::gbk::encode("1101000000\t1\t专家\t学科带头人\r\n")},
        };
        std::vector<rt::archive::PackItem> items;
        for (std::size_t m = 0; m < rp::member_count; ++m) {
            std::string bytes;
            for (int i = 0; i < shape[m].first; ++i)
                bytes += shape[m].second;
            items.push_back({from.members[m], scratch.write("members/" + from.members[m], bytes)});
        }
        if (!rt::archive::pack_zip(archive, items).ok()) throw std::runtime_error("pack");
    }
};

Package& package() {
    static Package p;
    return p;
}

void BM_RecodeThroughCodec(benchmark::State& state) {
    Package& p = package();
    fs::path out = p.scratch.mkdir("codec");
    rt::sys::ProtectedFiles none;
    for (auto _ : state) {
        rp::OpenedPackage opened = rp::open_package(p.archive, p.from);
        rp::StagedPackage staged = rp::restage(opened, p.to, out, none);
        if (!staged.ok() || !staged.commit().ok()) state.SkipWithError("re-coding failed");
    }
}
BENCHMARK(BM_RecodeThroughCodec)->Unit(benchmark::kMillisecond);

void BM_RecodeFloor(benchmark::State& state) {
    Package& p = package();
    fs::path out = p.scratch.mkdir("floor");
    for (auto _ : state) {
        auto got = rt::archive::unpack(
            p.archive, std::vector<std::string>(p.from.members.begin(), p.from.members.end()));
        std::vector<rt::archive::PackItem> items;
        for (std::size_t m = 0; m < rp::member_count; ++m)
            items.push_back({p.to.members[m], *got.file(p.from.members[m])});
        if (!rt::archive::pack_zip(out / p.to.archive, items).ok())
            state.SkipWithError("packing failed");
    }
}
BENCHMARK(BM_RecodeFloor)->Unit(benchmark::kMillisecond);

}  // namespace
