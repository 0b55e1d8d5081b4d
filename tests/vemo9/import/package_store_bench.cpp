// The import of a package of 10,000 records, each with three completing persons, one
// co-operating unit, five committee members and one patent: its load, and its store with the
// counter rebuild, pressed through the import window; beside the store its floor, the same rows
// inserted through prepared statements in one unit of work. The same package with 2,000 units
// of five experts each is stored again at a management organisation whose registry holds
// 2,000 units, a quarter of them of a package unit's name; its floor inserts the units and
// experts too. The same records with every column filled as in a complete record are loaded
// beside the floor of a load (the members unpacked, decoded from GBK and cut into fields) and
// stored beside their floor. Each load and store prints its peak memory beside the size of the
// package's record members.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "runtime/base/gbk.h"
#include "runtime/db/scope.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/registry.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/peak_memory.h"
#include "tests/support/records.h"
#include "tests/support/scratch.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kUnits = 2000;
constexpr int kExperts = 5;  // per unit
const char* const kTables[] = {"vemo",       "cgwcdw",     "cgwcr",        "jdwyhmd",
                               "zlqk",       "cgsanf",     "vemo_dmtj",    "unit",
                               "unitexpert", "unit_ready", "unitcode2max", "unitexpertmax"};
const char* const kUnitColumns[] = {
    "item_124_1", "unitintroduce", "advantage", "chiefexpertintro", "item_37",    "item_38",
    "item_39",    "item_40",       "item_41",   "item_41_2",        "item_61",    "item_64",
    "item_9",     "item_15",       "item_420",  "unitcode",         "unitlevel",  "endlevel",
    "item_62",    "item_163",      "item_60",   "item_41_3",        "upunitcode", "item_124_2",
    "item_15_1",  "studydirection"};

using Row = std::vector<std::string>;

// Chinese text of `bytes` GBK bytes.
std::string chinese(std::size_t bytes) {
    static const std::string words = "科技成果登记研究开发应用系统材料工程技术中心";
    std::string out;
    for (std::size_t i = 0; out.size() < bytes / 2 * 3; i = (i + 3) % words.size())
        out += words.substr(i, 3);
    return out;
}

// A value for every column of a complete record: codes and numbers as the form takes them,
// names and addresses at half their width, the summary of 600 characters and the other long
// texts of 200 (one of them over two lines).
std::string filled(const rt::dw::ColumnDef& c) {
    using K = rt::dw::ColumnType::Kind;
    const rt::dw::ColumnType& t = c.type;
    switch (t.kind) {
        case K::LongText:
            // Written in quotes, as the exporter writes a text with a line break.
            return c.name == "item_13_1" ? chinese(1200)
                                         : "\"" + chinese(200) + "\r\n" + chinese(200) + "\"";
        case K::Long:
            return "12";
        case K::Decimal:
            return t.scale ? "1234.56" : "12";
        case K::Date:
            return "2024-05-01";
        default:
            break;
    }
    if (t.width <= 3) return std::string(static_cast<std::size_t>(t.width), '1');
    if (t.width <= 20) return std::string(static_cast<std::size_t>(t.width) / 2, '7');
    return chinese(static_cast<std::size_t>(t.width) / 2);
}

struct Package {
    std::vector<std::string> vemo_columns;
    std::vector<Row> vemo, co_units, persons, members, patents;
    // Every fourth unit bears the name of a registered one.
    std::vector<Row> units, experts;

    // `complete`: every record column holds a value.
    explicit Package(bool complete = false) {
        auto layout = rt::dw::find_definition("d_i_vemo");
        for (const auto& c : layout->columns)
            vemo_columns.push_back(c.name);
        for (int i = 1; i <= kRecords; ++i) {
            std::string k = vemo9test::record_key("2024", i);
            Row r(vemo_columns.size());
            for (std::size_t c = 0; c < r.size(); ++c) {
                const std::string& name = vemo_columns[c];
                if (complete) r[c] = filled(layout->columns[c]);
                if (name == "item_4")
                    r[c] = k;
                else if (name == "item_dqdm")
                    r[c] = ".";
                else if (name == "item_3")
                    r[c] = "某项高效节能新型复合材料的研究与应用 " + k;
                else if (name == "item_9")
                    r[c] = "北京某某研究院第" + std::to_string(i % 7) + "研究所";
                else if (name == "item_cglb")
                    r[c] = std::to_string(1 + i % 3);
                else if (name == "item_161")
                    r[c] = "3;4;";
                else if (name == "item_124_1")
                    r[c] = "02";
                else if (name == "item_37")
                    r[c] = "北京市海淀区某某路" + std::to_string(i) + "号";
                else if (name == "item_38")
                    r[c] = "100081";
            }
            vemo.push_back(r);
            co_units.push_back({k, ".", "1", "合作单位甲", "", "", "", "", ""});
            for (int p = 1; p <= 3; ++p)
                persons.push_back({k, ".", std::to_string(p), "张三" + std::to_string(p), "1",
                                   "19700101", "1", "1", "某某研究院", "", ""});
            for (int m = 1; m <= 5; ++m)
                members.push_back({k, ".", std::to_string(m), "李四" + std::to_string(m), "", "",
                                   "", "", "", "", "", ""});
            patents.push_back({k, ".", "1", "ZL" + k, "一种复合材料", "2", "1"});
        }
        for (int i = 1; i <= kUnits; ++i) {
            std::string code = "777" + vemo9test::zero_padded(i, 4) + "000";
            Row u(std::size(kUnitColumns));
            u[4] = "北京市海淀区某某路" + std::to_string(i) + "号";
            u[12] = (i % 4 ? "某某新材料研究所" : "已登记的研究所") + std::to_string(i);
            u[15] = code;
            u[16] = "1";
            units.push_back(u);
            for (int e = 1; e <= kExperts; ++e)
                experts.push_back({code, std::to_string(e), "专家" + std::to_string(e), "1", "教授",
                                   "复合材料", "01"});
        }
    }
};

const Package& package() {
    static Package p;
    return p;
}

const Package& complete_package() {
    static Package p(true);
    return p;
}

std::string member_text(const std::vector<Row>& rows) {
    std::string all;
    for (const Row& r : rows) {
        std::string line;
        for (std::size_t i = 0; i < r.size(); ++i)
            line += (i ? "\t" : "") + r[i];
        all += rt::gbk::encode(line + "\r\n");
    }
    return all;
}

// The five record members of a package, written into `folder`; their bytes.
std::uintmax_t write_members(const Package& p, const std::filesystem::path& folder,
                             std::vector<rt::archive::PackItem>& items) {
    std::filesystem::create_directories(folder);
    std::uintmax_t bytes = 0;
    auto add = [&](const char* name, const std::vector<Row>& rows) {
        std::filesystem::path file = folder / name;
        std::ofstream(file, std::ios::binary) << member_text(rows);
        bytes += std::filesystem::file_size(file);
        items.push_back({name, file});
    };
    add("vemo.txt", p.vemo);
    add("cgwcdw.txt", p.co_units);
    add("cgwcr.txt", p.persons);
    add("jdwyhmd.txt", p.members);
    add("zlqk.txt", p.patents);
    return bytes;
}

struct Directory {
    Scratch scratch;
    std::filesystem::path dir = scratch / "app";
    std::filesystem::path zip = scratch / "pk" / "cgsbqy.zip";
    std::filesystem::path unit_zip = scratch / "pk-units" / "cgsbqy.zip";
    std::filesystem::path complete_zip = scratch / "pk-complete" / "cgsbqy.zip";
    std::uintmax_t member_bytes = 0, complete_member_bytes = 0;  // of the five record members

    Directory() {
        vemo9_vuzo::load();
        vemo9test::lay_out_for_bench(dir);
        const Package& p = package();
        std::filesystem::create_directories(unit_zip.parent_path());
        std::vector<rt::archive::PackItem> items;
        member_bytes = write_members(p, scratch / "pk" / "m", items);
        if (!rt::archive::pack_zip(zip, items).ok()) std::abort();
        auto add = [&](const char* name, const std::vector<Row>& rows) {
            std::filesystem::path file = scratch / "pk" / "m" / name;
            std::ofstream(file, std::ios::binary) << member_text(rows);
            items.push_back({name, file});
        };
        add("unit.txt", p.units);
        add("expert.txt", p.experts);
        if (!rt::archive::pack_zip(unit_zip, items).ok()) std::abort();
        std::vector<rt::archive::PackItem> complete;
        complete_member_bytes =
            write_members(complete_package(), scratch / "pk-complete" / "m", complete);
        if (!rt::archive::pack_zip(complete_zip, complete).ok()) std::abort();
    }
};

// The peak memory of a benchmark's work beside the size of the members it read.
void report_memory(benchmark::State& state, const vemo9test::PeakMemory& peak,
                   std::uintmax_t member_bytes) {
    state.counters["members_MiB"] = static_cast<double>(member_bytes) / (1 << 20);
    state.counters["peak_MiB"] = peak.mib();
    state.counters["peak_per_member"] = peak.bytes() / static_cast<double>(member_bytes);
}

Directory& directory() {
    static Directory d;
    return d;
}

void empty_tables(rt::db::Transaction& db) {
    for (const char* t : kTables)
        db.execute(std::string("DELETE FROM ") + t);
}

void fail(const std::string& m) {
    std::fprintf(stderr, "driver: %s\n", m.c_str());
    std::abort();
}

// A registry of 2,000 units of five experts each under the own code 345.
void register_units(rt::db::Transaction& db) {
    if (db.execute("INSERT OR REPLACE INTO userid (unit_code, unit_name, unit_level) VALUES "
                   "('345', '某某科技管理机构', '1')") != 0 ||
        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                   "?1) INSERT INTO unit (unitcode, item_9, unitlevel, item_37) SELECT '345' || "
                   "substr('0000' || i, -4) || '000', '已登记的研究所' || i, '1', '某某路' || i "
                   "FROM n",
                   {kUnits}) != 0 ||
        db.execute("INSERT INTO unitexpert (unitcode, item_187, item_180) SELECT unitcode, e, "
                   "'专家' || e FROM unit, (SELECT 1 AS e UNION ALL SELECT 2 UNION ALL SELECT 3 "
                   "UNION ALL SELECT 4 UNION ALL SELECT 5)") != 0)
        std::abort();
}

// Runs `work` on the import window of a completing unit's installation, or of a management
// organisation's (`gs_usertype` "1").
template <class Work>
void in_import_window(Work work, const char* usertype = "2") {
    rt::ui::TestDriver d{fail};
    rt::ui::Session s{d};
    vemo9::Application app{s, directory().dir};
    vemo9test::connect_for_bench(app.sqlca, directory().dir);
    app.sqlca.autocommit = true;
    app.gs_usertype = usertype;
    d.expect_window("w_sjdr_copy", [&](rt::ui::Window& window) {
        work(d, app, static_cast<vemo9::w_sjdr_copy&>(window));
        window.close();
    });
    s.open("w_sjdr_copy");
}

void load(rt::ui::TestDriver& d, vemo9::w_sjdr_copy& w, bool with_units = false,
          const std::filesystem::path* zip = nullptr) {
    w.cb_1.enabled(true);
    if (!zip) zip = with_units ? &directory().unit_zip : &directory().zip;
    d.expect_open_file(zip->string());
    d.at("w_sjdr_copy").click("cb_1");
    // A management organisation takes the package's records under its own code.
    if (with_units)
        d.expect_window("w_jgxz", [&](rt::ui::Window&) { d.at("w_jgxz").click("cb_1"); });
    d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", rt::ui::Icon::Exclamation});
    d.at("w_sjdr_copy").click("cb_dr");
    if (w.dw_1.row_count() != kRecords) std::abort();
    if (with_units && (w.dw_unit.row_count() != kUnits || w.st_wcdw.text() != "345")) std::abort();
}

void LoadPackage(benchmark::State& state) {
    directory();
    vemo9test::PeakMemory peak;
    in_import_window([&](rt::ui::TestDriver& d, vemo9::Application&, vemo9::w_sjdr_copy& w) {
        for (auto _ : state)
            load(d, w);
    });
    report_memory(state, peak, directory().member_bytes);
}
BENCHMARK(LoadPackage)->Unit(benchmark::kMillisecond)->Iterations(3);

void LoadCompleteRecords(benchmark::State& state) {
    directory();
    vemo9test::PeakMemory peak;
    in_import_window([&](rt::ui::TestDriver& d, vemo9::Application&, vemo9::w_sjdr_copy& w) {
        for (auto _ : state)
            load(d, w, false, &directory().complete_zip);
    });
    report_memory(state, peak, directory().complete_member_bytes);
}
BENCHMARK(LoadCompleteRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of a load: the members unpacked, each read whole, decoded from GBK and cut into its
// fields, nothing kept.
void FloorUnpackDecodeSplit(benchmark::State& state) {
    const std::vector<std::string> names = {"vemo.txt", "cgwcdw.txt", "cgwcr.txt", "jdwyhmd.txt",
                                            "zlqk.txt"};
    std::size_t fields = 0;
    for (auto _ : state) {
        rt::archive::Unpacked got = rt::archive::unpack(directory().complete_zip, names);
        for (const std::string& name : names) {
            std::ifstream in(*got.file(name), std::ios::binary);
            const std::string utf8 =
                rt::gbk::decode(std::string((std::istreambuf_iterator<char>(in)), {}));
            fields += static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\t'));
        }
    }
    benchmark::DoNotOptimize(fields);
}
BENCHMARK(FloorUnpackDecodeSplit)->Unit(benchmark::kMillisecond)->Iterations(3);

// Stores the package of `zip` after each load; the peak memory is that of the whole import,
// loads and stores.
void store_package(benchmark::State& state, const std::filesystem::path& zip,
                   std::uintmax_t member_bytes) {
    directory();
    vemo9test::PeakMemory peak;
    in_import_window([&](rt::ui::TestDriver& d, vemo9::Application& app, vemo9::w_sjdr_copy& w) {
        for (auto _ : state) {
            state.PauseTiming();
            empty_tables(app.sqlca);
            load(d, w, false, &zip);
            w.cb_save.enabled(true);
            state.ResumeTiming();
            d.at("w_sjdr_copy").click("cb_save");
            if (w.cb_save.enabled()) std::abort();
        }
        if (app.sqlca.execute("SELECT 1") != 0) std::abort();
    });
    report_memory(state, peak, member_bytes);
}

void StorePackage(benchmark::State& state) {
    store_package(state, directory().zip, directory().member_bytes);
}
BENCHMARK(StorePackage)->Unit(benchmark::kMillisecond)->Iterations(3);

void StoreCompleteRecords(benchmark::State& state) {
    store_package(state, directory().complete_zip, directory().complete_member_bytes);
}
BENCHMARK(StoreCompleteRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

void StorePackageWithUnits(benchmark::State& state) {
    in_import_window(
        [&](rt::ui::TestDriver& d, vemo9::Application& app, vemo9::w_sjdr_copy& w) {
            for (auto _ : state) {
                state.PauseTiming();
                empty_tables(app.sqlca);
                register_units(app.sqlca);
                load(d, w, true);
                w.cb_save.enabled(true);
                state.ResumeTiming();
                d.at("w_sjdr_copy").click("cb_save");
                if (w.cb_save.enabled()) std::abort();
            }
            std::int64_t units = 0;
            app.sqlca.select_into("SELECT count(*) FROM unit", {}, units);
            if (units != 2 * kUnits - kUnits / 4) std::abort();
        },
        "1");
}
BENCHMARK(StorePackageWithUnits)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows through prepared statements in one unit of work; `with_units`: the units and
// experts too, beside the registry.
void floor_store(benchmark::State& state, bool with_units, const Package& p = package()) {
    rt::db::Transaction db;
    vemo9test::connect_for_bench(db, directory().dir);
    auto insert = [&](const std::string& table, const std::vector<std::string>& columns) {
        std::string names, marks;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            names += (i ? ", " : "") + columns[i];
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        return db.prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
    };
    // The column that holds a whole number (a child row's serial), -1 when none.
    auto run = [&](rt::db::Statement& st, const std::vector<Row>& rows, std::size_t serial) {
        for (const Row& r : rows) {
            rt::db::Params params;
            for (std::size_t i = 0; i < r.size(); ++i)
                params.push_back(r[i].empty()  ? rt::Value()
                                 : i == serial ? rt::Value(std::int64_t{std::stoll(r[i])})
                                               : rt::Value(r[i]));
            if (st.execute(params) != 0) std::abort();
        }
    };
    const std::size_t none = std::size_t(-1);
    for (auto _ : state) {
        state.PauseTiming();
        empty_tables(db);
        if (with_units) register_units(db);
        state.ResumeTiming();
        rt::db::Scope tx(db);
        auto vemo = insert("vemo", p.vemo_columns);
        auto co = insert("cgwcdw", {"item_4", "item_dqdm", "item_176", "item_170", "item_171",
                                    "item_172", "item_173", "item_174", "item_175"});
        auto persons =
            insert("cgwcr", {"item_4", "item_dqdm", "item_187", "item_180", "item_181", "item_182",
                             "item_183", "item_184", "item_185", "item_186", "item_188"});
        auto members = insert(
            "jdwyhmd", {"item_4", "item_dqdm", "item_190", "item_191", "item_192", "item_193",
                        "item_194", "item_195", "item_196", "item_197", "item_198", "item_199"});
        auto patents = insert("zlqk", {"item_4", "item_dqdm", "item_no", "patent_no", "patent_name",
                                       "patent_st", "patent_ty"});
        run(vemo, p.vemo, none);
        run(co, p.co_units, 2);
        run(persons, p.persons, 2);
        run(members, p.members, 2);
        run(patents, p.patents, 2);
        if (with_units) {
            auto units = insert("unit", {std::begin(kUnitColumns), std::end(kUnitColumns)});
            auto experts = insert("unitexpert", {"unitcode", "item_187", "item_180", "item_181",
                                                 "item_182", "item_186", "item_124_1"});
            run(units, p.units, none);
            run(experts, p.experts, 1);
        }
        if (tx.commit() != 0) std::abort();
    }
}

void FloorStorePackage(benchmark::State& state) {
    floor_store(state, false);
}
BENCHMARK(FloorStorePackage)->Unit(benchmark::kMillisecond)->Iterations(3);

void FloorStoreCompleteRecords(benchmark::State& state) {
    floor_store(state, false, complete_package());
}
BENCHMARK(FloorStoreCompleteRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

void FloorStorePackageWithUnits(benchmark::State& state) {
    floor_store(state, true);
}
BENCHMARK(FloorStorePackageWithUnits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
