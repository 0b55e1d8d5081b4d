// The computation of the statistics report ("统计") on a real database: the type column and
// mark of a record, the category rule, the record count, evaluation, patents, form, category,
// project source and national plan, the funding amounts and achievement attributes; the hostile
// key; the refusals and the failure path; progress, repeated runs, the year and the
// organisation code; the shipped template.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/ui_service.h"
#include "tests/support/records.h"
#include "tests/support/statistics.h"
#include "tests/vemo9_vuzo/statistics/pass_cases.h"

namespace {

using namespace statistics_cases;

// Expected figures read as row, column and value. Each record adds one to hj and to the column of
// its type: 1 dlkyjg, 2 dzyx, 3 qy, 4 yljg, and whatever else to qt. The mark 1 in item_163 adds
// kyzzqy for type 3 alone; on an institute or a university it has no effect.
TEST(StatisticsPass, TheTypeColumnAndMarkComeFromTheUnitAttributeComparedExactly) {
    // A null and an empty text are separate cases with the same outcome, as is a code with a
    // leading blank: they all end up in qt.
    const Value null = Value::null(rt::Type::Text);
    run_cases(
        {
            {"institute", {{"item_62", Value("1")}}, "1", "R1:hj=1 R1:dlkyjg=1"},
            {"institute marked converted",
             {{"item_62", Value("1")}, {"item_163", Value("1")}},
             "1",
             "R1:hj=1 R1:dlkyjg=1"},
            {"university",
             {{"item_62", Value("2")}, {"item_163", Value("1")}},
             "1",
             "R1:hj=1 R1:dzyx=1"},
            {"converted enterprise",
             {{"item_62", Value("3")}, {"item_163", Value("1")}},
             "1",
             "R1:hj=1 R1:qy=1 R1:kyzzqy=1"},
            {"enterprise",
             {{"item_62", Value("3")}, {"item_163", Value("0")}},
             "1",
             "R1:hj=1 R1:qy=1"},
            {"mark with a blank",
             {{"item_62", Value("3")}, {"item_163", Value(" 1")}},
             "1",
             "R1:hj=1 R1:qy=1"},
            {"medical", {{"item_62", Value("4")}}, "1", "R1:hj=1 R1:yljg=1"},
            {"other", {{"item_62", Value("9")}}, "1", "R1:hj=1 R1:qt=1"},
            {"unknown code", {{"item_62", Value("5")}}, "1", "R1:hj=1 R1:qt=1"},
            {"blank before the code", {{"item_62", Value(" 1")}}, "1", "R1:hj=1 R1:qt=1"},
            {"empty", {{"item_62", Value("")}}, "1", "R1:hj=1 R1:qt=1"},
            {"null", {{"item_62", null}}, "1", "R1:hj=1 R1:qt=1"},
        },
        {"R1"});
}

// Of the three categories only 1 may count here, once in the row of its form and once in the total
// item_123=HJ. The first record also has an item_51 code, whose row must stay empty along with the
// others.
TEST(StatisticsPass, SoftScienceAndBasicTheoryHaveNoFormOfAchievementNorIntellectualProperty) {
    // The stored record keeps its codes; only the computation's copy loses them.
    run_cases({{"soft science", {{"item_123", Value("A")}, {"item_51", Value("3;")}}, "2", ""},
               {"basic theory", {{"item_123", Value("B")}}, "3", ""},
               {"applied technology",
                {{"item_123", Value("A")}},
                "1",
                "item_123=A:hj=1 item_123=A:qt=1 item_123=HJ:hj=1 item_123=HJ:qt=1"}},
              {"item_123=A", "item_123=B", "item_123=HJ", "item_51=3"});
}

TEST(StatisticsPass, RecordCountEvaluationPatentsFormCategorySourceAndPlan) {
    const Value null = Value::null(rt::Type::Text);
    // A null number is a case apart from 0: 0 writes a 0 into the report, null leaves the cells
    // empty.
    const Value no_number = Value::null(rt::Type::Decimal);
    // Evaluation 9 moves to row 5 for category 1 and to row 6 for any other, an empty one
    // included. Patents add their number, so 3 gives 3 in each column and not 1. A form must match
    // its row exactly: neither F nor "A;" counts, and then the total item_123=HJ is not counted
    // either.
    run_cases(
        {
            {"evaluation 9 of applied technology",
             {{"item_21", Value("9")}},
             "1",
             "item_21=5:hj=1 item_21=5:qt=1"},
            {"evaluation 9 of soft science",
             {{"item_21", Value("9")}},
             "2",
             "item_21=6:hj=1 item_21=6:qt=1"},
            {"evaluation 9 without category",
             {{"item_21", Value("9")}},
             "",
             "item_21=6:hj=1 item_21=6:qt=1"},
            {"evaluation 1", {{"item_21", Value("1")}}, "1", "item_21=1:hj=1 item_21=1:qt=1"},
            {"three granted patents of a converted enterprise",
             {{"item_51_3", Value(3)}, {"item_62", Value("3")}, {"item_163", Value("1")}},
             "1",
             "item_51_3:hj=3 item_51_3:qy=3 item_51_3:kyzzqy=3"},
            {"no granted patents", {{"item_51_3", Value(0)}}, "1", "item_51_3:hj=0 item_51_3:qt=0"},
            {"granted patents empty", {{"item_51_3", no_number}}, "1", ""},
            {"form B",
             {{"item_123", Value("B")}},
             "1",
             "item_123=B:hj=1 item_123=B:qt=1 item_123=HJ:hj=1 item_123=HJ:qt=1"},
            {"form F", {{"item_123", Value("F")}}, "1", ""},
            {"form A;", {{"item_123", Value("A;")}}, "1", ""},
            {"category 3", {}, "3", "item_cglb=3:hj=1 item_cglb=3:qt=1"},
        },
        {"item_21=1", "item_21=5", "item_21=6", "item_21=9", "item_51_3", "item_123=A",
         "item_123=B", "item_123=HJ", "item_cglb=3"});
    // The source loses its leading blanks and is cut to two characters, so " 0305" counts in 03;
    // blank, null and unmatched sources go to 19. Source 01 counts through its plan instead, in
    // gjkjjh=HJ and the plan's own row. The plan is compared exactly: "5" and "05 " fall to 99.
    // With source 03 the plan is ignored.
    run_cases(
        {
            {"source with blanks",
             {{"item_126", Value(" 0305")}},
             "1",
             "item_126=03:hj=1 item_126=03:qt=1"},
            {"source blank",
             {{"item_126", Value("   ")}},
             "1",
             "item_126=19:hj=1 item_126=19:qt=1"},
            {"source null", {{"item_126", null}}, "1", "item_126=19:hj=1 item_126=19:qt=1"},
            {"source without row",
             {{"item_126", Value("77")}},
             "1",
             "item_126=19:hj=1 item_126=19:qt=1"},
            {"national plan 05",
             {{"item_126", Value("01;")}, {"gjkjjh", Value("05")}},
             "1",
             "gjkjjh=HJ:hj=1 gjkjjh=HJ:qt=1 gjkjjh=05:hj=1 gjkjjh=05:qt=1"},
            {"national source 0101",
             {{"item_126", Value("0101")}, {"gjkjjh", null}},
             "1",
             "gjkjjh=99:hj=1 gjkjjh=99:qt=1 gjkjjh=HJ:hj=1 gjkjjh=HJ:qt=1"},
            {"national plan unknown",
             {{"item_126", Value("01")}, {"gjkjjh", Value("5")}},
             "1",
             "gjkjjh=99:hj=1 gjkjjh=99:qt=1 gjkjjh=HJ:hj=1 gjkjjh=HJ:qt=1"},
            {"national plan with a blank",
             {{"item_126", Value("01")}, {"gjkjjh", Value("05 ")}},
             "1",
             "gjkjjh=99:hj=1 gjkjjh=99:qt=1 gjkjjh=HJ:hj=1 gjkjjh=HJ:qt=1"},
            {"plan of another source",
             {{"item_126", Value("03")}, {"gjkjjh", Value("05")}},
             "1",
             "item_126=03:hj=1 item_126=03:qt=1"},
        },
        {"item_126=01", "item_126=03", "item_126=19", "gjkjjh=HJ", "gjkjjh=05", "gjkjjh=99"});
}

TEST(StatisticsPass, FundingOfEveryCategoryAndAttributesOfAppliedTechnology) {
    const Value null = Value::null(rt::Type::Text);
    // Parsed as decimals, so that 12.75 and 30.50 are compared without the rounding of binary
    // fractions.
    auto amount = [](const char* text) { return Value(*rt::Decimal::parse(text)); };
    // The funding total row is the sum of the sources once every record is counted.
    const std::set<std::string> labels = {"item_141",     "item_148",    "item_142",  "item_143",
                                          "item_144",     "item_243",    "item_244",  "item_145",
                                          "item_125_1=1", "item_2=1",    "item_16=1", "item_125=05",
                                          "item_125=07",  "item_124_1=1"};
    // Shared by three cases that differ in the category alone, so the difference in their figures
    // can come from nothing else.
    const Columns coded = {{"item_125_1", Value("1")}, {"item_2", Value("1")},
                           {"item_16", Value("1")},    {"item_125", Value("05;07;")},
                           {"item_124_1", Value("1")}, {"item_141", amount("30.50")}};
    const Columns converted = {{"item_62", Value("3")}, {"item_163", Value("1")}};
    // Takes the first list by value and appends the second, leaving the shared lists unchanged.
    auto with = [](Columns a, const Columns& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // For item_142 the total and the type column take whole units while kyzzqy keeps the decimals:
    // 12.75 gives 12, 12 and 12.75, and 0.80 gives 0, 0 and 0.8. The other sources keep their
    // decimals throughout. Attributes count for category 1 alone, funding for each category. The
    // list "05;07;" is expected in row 05 and not in 07, and an amount of 0 is written as 0.
    run_cases(
        {
            {"local funds of a converted enterprise",
             with({{"item_142", amount("12.75")}}, converted), "1",
             "item_142:hj=12 item_142:qy=12 item_142:kyzzqy=12.75"},
            {"local funds below one", with({{"item_142", amount("0.80")}}, converted), "1",
             "item_142:hj=0 item_142:qy=0 item_142:kyzzqy=0.8"},
            {"national funds of a converted enterprise",
             with({{"item_141", amount("30.50")}}, converted), "1",
             "item_141:hj=30.5 item_141:qy=30.5 item_141:kyzzqy=30.5"},
            {"national funds of an enterprise",
             {{"item_62", Value("3")}, {"item_141", amount("30.50")}},
             "1",
             "item_141:hj=30.5 item_141:qy=30.5"},
            {"every source once",
             {{"item_149", amount("9")},
              {"item_141", amount("1")},
              {"item_148", amount("2")},
              {"item_142", amount("3")},
              {"item_143", amount("4")},
              {"item_144", amount("5")},
              {"item_243", amount("6")},
              {"item_244", amount("7")},
              {"item_145", amount("8")}},
             "1",
             "item_141:hj=1 item_141:qt=1 item_148:hj=2 item_148:qt=2 item_142:hj=3 "
             "item_142:qt=3 item_143:hj=4 item_143:qt=4 item_144:hj=5 item_144:qt=5 "
             "item_243:hj=6 item_243:qt=6 item_244:hj=7 item_244:qt=7 item_145:hj=8 "
             "item_145:qt=8"},
            {"a zero amount", {{"item_143", amount("0")}}, "1", "item_143:hj=0 item_143:qt=0"},
            {"applied technology counts its attributes", coded, "1",
             "item_141:hj=30.5 item_141:qt=30.5 item_125_1=1:hj=1 item_125_1=1:qt=1 "
             "item_2=1:hj=1 item_2=1:qt=1 item_16=1:hj=1 item_16=1:qt=1 item_125=05:hj=1 "
             "item_125=05:qt=1 item_124_1=1:hj=1 item_124_1=1:qt=1"},
            {"soft science counts funding only", coded, "2", "item_141:hj=30.5 item_141:qt=30.5"},
            {"no category counts funding only", coded, "", "item_141:hj=30.5 item_141:qt=30.5"},
            {"a level without row", {{"item_2", Value("A")}, {"item_16", null}}, "1", ""},
        },
        labels);
}

// A key that quotes itself out of its search counts nowhere but in the first row.
TEST(StatisticsPass, AHostileAttributeCodeCountsOnlyInTheFirstRow) {
    // The first code would close the quotation in a search text and add a condition that holds for
    // each row; the second is a single quote, which would leave the text unclosed. Both must be
    // treated as plain codes without a row, so neither item_125_1=1 nor item_2=1 gets a figure.
    run_cases({{"'or''='",
                {{"item_125_1", Value("'or''='")}, {"item_2", Value("'")}},
                "1",
                "R1:hj=1 R1:qt=1"}},
              {"R1", "item_125_1=1", "item_2=1", "item_16=1"});
}

TEST(StatisticsPass, AFormWithoutItsOwnRowCountsNeitherThereNorInTheTotal) {
    AppRun r;
    r.register_as("1");
    std::vector<std::string> keys = fixture_keys();
    // The template lacks the row of form B but still has the total row, so the total could be
    // counted by mistake.
    std::erase(keys, "item_123=B");
    store_keys(r, keys);
    vemo9test::store_records(r, {record_of("2001", {{"item_123", Value("B")}})});
    vemo9test::in_statistics_window(r, [&](Window& w) {
        compute(r, w, "2001");
        EXPECT_EQ(figures(w, {"item_123=A", "item_123=HJ"}), "");
        // The record itself is still counted: leaving out the form does not drop it from the first
        // row.
        EXPECT_EQ(figures(w, {"R1"}), "R1:hj=1 R1:qt=1");
    });
}

// The year, organisation, progress and repetition of a pass over three records.
TEST(StatisticsPass, ThreeRecordsTwiceAndAnotherYear) {
    AppRun r;
    r.register_as("1");
    store_keys(r, fixture_keys());
    // Both years are offered, as the pass is run for 2017 twice and then for 2016 in the same
    // window.
    vemo9test::store_years(r, {"2016", "2017"});
    std::vector<Record> records;
    for (int i = 1; i <= 3; ++i)
        records.push_back({.item_4 = "201700000" + std::to_string(i),
                           .columns = {{"item_62", Value("1")}, {"item_21", Value("1")}}});
    records.push_back({.item_4 = "2016000001", .columns = {{"item_62", Value("2")}}});
    // Neither a number that only contains the year nor the year after it counts.
    records.push_back({.item_4 = "0201700001"});
    // Together with the record before it, this checks that the year is matched at the start of the
    // number: 0201700001 contains 2017 further on, and 2018000001 begins with the next year.
    records.push_back({.item_4 = "2018000001"});
    vemo9test::store_records(r, records);
    vemo9test::store_report(r, "2017", 2);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        auto& grid = dw(w, "dw_1");
        Window* box = nullptr;
        std::vector<std::string> painted;
        // The progress box exists only while the pass runs, so its texts are collected on each
        // repaint and other repaints are skipped.
        r.d.on_repaint([&] {
            if (!r.s.is_valid("w_prompt")) return;
            box = r.s.window("w_prompt");
            painted.push_back(box->control<rt::ui::StaticText>("st_prompt").text() + "|" +
                              box->control<rt::ui::StaticText>("st_content").text());
        });
        compute(r, w, "2017");
        ASSERT_FALSE(painted.empty());
        // The box is first painted with no count and last with all three records, the ones of
        // 2017.
        EXPECT_EQ(painted.front(), "正在统计|");
        EXPECT_EQ(painted.back(), "正在统计|已统计记录：3");
        EXPECT_FALSE(r.s.is_valid("w_prompt"));
        // Kept to compare with the second pass over the same year.
        const std::string first = figures(w, {"R1", "item_21=1", "item_126=19"});
        // The figures come in the order of the template's rows, which is why item_126=19 stands
        // before item_21=1. The records have no source, so all three fall to row 19.
        EXPECT_EQ(first,
                  "R1:hj=3 R1:dlkyjg=3 item_126=19:hj=3 item_126=19:dlkyjg=3 item_21=1:hj=3 "
                  "item_21=1:dlkyjg=3");
        // The grid has the template's first row and one row for each key; the pass adds or drops
        // none.
        ASSERT_EQ(grid.row_count(), 1 + static_cast<long>(fixture_keys().size()));
        for (long row = 1; row <= grid.row_count(); ++row) {
            // Year and organisation code are written into each row, including those without a
            // figure.
            EXPECT_EQ(grid.get_item_string(row, "year").text(), "2017");
            EXPECT_EQ(grid.get_item_string(row, "glbmdm").text(), "110");
        }
        EXPECT_EQ(report_states(w), "11111");
        // The mark is 1 after a pass, in contrast to the 0 of a report loaded from the database.
        EXPECT_EQ(w.var("newid").text(), "1");

        compute(r, w, "2017");
        // The same figures again, 3 and not 6: a pass starts from the empty template and not from
        // the last result.
        EXPECT_EQ(figures(w, {"R1", "item_21=1", "item_126=19"}), first);

        painted.clear();
        // The list of texts was cleared, so the last one belongs to this pass: one record, a
        // university, counted in dzyx with nothing left over from 2017.
        compute(r, w, "2016");
        EXPECT_EQ(painted.back(), "正在统计|已统计记录：1");
        EXPECT_EQ(figures(w, {"R1"}), "R1:hj=1 R1:dzyx=1");
        EXPECT_EQ(grid.get_item_string(grid.row_count(), "year").text(), "2016");
    });
    // Three passes have left the two stored rows as they were; computing fills the grid and does
    // not save.
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo_report_result").as_long(), 2);
}

TEST(StatisticsPass, AYearWithoutRecordsOrRegistrationLeavesTheTemplate) {
    AppRun r;
    r.register_as("1");
    store_keys(r, fixture_keys());
    vemo9test::in_statistics_window(r, [&](Window& w) {
        // The registration is deleted after the window has opened, so the empty organisation code
        // below comes from a lookup made for the pass.
        r.sql("DELETE FROM userid");
        std::vector<std::string> painted;
        r.d.on_repaint([&] {
            if (r.s.is_valid("w_prompt"))
                painted.push_back(
                    r.s.get("w_prompt").control<rt::ui::StaticText>("st_content").text());
        });
        compute(r, w, "2017");
        // The box is painted exactly once, without a count, because there is no record to report.
        EXPECT_EQ(painted, std::vector<std::string>{""});
        auto& grid = dw(w, "dw_1");
        // No registration gives an empty code in the rows and does not stop the pass.
        EXPECT_EQ(grid.get_item_string(1, "glbmdm").text(), "");
        EXPECT_EQ(figures(w, {"R1", "item_141"}), "");
    });
}

// A template or year the computation cannot use changes nothing.
TEST(StatisticsPass, RefusesABadYearOrATemplateThatLacksARowItWrites) {
    struct Case {
        const char* name;
        std::vector<std::string> drop;   // keys left out of the template
        std::vector<std::string> codes;  // row codes added
        const char* year;
        const char* text;
    };
    // The year must be exactly four digits. A template is refused with a list of all that is
    // missing, keys first and then codes, and not at the first gap. A code can call for another:
    // CJB011 needs CJB012, CSP05 needs CSP06 and CJD02 needs CJD03, the rows for the remainder of
    // their groups.
    const Case cases[] = {
        {"empty year", {}, {}, "", "统计年份必须是四位数字！"},
        {"letter in the year", {}, {}, "20a4", "统计年份必须是四位数字！"},
        {"three digits", {}, {}, "201", "统计年份必须是四位数字！"},
        {"no funding total",
         {"item_149"},
         {},
         "2017",
         "统计表模板缺少以下统计条件或编号，不能统计：item_149"},
        {"remainders of their groups",
         {"item_126=19", "item_51=HJ"},
         {"CJB011", "CSP05", "CJD02"},
         "2017",
         "统计表模板缺少以下统计条件或编号，不能统计：item_126=19、item_51=HJ、CJB012、CSP06、"
         "CJD03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        std::vector<std::string> keys = fixture_keys();
        for (const auto& k : c.drop)
            std::erase(keys, k);
        store_keys(r, keys);
        // Each statement writes into the last row that has no code yet. That row then drops out of
        // the search, so three codes land in three different rows, from the end of the template
        // upwards.
        for (const auto& code : c.codes)
            r.sql(
                "UPDATE vemo_report SET bh = ? WHERE xh = (SELECT max(xh) FROM vemo_report "
                "WHERE bh IS NULL)",
                {code});
        vemo9test::store_years(r, {"2017"});
        vemo9test::store_report(r, "2017", 3);
        vemo9test::store_records(r, {record_of("2017", {})});
        vemo9test::in_statistics_window(r, [&](Window& w) {
            // Switched off so that an untouched window can be told from a reloaded one: a reload
            // would bring the state back to 11111, while a refusal leaves 11101.
            w.control<rt::ui::CommandButton>("cb_sh").enabled(false);
            // Written straight into the field, because the list of years offers no malformed year
            // to choose.
            dw(w, "dw_yy").set_item(1, "yyear", Value(c.year));
            r.d.expect_box({"错误", c.text});
            r.d.at("w_tjbb").click("cb_tj");
            EXPECT_EQ(dw(w, "dw_1").row_count(), 3);
            // The second stored row has the total 2; it is still there, so the grid was neither
            // cleared nor filled from the template.
            EXPECT_EQ(dw(w, "dw_1").get_item_number(2, "hj").as_decimal(), rt::Decimal(2));
            EXPECT_EQ(report_states(w), "11101");
            EXPECT_EQ(w.var("newid").text(), "0");
            EXPECT_FALSE(r.s.is_valid("w_prompt"));
            // Looks through all windows opened in the run: the progress box was not merely closed
            // again, it never appeared.
            EXPECT_TRUE(std::find(r.d.opened().begin(), r.d.opened().end(), "w_prompt") ==
                        r.d.opened().end());
        });
    }
    // An empty template: its first row is missing too.
    AppRun r;
    r.register_as("1");
    r.sql("DELETE FROM vemo_report");
    vemo9test::in_statistics_window(r, [&](Window&) {
        dw(r.s.get("w_tjbb"), "dw_yy").set_item(1, "yyear", Value("2017"));
        // The message names the missing first row before the keys. No remainder codes follow,
        // because an empty template has no codes that would call for them.
        std::string all = "第一行";
        for (const auto& k : required_keys)
            all += "、" + k;
        r.d.expect_box({"错误", "统计表模板缺少以下统计条件或编号，不能统计：" + all});
        r.d.at("w_tjbb").click("cb_tj");
    });
}

// A database error while the records are read, or memory that runs out once they are counted,
// ends the computation: the stored report of the year is back, the buttons and the replace mark
// follow it, the box is closed.
TEST(StatisticsPass, AFailedComputationRestoresTheStoredReport) {
    // The statements in `sabotage` run after the data is stored and before the window opens;
    // `text` is the whole message the user gets.
    struct Case {
        const char* name;
        std::vector<const char*> sabotage;
        std::string text;
        bool memory_runs_out = false;  // at the paint that shows the count
    };
    // The first case fails before any record is read. In the view, the lowest 64-bit integer has
    // no positive counterpart, so SQLite's abs reports an overflow, and only for record
    // 2017000003, when two of the four have already been read. The last case needs no statement,
    // since its failure comes from a repaint.
    const Case cases[] = {
        {"records table renamed away",
         {"ALTER TABLE vemo RENAME TO vemo_away"},
         "统计未完成：数据库错误：no such table: vemo"},
        // A view in place of the table whose column fails on the third record.
        {"a column that fails on one record",
         {"ALTER TABLE vemo RENAME TO vemo_away",
          "CREATE VIEW vemo AS SELECT item_62, item_163, item_cglb, item_21, item_123, "
          "item_126, gjkjjh, item_51_3, item_149, item_141, item_148, item_142, item_143, "
          "item_144, item_243, item_244, item_145, item_125_1, item_2, item_16, item_125, "
          "item_124_1, item_32, item_32_1, tyyyfl, item_161, item_151_1, item_152_1, item_153, "
          "item_154, zwzhxyzsr, hzzhsr, jirgzj, item_150, item_162, yyxg, zytj, zhzfzc, dwzhzczc, "
          "zhjlbc, yfryzt, CASE WHEN item_4 = '2017000003' THEN abs(-9223372036854775807 - 1) "
          "ELSE item_51 END AS item_51, item_4, item_dqdm FROM vemo_away"},
         "统计未完成：数据库错误：integer overflow"},
        {"memory that runs out",
         {},
         std::string("统计未完成：") + rt::ui::out_of_memory_text,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        store_keys(r, fixture_keys());
        vemo9test::store_years(r, {"2017"});
        vemo9test::store_report(r, "2017", 2);
        std::vector<Record> records;
        for (int i = 1; i <= 4; ++i)
            records.push_back({.item_4 = "201700000" + std::to_string(i)});
        vemo9test::store_records(r, records);
        for (const char* statement : c.sabotage)
            r.sql(statement);
        // Throws only once the box shows a count, so the failure falls after the records were
        // counted and not when the box opens. Repaints without the box pass through.
        if (c.memory_runs_out)
            r.d.on_repaint([&r] {
                rt::ui::Window* box = r.s.window("w_prompt");
                if (box && !box->control<rt::ui::StaticText>("st_content").text().empty())
                    throw std::bad_alloc();
            });
        vemo9test::in_statistics_window(r, [&](Window& w) {
            // Switched off beforehand so that 11111 below proves a reload of the stored report. A
            // refusal, unlike a failure, would leave this button off.
            w.control<rt::ui::CommandButton>("cb_sh").enabled(false);
            r.d.expect_box({"错误", c.text});
            r.d.at("w_tjbb").click("cb_tj");
            EXPECT_FALSE(r.s.is_valid("w_prompt"));
            auto& grid = dw(w, "dw_1");
            // Two rows, as stored; the template has many more, so a grid left half computed would
            // be noticed.
            ASSERT_EQ(grid.row_count(), 2);
            EXPECT_EQ(grid.get_item_number(2, "hj").as_decimal(), rt::Decimal(2));
            EXPECT_EQ(report_states(w), "11111");
            EXPECT_EQ(w.var("newid").text(), "0");
        });
    }
}

}  // namespace

// The template a fresh installation ships: the computation's keys and codes, in two tables.
TEST(StatisticsPass, TheShippedTemplateServesTheComputation) {
    AppRun r;
    r.register_as("1");
    // The figures, the year and the organisation code must be empty in the shipped rows, because a
    // pass adds to what the template holds: a figure left there would end up in each report.
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo_report WHERE hj IS NOT NULL OR dlkyjg IS NOT "
                      "NULL OR dzyx IS NOT NULL OR qy IS NOT NULL OR kyzzqy IS NOT NULL OR yljg "
                      "IS NOT NULL OR qt IS NOT NULL OR year IS NOT NULL OR glbmdm IS NOT NULL")
                  .as_long(),
              0);
    EXPECT_EQ(r.value("SELECT min(xh) FROM vemo_report").text(), "001");
    // The sequence number is a text of three digits, so comparing it as text gives the numeric
    // order. The first 84 rows are the first table.
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo_report WHERE xh <= '084'").as_long(), 84);
    // A key must name a single row, otherwise it would not be clear where a count belongs. The
    // same is asked of the codes in the next statement.
    EXPECT_EQ(r.value("SELECT count(*) FROM (SELECT tjtj FROM vemo_report WHERE tjtj IS NOT NULL "
                      "GROUP BY tjtj HAVING count(*) > 1)")
                  .as_long(),
              0);
    EXPECT_EQ(r.value("SELECT count(*) FROM (SELECT bh FROM vemo_report WHERE bh IS NOT NULL "
                      "GROUP BY bh HAVING count(*) > 1)")
                  .as_long(),
              0);
    // Gives the sequence number of the row with this key, from which the checks below tell the
    // table it lies in.
    auto key_at = [&](const std::string& key) {
        return r.value("SELECT xh FROM vemo_report WHERE tjtj = ?", {key}).to_text();
    };
    auto code_at = [&](const std::string& code) {
        return r.value("SELECT xh FROM vemo_report WHERE bh = ?", {code}).to_text();
    };
    // Table 1 counts over every category, Table 2 the applied technology.
    std::vector<std::string> table1 = required_keys;
    // The computation requires item_150 as well, but its row is not among those of the first
    // table.
    std::erase(table1, "item_150");
    for (const char* k : {"item_cglb=1", "item_cglb=2", "item_cglb=3", "item_21=1", "item_21=5",
                          "item_21=6", "gjkjjh=HJ", "gjkjjh=01", "item_126=02", "item_184=1",
                          "item_184=9", "item_182=1", "item_182=5", "item_183=1"})
        table1.push_back(k);
    for (const auto& key : table1) {
        std::string xh = key_at(key);
        // The empty text sorts before 084 and would pass for a row of the first table, so it is
        // ruled out separately.
        EXPECT_TRUE(!xh.empty() && xh <= "084") << key << " at " << xh;
    }
    for (const char* key :
         {"item_123=A",    "item_123=E", "item_123=HJ", "item_125_1=1", "item_125_1=3",
          "item_2=1",      "item_2=5",   "item_16=1",   "item_16=2",    "item_125=01",
          "item_124_1=13", "item_32=3",  "item_32_1=5", "tyyyfl=1",     "zwzhxyzsr_hj",
          "zwzhxyzsr",     "item_151_1", "item_152_1",  "item_153",     "item_154",
          "hzzhsr",        "jirgzj",     "item_162",    "item_161=HJ",  "item_161=1",
          "item_161=6",    "item_161=7", "yyxg=4",      "zytj=9",       "zhzfzc=5",
          "dwzhzczc=4",    "zhjlbc=1",   "yfryzt=4"}) {
        std::string xh = key_at(key);
        // No separate test for a missing row is needed here, because an empty text is not greater
        // than 084.
        EXPECT_TRUE(xh > "084") << key << " at " << xh;
    }
    for (const char* code : {"CJB01", "CJB011", "CJB012", "CJB017", "CLB01", "CRY011", "CRY016",
                             "CRY021", "CRY026", "CRY031", "CRY036", "LTZ01"}) {
        std::string xh = code_at(code);
        EXPECT_TRUE(!xh.empty() && xh <= "084") << code;
    }
    EXPECT_EQ(code_at("CJB01"), "001");
    for (const char* code : {"CSP01", "CSP06", "CJD01", "CJD03"})
        EXPECT_GT(code_at(code), "084") << code;
    // A remainder row has a code and no key, so the computation must find it by the code.
    for (const char* remainder : {"CJB012", "CRY021", "CRY036", "CSP06", "CJD03"})
        EXPECT_TRUE(r.value("SELECT tjtj FROM vemo_report WHERE bh = ?", {remainder}).is_null())
            << remainder;

    // One university record computed on the shipped template, to show that the rows checked above
    // also receive figures. CJB01 is row 001, which counts each record.
    vemo9test::store_records(r, {record_of("2017", {{"item_62", Value("2")}})});
    vemo9test::in_statistics_window(r, [&](Window& w) {
        compute(r, w, "2017");
        EXPECT_EQ(figures(w, {"CJB01", "item_cglb=1"}),
                  "CJB01:hj=1 CJB01:dzyx=1 item_cglb=1:hj=1 item_cglb=1:dzyx=1");
    });
}

// A sum that the report's columns cannot hold ends the computation like a database error.
TEST(StatisticsPass, ASumBeyondTheReportsColumnsRestoresTheStoredReport) {
    AppRun r;
    r.register_as("1");
    store_keys(r, fixture_keys());
    // The template starts this row at 9999999999, and the pass adds the record's one patent to it.
    // The result is beyond the integer range, and the message must name the row.
    r.sql("UPDATE vemo_report SET hj = 9999999999 WHERE tjtj = 'item_51_3'");
    vemo9test::store_years(r, {"2017"});
    vemo9test::store_report(r, "2017", 1);
    vemo9test::store_records(r, {record_of("2017", {{"item_51_3", Value(1)}})});
    vemo9test::in_statistics_window(r, [&](Window& w) {
        r.d.expect_box({"错误", "统计未完成：item_51_3 行的数值超出整数范围"});
        r.d.at("w_tjbb").click("cb_tj");
        // The single stored row is back in place of the template's many, and all report buttons
        // are on, just as after a database error.
        EXPECT_EQ(dw(w, "dw_1").row_count(), 1);
        EXPECT_EQ(report_states(w), "11111");
        EXPECT_FALSE(r.s.is_valid("w_prompt"));
    });
}
