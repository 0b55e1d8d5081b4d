// The column save of the query outputs on 20,000 result rows with all 99 fields, as Excel and
// as dBASE: "存贮" from the generation of the working table through the conversion of the codes
// to the written file, beside its floor, the same columns selected from vemo through rt::db
// and written by the same writer without conversion. The counter "queries" is the number of
// database statements one save runs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/dw/generate.h"
#include "runtime/dw/saveas/dbase.h"
#include "runtime/dw/saveas/excel.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

// Number of records stored, all under keys made for 2016, so the dialog's 2016 to 2016 query and
// the floor's key range are meant to cover the same rows.
constexpr int kRecords = 20000;

// The function-local static is built on the first call and then shared by the four benchmarks.
// Both callers fetch it before their timing loop, so storing the rows is not part of any measured
// time.
vemo9test::GeneratedDirectory& records() {
    static vemo9test::GeneratedDirectory r([](rt::db::Transaction& db) {
        const std::string summary = vemo9test::repeated(vemo9test::study_sentence, 6);
        vemo9test::store_rows(
            db, {.count = kRecords,
                 .insert = "insert into vemo (item_4, item_dqdm, item_120, item_3, item_9, "
                           "item_cglb, item_sjdc, item_sjdr, item_13, item_8, item_21, item_2, "
                           "item_64, item_63, item_161, item_125, item_33, item_149, item_121) "
                           "values (?, '110', ?, ?, '北京某某研究院', '1', '0', '0', ?, "
                           "'2014.01   至2016.12', ?, ?, ?, ?, ?, ?, ?, ?, '2016-05-01')",
                 .values = [&](long i) {
                     // The twelve parameters follow the order of the question marks in the insert;
                     // the other seven columns are literals there. The codes cycle through a few
                     // values, so conversion meets many cells but few distinct codes. For i = 7,
                     // item_21 is "8", item_2 is "2", item_64 is "110", item_63 is "101" and
                     // item_161 is "1;7;".
                     const std::string item_4 = vemo9test::record_key("2016", i + 1);
                     return rt::db::Params{
                         item_4,
                         "京科成" + item_4,
                         "某项高效节能新型复合材料的研究与应用 " + std::to_string(i + 1),
                         summary,
                         std::to_string(1 + i % 8),
                         std::to_string(1 + i % 6),
                         i % 2 ? "110" : "120",
                         i % 3 ? "101" : "222",
                         i % 2 ? "1;7;" : "6;",
                         i % 4 ? "1;2;" : "3;",
                         std::to_string(1 + i % 4),
                         rt::Value(rt::Decimal::from_parts(i * 25, 2))};
                 }});
    });
    return r;
}

// "存贮" of the dialog with every field chosen, in the format of `radio`.
void ColumnSave(benchmark::State& state, const char* radio, const char* file) {
    auto& r = records();
    vemo9test::BenchRun run(r.dir);
    auto& d = run.d;
    auto& s = run.s;
    auto& app = run.app;
    app.gs_apppath = r.dir.string() + "/";
    long rows = 0, fields = 0, queries = 0;
    // The handlers are registered before the action that opens their window, so control runs from
    // s.open below into this handler and, through cb_saveas, into the inner one.
    d.expect_window("w_query", [&](rt::ui::Window& q) {
        s.user_action([] {});
        rt::dw::DataWindowActions(d.at("w_query"), "dw_yy").choose(1, "yyear", "2016");
        rt::dw::DataWindowActions(d.at("w_query"), "dw_yy1").choose(1, "yyear", "2016");
        d.at("w_query").click("cb_find");
        s.user_action([] {});
        rows = q.control<rt::dw::DataWindowControl>("dw_1").row_count();
        d.expect_window("w_selitem_saveas", [&](rt::ui::Window& w) {
            auto g = d.at("w_selitem_saveas");
            g.click("cb_all");
            fields = w.control<rt::dw::DataWindowControl>("dw_selected").row_count();
            g.type("sle_filename", (r.dir / file).string());
            g.click(radio);
            // Timing happens inside the open dialog: the query, the opening of the windows and the
            // choice of fields are done once beforehand. Each iteration is one click on cb_1 that
            // writes to the same file name again.
            for (auto _ : state) {
                // Reset per iteration, so that the counter reports one save and not the sum over
                // however many iterations the library runs.
                queries = 0;
                app.sqlca.trace_statements([&](std::string_view) { ++queries; });
                d.expect_box({"完成!", "存贮完成!"});
                g.click("cb_1");
                // Dropping the callback ends the count with the save, and no callback with a
                // reference to the local counter stays behind.
                app.sqlca.trace_statements({});
            }
            g.click("cb_2");
        });
        d.at("w_query").click("cb_saveas");
        s.close_window(q, {}, true);
    });
    s.open("w_query");
    d.finish();
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["fields"] = static_cast<double>(fields);
    state.counters["queries"] = static_cast<double>(queries);
}

// The floor: the same columns through a cursor of rt::db into rows of values, and the writer.
void Floor(benchmark::State& state, bool dbase, const char* file) {
    auto& r = records();
    rt::db::Transaction db;
    vemo9test::connect_for_bench(db, r.dir);
    rt::dw::DataWindow catalogue("d_vemo_all_selfd");
    std::vector<std::string> names;
    for (const auto& c : catalogue.definition().columns)
        names.push_back(c.name);
    // std::get throws if the result holds something other than a definition, so a failed build of
    // the column list stops the benchmark here.
    auto def = std::get<rt::dw::Definition>(
        rt::dw::definition_from_columns(db, "vemo", names, rt::dw::Definition::Style::Freeform));
    // The name and type of each column serve the dBASE writer; the size of this list is also the
    // "fields" counter for both formats.
    std::vector<rt::dw::saveas::DBaseColumn> columns;
    for (const auto& c : def.columns)
        columns.push_back({c.name, c.type});
    long rows = 0;
    for (auto _ : state) {
        // The cursor is declared, read and closed inside the loop, so reading the rows is timed
        // together with writing them, as a save also does both. The text range takes in the
        // ten-digit keys that start with 2016.
        auto cursor =
            db.declare(def.select + " WHERE item_4 BETWEEN '2016000000' AND '2016999999'");
        cursor.open();
        std::vector<std::vector<rt::Value>> values;
        std::vector<rt::Value> row;
        // A fetch result other than 0 ends the loop. The one row buffer is reused, so push_back
        // has to copy it.
        while (cursor.fetch(row) == 0)
            values.push_back(row);
        cursor.close();
        rows = static_cast<long>(values.size());
        if (dbase)
            rt::dw::saveas::write_dbase(r.dir / file, columns,
                                        rt::dw::exchange::RowSource::of(values));
        else
            rt::dw::saveas::write_excel(r.dir / file, values, {.headings = {}});
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["fields"] = static_cast<double>(columns.size());
    db.disconnect();
}

void ColumnSaveExcel(benchmark::State& state) {
    ColumnSave(state, "rb_excel", "result.xls");
}
void ColumnSaveDBase(benchmark::State& state) {
    ColumnSave(state, "rb_dbf", "result.dbf");
}
void FloorExcel(benchmark::State& state) {
    Floor(state, false, "floor.xls");
}
void FloorDBase(benchmark::State& state) {
    Floor(state, true, "floor.dbf");
}
// Each save is registered next to the floor of its format, so the two figures to compare stand on
// neighbouring lines of the report.
BENCHMARK(ColumnSaveExcel)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorExcel)->Unit(benchmark::kMillisecond);
BENCHMARK(ColumnSaveDBase)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorDBase)->Unit(benchmark::kMillisecond);

}  // namespace
