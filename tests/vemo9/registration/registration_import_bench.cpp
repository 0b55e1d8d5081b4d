// The import of a registration package whose register holds 30,000 units (near the 32,767 that
// unit_no can number), pressed through the window: unpacked, loaded, checked by the
// registration rules and stored, with its peak memory beside the size of the two members; and
// beside it the floor, the same rows already split, stored through the sqlite3 C API by one
// prepared statement per table in one transaction.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/base/gbk.h"
#include "tests/support/bench_directory.h"
#include "tests/support/floor_db.h"
#include "tests/support/peak_memory.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using Row = std::vector<std::string>;
constexpr int kUnits = 30000;

// Three characters of digits and capitals for unit n.
std::string code(int n) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string c(3, '0');
    for (int i = 2; i >= 0; --i, n /= 36)
        c[static_cast<std::size_t>(i)] = digits[n % 36];
    return c;
}

struct Package {
    Scratch scratch;
    fs::path dir = scratch / "app";
    fs::path zip = scratch / "in" / "jgb.zip";
    Row own = {"ZZZ",
               "某某省科学技术厅成果管理处",
               "某某市某某路 1 号",
               "100081",
               "110",
               "01",
               "1",
               "010-12345678",
               "王某",
               "cg@example.cn"};
    std::vector<Row> units;
    std::uintmax_t member_bytes = 0;

    Package() {
        vemo9test::lay_out_for_bench(dir);
        for (int i = 1; i <= kUnits; ++i)
            units.push_back({code(i), "某某市第" + std::to_string(i) + "科学技术研究所",
                             "某某市某某区某某路 " + std::to_string(i) + " 号", "100081", "李某",
                             "unit" + std::to_string(i) + "@example.cn", "010-8765" + code(i), "0",
                             std::to_string(i)});
        fs::create_directories(scratch / "m");
        std::vector<rt::archive::PackItem> items;
        auto add = [&](const char* name, const std::vector<Row>& rows) {
            fs::path file = scratch / "m" / name;
            std::ofstream out(file, std::ios::binary);
            for (const Row& r : rows) {
                std::string line;
                for (std::size_t c = 0; c < r.size(); ++c)
                    line += (c ? "\t" : "") + r[c];
                out << rt::gbk::encode(line + "\r\n");
            }
            out.close();
            member_bytes += fs::file_size(file);
            items.push_back({name, file});
        };
        add("gljg.TXT", {own});
        add("xsjg.TXT", units);
        fs::create_directories(zip.parent_path());
        if (!rt::archive::pack_zip(zip, items).ok()) std::abort();
    }
};

Package& package() {
    static Package p;
    return p;
}

void ImportThroughTheWindow(benchmark::State& state) {
    Package& p = package();
    vemo9test::PeakMemory peak;
    vemo9test::BenchRun run(p.dir);
    run.d.expect_window("w_jgmdr", [&](rt::ui::Window&) {
        auto w = run.d.at("w_jgmdr");
        for (auto _ : state) {
            run.d.expect_open_file(p.zip.string());
            w.click("cb_1");
            run.d.expect_box({"系统提示信息", "导入信息将覆盖系统原有机构信息，继续吗？",
                              rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 1, 2});
            run.d.expect_box({"提示信息", "数据导入成功!!", rt::ui::Icon::Exclamation});
            w.click("cb_dr");
        }
        w.click("cb_2");
    });
    run.s.open("w_jgmdr");
    state.counters["members_MiB"] = static_cast<double>(p.member_bytes) / (1 << 20);
    state.counters["peak_MiB"] = peak.mib();
    state.counters["peak_per_member"] = peak.bytes() / static_cast<double>(p.member_bytes);
}
BENCHMARK(ImportThroughTheWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the rows in memory, both tables emptied and filled in one transaction.
void FloorPreparedInsertsThroughSqlite(benchmark::State& state) {
    Package& p = package();
    vemo9test::FloorDb floor(p.dir / "vemo9.db");
    for (auto _ : state) {
        floor.exec("BEGIN; DELETE FROM userid; DELETE FROM userlist");
        floor.insert(
            "INSERT INTO userid (unit_code, unit_name, unit_addr, unit_zip, unit_city, "
            "unit_bw, unit_level, unit_tel, unit_checker, unit_email) VALUES (?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?)",
            {p.own});
        floor.insert(
            "INSERT INTO userlist (unit_code, unit_name, unit_addr, unit_zip, "
            "unit_checker, unit_email, unit_tel, unit_lrbz, unit_no) VALUES (?, ?, ?, "
            "?, ?, ?, ?, ?, ?)",
            p.units);
        floor.exec("COMMIT");
    }
    if (!floor.failure().empty()) state.SkipWithError(floor.failure().c_str());
}
BENCHMARK(FloorPreparedInsertsThroughSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
