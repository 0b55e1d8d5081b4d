// 20,000 marked rows of a query result (two persons, one co-operating unit, one committee
// member and one patent each; 1,000 units with three experts, half named by the records),
// held in a grid of the records' 137 columns: copied into the working grid and written as a
// record package and as the dBASE file set, each beside its floor, the same rows selected
// through rt::db and written by the exchange writer and packed, or written by the dBASE writer
// with vemodbf filled by one prepared insert.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

#include "runtime/archive/pack.h"
#include "runtime/db/scope.h"
#include "runtime/dw/registry.h"
#include "runtime/dw/saveas/dbase.h"
#include "runtime/sys/temp_dir.h"
#include "tests/support/records.h"
#include "vemo9/export/record_package.h"
#include "vemo9/query_export/dbase_files.h"
#include "vemo9/shell/schema_script.h"

namespace {

using namespace vemo9::record_package;
namespace fs = std::filesystem;

// Times the two exports and a floor for each over one shared database. The data is built once, on
// first use, and read into a result grid that stands for the user's query; the export benchmarks
// copy the marked rows from it, while the floors select straight from the tables. Both sides use
// the same layouts and names, so their times can be set side by side. Each benchmark writes into
// its own temporary folder, reused from one iteration to the next. A setup error throws, and a
// failed export is reported as skipped.
constexpr int record_count = 20000;
constexpr int unit_count = 1000;

// Adding 100000 keeps the keys at ten digits, from 2024100000 to 2024119999, so sorting them as
// text gives the same order as sorting by number.
std::string key(long i) {
    return "2024" + std::to_string(100000 + i);
}
std::string unit_name(long u) {
    return "科技成果完成单位" + std::to_string(u);
}

// The order of the members matters: they are destroyed in reverse, so the grid goes before the
// connection it is bound to, and the connection before the folder that holds its database file.
struct Data {
    rt::sys::TempDir dir;
    rt::db::Transaction sqlca;
    rt::sys::ProtectedFiles protect;
    rt::dw::DataWindow result{"d_o_vemo"};

    Data() {
        auto file = dir.path() / "vemo9.db";
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // SQLite puts off creating a new database until something is written; setting the version
        // writes it, so the file exists before the connection is made.
        sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        if (sqlca.connect(dir.path()) != 0) throw std::runtime_error(sqlca.sqlerrtext());
        for (auto name : {"record_tables.sql", "tables/shell.sql", "tables/registration.sql",
                          "tables/records.sql", "tables/units.sql", "tables/codes.sql",
                          "tables/import.sql", "tables/query.sql"})
            if (vemo9::run_schema_file(sqlca, name) != 0)
                throw std::runtime_error(sqlca.sqlerrtext());
        protect.add_database(file);
        const std::string text = vemo9test::repeated(vemo9test::research_sentence, 20);
        // One scope spans the inserts of all tables and is committed once after the last of them.
        rt::db::Scope scope(sqlca);
        vemo9test::store_rows(
            sqlca,
            {.count = record_count,
             .insert = "INSERT INTO vemo (item_4, item_dqdm, item_1, item_3, item_9, item_13, "
                       "item_13_1, item_121, item_37, item_151, item_45, item_sjdr, item_sjdc, "
                       "item_cglb) VALUES (?, '110', '1', ?, ?, ?, ?, '2024-03-05', "
                       "'北京市海淀区', 12.50, 7, '1', '0', '1')",
             .values = [&](long i) {
                 return rt::db::Params{key(i), "科技成果名称" + std::to_string(i),
                                       unit_name(i % (unit_count / 2)), text, text};
             }});
        // Each call below lists one column more than it gives values for; the first column, such
        // as item_187, is left to rows_on_records, as is the link to the record through key.
        auto child = [&](const char* table, const char* columns, const char* values, int per) {
            vemo9test::store_rows(
                sqlca, vemo9test::rows_on_records(table, columns, values, record_count, per, key));
        };
        child("cgwcr", "item_187, item_180, item_185", "'完成人', '北京大学'", 2);
        child("cgwcdw", "item_176, item_170", "'合作单位'", 1);
        child("jdwyhmd", "item_190, item_191", "'委员'", 1);
        child("zlqk", "item_no, patent_no, patent_name", "'ZL200510000001.X', '一种方法'", 1);
        vemo9test::store_rows(sqlca,
                              {.count = unit_count,
                               .insert = "INSERT INTO unit (unitcode, item_9) VALUES (?, ?)",
                               .values = [](long u) {
                                   return rt::db::Params{"U" + std::to_string(u), unit_name(u)};
                               }});
        vemo9test::store_rows(
            sqlca,
            {.count = unit_count * 3,
             .insert =
                 "INSERT INTO unitexpert (unitcode, item_187, item_180) VALUES (?, ?, '专家')",
             .values = [](long n) {
                 // Counts three experts to a unit: n = 7 gives unit U2 and expert 2.
                 return rt::db::Params{"U" + std::to_string(n / 3), n % 3 + 1};
             }});
        if (scope.commit() != 0) throw std::runtime_error(sqlca.sqlerrtext());
        result.set_trans_object(sqlca);
        std::string why;
        result.events.dberror = [&why](long, const std::string& text, const std::string&,
                                       rt::dw::Buffer, long) {
            why = text;
            return 1;
        };
        const long read = result.retrieve();
        // A short result would make the timings meaningless, so the count is checked before
        // anything is measured.
        if (read != record_count)
            throw std::runtime_error("the result was not read: " + std::to_string(read) + " " +
                                     why);
    }
};

// Built at the first call and then shared. The benchmarks call this before their loops, so the
// setup is not part of the measured time.
Data& data() {
    static Data d;
    return d;
}

const Names& names() {
    static Names n = names_for(Sender::Organisation, "110", Spelling::Written);
    return n;
}

// The marked rows of the result copied into the working grid, as both exports begin.
void copy_marked(Data& d, rt::dw::DataWindow& copy) {
    // The working grid is reused in each iteration; without the reset the rows would pile up.
    copy.reset();
    for (long row = 1; row <= d.result.row_count(); ++row) {
        if (d.result.get_item(row, "item_sjdr").to_text() != "1") continue;
        // Inserting at row_count() + 1 appends, which keeps the order of the result and makes the
        // new row the last one, where the two marks are then set.
        d.result.rows_copy(row, row, rt::dw::Buffer::Primary, copy, copy.row_count() + 1,
                           rt::dw::Buffer::Primary);
        // The marks are cleared in the copy only. Clearing them in the source grid would leave the
        // next iteration without any marked row to export.
        copy.set_item(copy.row_count(), "item_sjdr", rt::Value("0"));
        copy.set_item(copy.row_count(), "item_sjdc", rt::Value("0"));
    }
}

// Reads until fetch returns something other than 0. Each row is moved into the list, and the
// emptied variable then serves for the next fetch.
std::vector<rt::dw::exchange::Row> select_rows(rt::db::Transaction& sqlca, const std::string& sql) {
    rt::db::Statement st = sqlca.prepare(sql);
    st.open();
    std::vector<rt::dw::exchange::Row> rows;
    rt::dw::exchange::Row row;
    while (st.fetch(row) == 0)
        rows.push_back(std::move(row));
    return rows;
}

// Takes the columns from the writer's layout, so the selected values come in the order in which
// the writer expects them.
std::string columns_of(Member m) {
    std::string list;
    for (const auto& c : rt::dw::find_definition(writer_layout(m))->columns)
        list += (list.empty() ? "" : ", ") + c.name;
    return list;
}

// The floor's rows of each member: plain selects in package order.
std::vector<rt::dw::exchange::Row> floor_rows(Data& d, Member m) {
    // Matching by IN gives a unit once, although 40 records name it; a join would repeat it for
    // each record.
    static const std::string units =
        "SELECT unitcode FROM unit WHERE item_9 IN (SELECT item_9 FROM vemo)";
    // Looked up by index(m), so the entries must stay in the order of the members. Being static,
    // the texts are put together only on the first call.
    static const std::array<std::string, member_count> selects = {
        "SELECT " + columns_of(Member::Records) + " FROM vemo ORDER BY item_4",
        "SELECT " + columns_of(Member::CoUnits) + " FROM cgwcdw ORDER BY item_4, item_176",
        "SELECT " + columns_of(Member::Persons) + " FROM cgwcr ORDER BY item_4, item_187",
        "SELECT " + columns_of(Member::Committee) + " FROM jdwyhmd ORDER BY item_4, item_190",
        "SELECT " + columns_of(Member::Patents) + " FROM zlqk ORDER BY item_4, item_no",
        "SELECT " + columns_of(Member::Units) +
            " FROM unit WHERE item_9 IN (SELECT item_9 FROM vemo) ORDER BY unitcode",
        "SELECT " + columns_of(Member::Experts) + " FROM unitexpert WHERE unitcode IN (" + units +
            ") ORDER BY unitcode, item_187",
    };
    return select_rows(d.sqlca, selects[index(m)]);
}

void BM_QueryPackage(benchmark::State& state) {
    Data& d = data();
    rt::sys::TempDir out;
    rt::dw::DataWindow copy("d_o_vemo");
    for (auto _ : state) {
        // Copying the rows is timed too, as the export does it before it gathers anything.
        copy_marked(d, copy);
        Gathered g = gather_rows(d.sqlca, copy);
        StagedPackage staged = stage(names(), g.contents, out.path(), d.protect);
        // Staging writes the package aside and commit puts it in place, so both belong in the
        // time. The checks run left to right and commit is reached only if gathering and staging
        // succeeded.
        if (!g.ok() || !staged.ok() || !staged.commit().ok()) state.SkipWithError("failed");
    }
}
BENCHMARK(BM_QueryPackage)->Unit(benchmark::kMillisecond);

void BM_FloorPackage(benchmark::State& state) {
    Data& d = data();
    rt::sys::TempDir out;
    for (auto _ : state) {
        std::vector<rt::archive::PackItem> items;
        for (Member m : members) {
            auto rows = floor_rows(d, m);
            auto file = out.path() / names().member(m);
            // The layout is the one that columns_of used for the select, so values and columns
            // match by position.
            rt::dw::exchange::write_file(
                file, rt::dw::exchange_columns(*rt::dw::find_definition(writer_layout(m))),
                rt::dw::exchange::RowSource::of(rows));
            items.push_back({names().member(m), file});
        }
        if (!rt::archive::pack_zip(out.path() / names().archive, items).ok())
            state.SkipWithError("failed");
    }
}
BENCHMARK(BM_FloorPackage)->Unit(benchmark::kMillisecond);

void BM_QueryDBase(benchmark::State& state) {
    Data& d = data();
    rt::sys::TempDir out;
    rt::dw::DataWindow copy("d_o_vemo");
    // Kept outside the loop like the working grid, so creating the two grids is not measured.
    rt::dw::DataWindow staging("d_vemodbf");
    for (auto _ : state) {
        copy_marked(d, copy);
        Gathered g = gather_rows(d.sqlca, copy);
        auto error = vemo9::query_export::write_dbase_files(
            d.sqlca, names(), g.contents, copy, staging, {out.path(), d.dir.path(), d.protect});
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_QueryDBase)->Unit(benchmark::kMillisecond);

// The floor: the same rows selected, the text file and the five tables written by the writers,
// vemodbf filled by one prepared insert.
void BM_FloorDBase(benchmark::State& state) {
    Data& d = data();
    rt::sys::TempDir out;
    // Turns a layout into dBASE columns. The two renamed columns both begin with "cgtxxs_qt_", ten
    // characters, which is all that a dBASE name can hold; uncut names would clash.
    auto columns_for = [](std::string_view layout) {
        std::vector<rt::dw::saveas::DBaseColumn> columns;
        for (const auto& c : rt::dw::find_definition(layout)->columns)
            columns.push_back({c.name == "cgtxxs_qt_sm_yy"   ? "cgtxxs_qt1"
                               : c.name == "cgtxxs_qt_sm_rj" ? "cgtxxs_qt2"
                                                             : c.name,
                               c.type});
        return columns;
    };
    const std::string records = columns_of(Member::Records);
    std::string marks;
    // Builds one placeholder less than there are columns, and the insert text adds the last with
    // its bracket: three columns give "?, ?, " and then "?)". The count comes from d_vemodbf and
    // the column list from the records layout, so the two must have equally many columns.
    for (std::size_t i = 1; i < columns_for("d_vemodbf").size(); ++i)
        marks += "?, ";
    for (auto _ : state) {
        // Selected once and used three times: for the text file, the insert and the main table.
        auto rows = floor_rows(d, Member::Records);
        rt::dw::exchange::write_file(
            out.path() / "vemo110.TXT",
            rt::dw::exchange_columns(*rt::dw::find_definition(writer_layout(Member::Records))),
            rt::dw::exchange::RowSource::of(rows));
        // Units and experts are left out, as the dBASE set has no tables for them.
        for (Member m : {Member::CoUnits, Member::Persons, Member::Committee, Member::Patents}) {
            auto child = floor_rows(d, m);
            rt::dw::saveas::write_dbase(out.path() / (names().member(m) + ".DBF"),
                                        columns_for(writer_layout(m)),
                                        rt::dw::exchange::RowSource::of(child));
        }
        // Emptying and refilling the staging table share one transaction, so the inserts do not
        // commit one by one.
        rt::db::Scope tx(d.sqlca);
        d.sqlca.execute("DELETE FROM vemodbf");
        rt::db::Statement insert =
            d.sqlca.prepare("INSERT INTO vemodbf (" + records + ") VALUES (" + marks + "?)");
        for (auto& row : rows)
            insert.execute(rt::db::Params(row.begin(), row.end()));
        rt::dw::saveas::write_dbase(out.path() / "vemo110.dbf", columns_for("d_vemodbf"),
                                    rt::dw::exchange::RowSource::of(rows));
        // Committed only after the table is written; the next iteration begins by deleting these
        // rows again.
        tx.commit();
    }
}
BENCHMARK(BM_FloorDBase)->Unit(benchmark::kMillisecond);

}  // namespace
