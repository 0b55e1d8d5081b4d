// A record package of 10,000 records (three persons, one co-operating unit, five committee
// members and one patent each) and 2,000 units with five experts each, half of them named by the
// records: gathered, written and staged by the codec, against the floor of the same rows read by
// plain selects, written by the exchange writer and packed; then the package read and loaded.
// The whole export run (package, log rows and marks in one transaction) stands beside the same
// floor; the list of 50,000 records not yet exported, retrieved with its progress text, beside a
// plain cursor over the same rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/db/scope.h"
#include "runtime/dw/registry.h"
#include "tests/support/records.h"
#include "tests/vemo9/export/package_db.h"
#include "vemo9/export/export_run.h"
#include "vemo9/export/record_package.h"

namespace {

using namespace vemo9::record_package;
using rt::Value;

constexpr int record_count = 10000;
constexpr int unit_count = 2000;

std::string key(long i) {
    return "2024" + std::to_string(100000 + i);
}

std::string unit_name(long u) {
    return "科技成果完成单位" + std::to_string(u);
}

struct Data {
    packagetest::PackageDb db;
    std::vector<Key> keys;

    Data() {
        rt::db::Scope scope(db.sqlca);
        const std::string text = vemo9test::repeated(vemo9test::research_sentence, 20);
        vemo9test::store_rows(
            db.sqlca,
            {.count = record_count,
             .insert = "INSERT INTO vemo (item_4, item_dqdm, item_1, item_3, item_9, item_13, "
                       "item_13_1, item_13_2, item_121, item_14, item_37, item_39, item_41, "
                       "item_151, item_152, item_45, item_sjdc, item_cglb) "
                       "VALUES (?, '110', '1', ?, ?, ?, ?, ?, '2024-03-05', '关键词；技术', "
                       "'北京市海淀区中关村大街1号', '010-12345678', '联系人', 12.50, -3.50, 7, "
                       "'0', '1')",
             .values = [&](long i) {
                 return rt::db::Params{key(i),
                                       "科技成果名称" + std::to_string(i),
                                       unit_name(i % (unit_count / 2)),
                                       text,
                                       text,
                                       text};
             }});
        auto child = [&](const char* table, const char* columns, const char* values, int per) {
            vemo9test::store_rows(db.sqlca, vemo9test::rows_on_records(table, columns, values,
                                                                       record_count, per, key));
        };
        child("cgwcr", "item_187, item_180, item_185, item_186",
              "'完成人', '北京大学', '主持研究工作，提出总体技术方案'", 3);
        child("cgwcdw", "item_176, item_170, item_171", "'合作单位', '北京市'", 1);
        child("jdwyhmd", "item_190, item_191, item_192, item_195, item_198",
              "'委员', '专家姓名', '中国科学院', '1'", 5);
        child("zlqk", "item_no, patent_no, patent_name", "'ZL200510000001.X', '一种方法'", 1);
        vemo9test::store_rows(db.sqlca,
                              {.count = unit_count,
                               .insert = "INSERT INTO unit (unitcode, item_9, item_37, "
                                         "unitintroduce, unitlevel) VALUES (?, ?, '北京市', ?, "
                                         "'1')",
                               .values = [&](long u) {
                                   return rt::db::Params{"110" + std::to_string(1000 + u) + "000",
                                                         unit_name(u), text};
                               }});
        vemo9test::store_rows(
            db.sqlca,
            {.count = unit_count * 5,
             .insert = "INSERT INTO unitexpert (unitcode, item_187, item_180, "
                       "item_186) VALUES (?, ?, '专家', '学科带头人')",
             .values = [](long n) {
                 return rt::db::Params{"110" + std::to_string(1000 + n / 5) + "000", n % 5 + 1};
             }});
        if (scope.commit() != 0) throw std::runtime_error(db.sqlca.sqlerrtext());
        for (int i = 0; i < record_count; ++i)
            keys.push_back({key(i), "110"});
    }
};

Data& data() {
    static Data d;
    return d;
}

const Names& names() {
    static Names n = names_for(Sender::Organisation, "110", Spelling::Written);
    return n;
}

void BM_CodecGatherWriteStage(benchmark::State& state) {
    Data& d = data();
    rt::sys::TempDir out;
    for (auto _ : state) {
        Gathered g = gather(d.db.sqlca, d.keys);
        StagedPackage staged = stage(names(), g.contents, out.path(), d.db.protect);
        if (!g.ok() || !staged.ok()) state.SkipWithError("the codec failed");
    }
}
BENCHMARK(BM_CodecGatherWriteStage)->Unit(benchmark::kMillisecond);

// The floor: the same rows by plain selects, written by the exchange writer and packed.
std::vector<rt::dw::exchange::Row> select_rows(rt::db::Transaction& sqlca, const std::string& sql) {
    rt::db::Statement st = sqlca.prepare(sql);
    st.open();
    std::vector<rt::dw::exchange::Row> rows;
    rt::dw::exchange::Row row;
    while (st.fetch(row) == 0)
        rows.push_back(std::move(row));
    return rows;
}

std::string columns_of(Member m) {
    std::string list;
    for (const auto& c : rt::dw::find_definition(writer_layout(m))->columns)
        list += (list.empty() ? "" : ", ") + c.name;
    return list;
}

void BM_FloorSelectWritePack(benchmark::State& state) {
    Data& d = data();
    rt::sys::TempDir out;
    const std::string named_units =
        "SELECT unitcode FROM unit WHERE item_9 IN (SELECT item_9 FROM vemo)";
    const std::array<std::string, member_count> selects = {
        "SELECT " + columns_of(Member::Records) + " FROM vemo ORDER BY item_4",
        "SELECT " + columns_of(Member::CoUnits) + " FROM cgwcdw ORDER BY item_4, item_176",
        "SELECT " + columns_of(Member::Persons) + " FROM cgwcr ORDER BY item_4, item_187",
        "SELECT " + columns_of(Member::Committee) + " FROM jdwyhmd ORDER BY item_4, item_190",
        "SELECT " + columns_of(Member::Patents) + " FROM zlqk ORDER BY item_4, item_no",
        "SELECT " + columns_of(Member::Units) +
            " FROM unit WHERE item_9 IN (SELECT item_9 FROM vemo) ORDER BY unitcode",
        "SELECT " + columns_of(Member::Experts) + " FROM unitexpert WHERE unitcode IN (" +
            named_units + ") ORDER BY unitcode, item_187",
    };
    for (auto _ : state) {
        std::vector<rt::archive::PackItem> items;
        for (Member m : members) {
            auto rows = select_rows(d.db.sqlca, selects[index(m)]);
            auto columns = rt::dw::exchange_columns(*rt::dw::find_definition(writer_layout(m)));
            auto file = out.path() / names().member(m);
            if (!rt::dw::exchange::write_file(file, columns, rt::dw::exchange::RowSource::of(rows))
                     .ok) {
                state.SkipWithError("the floor's write failed");
            }
            items.push_back({names().member(m), file});
        }
        if (!rt::archive::pack_zip(out.path() / names().archive, items).ok())
            state.SkipWithError("the floor's pack failed");
    }
}
BENCHMARK(BM_FloorSelectWritePack)->Unit(benchmark::kMillisecond);

// The whole run: the package of the 10,000 records, their log rows and their marks.
void BM_ExportRun(benchmark::State& state) {
    Data& d = data();
    rt::sys::TempDir out;
    std::vector<vemo9::export_run::Chosen> chosen;
    for (const auto& k : d.keys)
        chosen.push_back({k, Value("科技成果名称"), Value("京科成")});
    std::string last_text;
    auto progress = [&last_text](const std::string& text, bool paint) {
        if (paint) last_text = text;
    };
    for (auto _ : state) {
        std::string error = vemo9::export_run::export_package(d.db.sqlca, names(), chosen,
                                                              {1, "2026", {2026, 3, 5}}, out.path(),
                                                              d.db.protect, progress);
        if (!error.empty()) state.SkipWithError(error.c_str());
        state.PauseTiming();
        d.db.exec("DELETE FROM dcqkk");
        d.db.exec("UPDATE vemo SET item_sjdc = '0'");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportRun)->Unit(benchmark::kMillisecond);

constexpr int list_count = 50000;

packagetest::PackageDb& list_db() {
    static packagetest::PackageDb db;
    static bool filled = [] {
        rt::db::Scope scope(db.sqlca);
        vemo9test::store_rows(
            db.sqlca, {.count = list_count,
                       .insert = "INSERT INTO vemo (item_4, item_dqdm, item_1, item_3, item_9, "
                                 "item_120, item_121, item_8, item_128, item_sjdc) VALUES (?, "
                                 "'110', ?, ?, '科技成果完成单位', '京科成2024', '2024-03-05', "
                                 "'2021.01-2024.12', '北京市科学技术委员会', '0')",
                       .values = [](long i) {
                           return rt::db::Params{key(i), i % 10 ? "1" : "2",
                                                 "科技成果名称" + std::to_string(i)};
                       }});
        return scope.commit() == 0;
    }();
    if (!filled) throw std::runtime_error(db.sqlca.sqlerrtext());
    return db;
}

// "全部": the list's retrieval with its progress text at the first row and every 100th.
void BM_ListAllWithProgress(benchmark::State& state) {
    auto& db = list_db();
    std::string st_7;
    for (auto _ : state) {
        rt::dw::DataWindow list("d_o_vemo");
        list.set_trans_object(db.sqlca);
        list.events.retrieverow = [&st_7](long row) {
            if (row == 1 || row % 100 == 0) st_7 = "正在工作: " + std::to_string(row);
            return 0;
        };
        if (list.retrieve() != list_count) state.SkipWithError("the list was not read");
        for (long row = 1; row <= list.row_count(); ++row)
            list.set_item(row, "item_sjdc", "1");
    }
}
BENCHMARK(BM_ListAllWithProgress)->Unit(benchmark::kMillisecond);

// The floor: a plain cursor over the same rows and columns.
void BM_ListFloorCursor(benchmark::State& state) {
    auto& db = list_db();
    const std::string columns = columns_of(Member::Records);
    for (auto _ : state) {
        auto rows = select_rows(db.sqlca, "SELECT " + columns + " FROM vemo WHERE item_sjdc = '0'");
        if (rows.size() != list_count) state.SkipWithError("the floor read too few");
    }
}
BENCHMARK(BM_ListFloorCursor)->Unit(benchmark::kMillisecond);

void BM_CodecOpenAndLoad(benchmark::State& state) {
    Data& d = data();
    rt::sys::TempDir out;
    Gathered g = gather(d.db.sqlca, d.keys);
    StagedPackage staged = stage(names(), g.contents, out.path(), d.db.protect);
    if (!staged.ok() || !staged.commit().ok()) {
        state.SkipWithError("no package");
        return;
    }
    for (auto _ : state) {
        OpenedPackage opened = open_package(out.path() / names().archive);
        long rows = 0;
        for (Member m : members) {
            rt::dw::DataWindow reader(reader_layout(m));
            rows += opened.load(m, reader).code;
        }
        if (!opened.ok() || rows < record_count) state.SkipWithError("reading failed");
    }
}
BENCHMARK(BM_CodecOpenAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace
