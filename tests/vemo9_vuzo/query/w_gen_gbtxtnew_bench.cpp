// The bulletin of 10,000 result rows with ten items (organisation, category, serial, date, two
// multi-choice codes, province, persons, patents, a wrapped content): "执行" from the lookups to
// the renamed file, beside its floor, one SQL statement giving the same values (group_concat for
// the child rows, joins for the names) written line by line into an rt::sys::AtomicFile.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/sys/atomic_file.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/bench_directory.h"
#include "tests/support/records.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/library.h"

namespace {

constexpr int kRecords = 10000;

// The directory is a static object built at the first call, so both benchmarks read the same data
// and building it falls outside their timed loops.
vemo9test::GeneratedDirectory& records() {
    static vemo9test::GeneratedDirectory r([](rt::db::Transaction& db) {
        const std::string content = vemo9test::repeated(vemo9test::study_sentence, 6);
        const char* items[][2] = {
            {"item_3", "成果名称"}, {"item_dqdm", "单位"},  {"item_cglb", "成果类别"},
            {"item_xh", "序号"},    {"item_121", "日期"},   {"item_125", "领域"},
            {"item_161", "形式"},   {"item_64", "省份"},    {"item_180", "主要人员"},
            {"item_no", "专利"},    {"item_13", "公报内容"}};
        int xh = 0;
        // Adding 100 and dropping the first digit gives serials of two digits, "01" to "11", whose
        // order as text is the same as their order as numbers.
        for (auto& [code, label] : items)
            db.execute("insert into gbitem values (?, ?, ?)",
                       {code, label, rt::Value(std::to_string(100 + ++xh).substr(1))});
        vemo9test::store_rows(
            db, {.count = kRecords,
                 .insert = "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_sjdc, "
                           "item_sjdr, item_13, item_64, item_161, item_125, item_xh, item_121) "
                           "values (?, '110', ?, '1', '0', '0', ?, ?, ?, ?, ?, '2016-05-01')",
                 .values =
                     [&](long i) {
                         // The values fill the seven placeholders of the insert in order: key,
                         // title, content, item_64, item_161, item_125, item_xh. The remainders
                         // mix the codes: even records get "6;" and odd ones "1;7;", and every
                         // fourth record gets "3;" in place of "1;2;".
                         return rt::db::Params{
                             vemo9test::record_key("2016", i + 1),
                             "某项高效节能新型复合材料的研究与应用 " + std::to_string(i + 1),
                             content,
                             i % 2 ? "110" : "120",
                             i % 2 ? "1;7;" : "6;",
                             i % 4 ? "1;2;" : "3;",
                             rt::Value(std::int64_t{i})};
                     },
                 .children = {
                     {.insert = "insert into cgwcr (item_4, item_dqdm, item_187, item_180) "
                                "values (?, '110', ?, ?)",
                      .count = vemo9test::each(2),
                      .values =
                          [](const rt::db::Params& record, long, int p) {
                              // record[0] is the key of the parent row, which ties the child row
                              // to it; p numbers the persons within the record.
                              return rt::db::Params{record[0], p, "完成人" + std::to_string(p)};
                          }},
                     {.insert = "insert into zlqk (item_4, item_dqdm, item_no, patent_no, "
                                "patent_name) values (?, '110', 1, ?, '一种复合材料')",
                      .count = vemo9test::each(1),
                      .values = [](const rt::db::Params& record, long i, int) {
                          return rt::db::Params{record[0], "ZL2016" + std::to_string(i + 1)};
                      }}}});
    });
    return r;
}

void Bulletin(benchmark::State& state) {
    auto& r = records();
    vemo9test::BenchRun run(r.dir);
    auto& d = run.d;
    auto& s = run.s;
    auto& app = run.app;
    app.gs_apppath = r.dir.string() + "/";
    long rows = 0;
    // The whole measurement runs inside the callback of the workbench, so opening it and
    // retrieving the rows is not timed.
    d.expect_window("w_query", [&](rt::ui::Window& q) {
        s.user_action([] {});
        // Both ends of the year range are set to 2016, the year of the generated keys.
        rt::dw::DataWindowActions(d.at("w_query"), "dw_yy").choose(1, "yyear", "2016");
        rt::dw::DataWindowActions(d.at("w_query"), "dw_yy1").choose(1, "yyear", "2016");
        d.at("w_query").click("cb_find");
        s.user_action([] {});
        rows = q.control<rt::dw::DataWindowControl>("dw_1").row_count();
        // One pass covers opening the bulletin window, typing the file name, the run and the
        // closing box. The window and the box are expected anew in each pass, before the click
        // that brings them up, and each pass writes to the same file name.
        for (auto _ : state) {
            d.expect_window("w_gen_gbtxtnew", [&](rt::ui::Window&) {
                auto g = d.at("w_gen_gbtxtnew");
                g.type("sle_filename", (r.dir / "cggb.txt").string());
                d.expect_box({"完成", "成果公报文件已经生成!"});
                g.click("cb_1");
            });
            d.at("w_query").click("cb_gbtxt");
        }
        s.close_window(q, {}, true);
    });
    s.open("w_query");
    d.finish();
    state.counters["rows"] = static_cast<double>(rows);
    // The size is taken after the loop and so describes the file left by the last pass.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(r.dir / "cggb.txt"));
}

void line(std::string& out, std::string_view text) {
    // Appends the text in GBK with a CR LF ending. Nothing is cleared here, so a caller can
    // collect many lines in one buffer.
    rt::gbk::append_encoded(out, text);
    out += "\r\n";
}

// The floor: the same values from one statement, the same lines, the content cut by rt::left.
void BulletinFloor(benchmark::State& state) {
    auto& r = records();
    rt::db::Transaction db;
    vemo9test::connect_for_bench(db, r.dir);
    long rows = 0;
    for (auto _ : state) {
        // Persons and patents come from subqueries, which keep one row per record; joined
        // directly, the two persons would double it. The left joins keep records whose code has no
        // name, and coalesce then shows the organisation code itself.
        auto cursor = db.declare(
            "SELECT v.item_3, coalesce(u.unit_name, v.item_dqdm), v.item_cglb, v.item_xh, "
            "v.item_121, v.item_125, v.item_161, p.province_name, "
            "(SELECT group_concat(item_180, '、') FROM cgwcr c WHERE c.item_4 = v.item_4 AND "
            "c.item_dqdm = v.item_dqdm), "
            "(SELECT group_concat(patent_no || ' ' || patent_name, ';') FROM zlqk z WHERE "
            "z.item_4 = v.item_4 AND z.item_dqdm = v.item_dqdm), v.item_13 "
            "FROM vemo v LEFT JOIN userid u ON u.unit_code = v.item_dqdm "
            "LEFT JOIN province p ON p.province_id = v.item_64 "
            "WHERE v.item_4 BETWEEN '2016000000' AND '2016999999' ORDER BY v.item_4");
        cursor.open();
        rt::sys::AtomicFile file(r.dir / "floor.txt");
        std::vector<rt::Value> row;
        std::string out;
        // Counted anew in each pass, so the counter reports the rows of one pass and not their
        // sum.
        rows = 0;
        const char* labels[] = {"单位：  ", "成果类别：  ", "序号：  ",     "日期：  ", "领域：  ",
                                "形式：  ", "省份：  ",     "主要人员：  ", "专利：  "};
        while (cursor.fetch(row) == 0) {
            ++rows;
            // One buffer collects all lines of a record and is written in a single call, then
            // emptied for the next.
            out.clear();
            line(out, row[0].to_text());
            line(out, " ");
            // Column 0 is the title and has no label, so labels[0] goes with row[1] and labels[8]
            // with row[9]; row[10] is the content.
            for (int i = 1; i <= 9; ++i)
                line(out, labels[i - 1] + row[i].to_text());
            line(out, "公报内容");
            std::string rest = "    " + row[10].to_text();
            std::string_view view = rest;
            // Cuts pieces of 84 places until at most 85 are left. `view` points into `rest`, which
            // must not change during the loop.
            while (rt::len(view) > 85) {
                std::string piece = rt::left(view, 84);
                // A Chinese character takes two places. If one would straddle the cut at 84, the
                // piece comes back with 83, and asking for 85 takes that character in whole: 83 +
                // 2 = 85.
                if (rt::len(piece) == 83) piece = rt::left(view, 85);
                line(out, piece);
                // The view advances by the bytes of the piece in memory, not by its counted
                // places, since the two differ for Chinese text.
                view.remove_prefix(piece.size());
            }
            line(out, view);
            line(out, " ");
            line(out, " ");
            file.write(out);
        }
        cursor.close();
        // The commit belongs to the timed pass, so the floor includes finishing the file as well
        // as writing its lines.
        file.commit();
    }
    state.counters["rows"] = static_cast<double>(rows);
    db.disconnect();
}

BENCHMARK(Bulletin)->Unit(benchmark::kMillisecond);
BENCHMARK(BulletinFloor)->Unit(benchmark::kMillisecond);

}  // namespace
