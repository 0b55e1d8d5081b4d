// The rows the computation derives from other rows once every record is counted: the
// intellectual-property and funding totals, the CRY, CJB and CLB01 remainders and the LTZ
// totals, on templates whose rows hold figures; and the figures a signed 32-bit whole number
// cannot hold.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/vemo9_vuzo/statistics/pass_cases.h"

namespace {

using namespace statistics_cases;

// A coded template row and its seven figures "hj dlkyjg dzyx qy kyzzqy yljg qt" (whole
// numbers, as the template holds them), "-" empty; a key makes the records count into it.
struct Row {
    const char* bh;
    const char* figures;
    const char* tjtj = nullptr;
};

Value figure(const std::string& text) {
    return text == "-" ? Value::null(rt::Type::Decimal) : Value(*rt::Decimal::parse(text));
}

// The fixture's keys, then these coded rows in order.
void store_rows(AppRun& r, const std::vector<Row>& rows) {
    store_keys(r, fixture_keys());
    int n = 1 + static_cast<int>(fixture_keys().size());
    for (const Row& row : rows) {
        rt::db::Params p = {vemo9test::report_xh(++n), "行" + std::to_string(n), row.bh};
        std::istringstream in(row.figures);
        for (std::string f; in >> f;)
            p.push_back(figure(f));
        ASSERT_EQ(p.size(), 10u) << row.bh;
        p.push_back(row.tjtj ? Value(row.tjtj) : Value::null(rt::Type::Text));
        r.sql(
            "INSERT INTO vemo_report (xh, xmmc, bh, hj, dlkyjg, dzyx, qy, kyzzqy, yljg, qt, "
            "tjtj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            p);
    }
}

// The seven figures of the first row with this code, or key when it has none, as Row writes
// them.
std::string cells(Window& w, const std::string& wanted) {
    auto& grid = dw(w, "dw_1");
    for (long row = 1; row <= grid.row_count(); ++row) {
        std::string code = grid.get_item_string(row, "bh").to_text();
        if ((code.empty() ? label(grid, row) : code) != wanted) continue;
        std::string out;
        for (const char* c : {"hj", "dlkyjg", "dzyx", "qy", "kyzzqy", "yljg", "qt"}) {
            Value v = grid.get_item_number(row, c);
            if (!out.empty()) out += ' ';
            out += v.is_null() ? "-" : v.as_decimal().normalized().to_string();
        }
        return out;
    }
    return "no row";
}

// Computes the year 2017 and compares the rows.
void expect_rows(AppRun& r, const std::vector<Row>& expected) {
    vemo9test::in_statistics_window(r, [&](Window& w) {
        compute(r, w, "2017");
        for (const Row& row : expected)
            EXPECT_EQ(cells(w, row.bh), row.figures) << row.bh;
    });
}

TEST(StatisticsDerivedRows, RemaindersAndTotalsOfATemplateThatHoldsFigures) {
    AppRun r;
    r.register_as("1");
    store_rows(r, {
                      {"CRY011", "10 1 2 3 1 2 2"},       {"CRY012", "5 5 - - - - -"},
                      {"CRY02", "4 1 1 1 - 1 -"},         {"XCRY029", "20 2 - - - - -"},
                      {"CRY021", "99 99 99 99 99 99 99"}, {"CRY036", "7 7 7 7 7 7 7"},
                      {"CJB011", "3 3 - - - - -"},        {"CJB013", "2 - 2 - - - -"},
                      {"CJB012", "50 50 50 50 50 50 50"}, {"CLB01", "100 10 20 30 5 20 20"},
                      {"CLB01", "1 1 1 1 1 1 1"},         {"CSP01", "10 1 2 3 1 2 2"},
                      {"CSP05", "-2 - - - - - -"},        {"CSP06", "9 9 9 9 9 9 9"},
                      {"LTZ01", "50 1 2 0 9 - 1"},        {"XLTZ01", "8 - - - 5 - -"},
                      {"LTZ02", "- - - - - - -"},         {"CJD03", "1 1 1 1 1 1 1"},
                      {"CJD01", "1 1 - - - - -"},         {"CJD02", "2 - 2 - - - -"},
                  });
    expect_rows(r, {
                       // CRY011 and CRY012 less CRY02 and XCRY029: a negative remainder.
                       {"CRY021", "-9 3 1 2 1 1 2"},
                       {"CRY02", "4 1 1 1 - 1 -"},
                       // No member: the row keeps what it held.
                       {"CRY036", "7 7 7 7 7 7 7"},
                       // No CJB01: its members are subtracted from 0.
                       {"CJB012", "-5 -3 -2 0 0 0 0"},
                       // The first CLB01; -2.7 reads -2.
                       {"CSP06", "92 9 18 27 4 18 18"},
                       {"CSP05", "-2 - - - - - -"},
                       // A member in the last row.
                       {"CJD03", "97 9 18 30 5 20 20"},
                       {"LTZ01", "4 1 2 0 9 - 1"},
                       {"XLTZ01", "0 - - - 5 - -"},
                       {"LTZ02", "0 - - - - - -"},
                       {"item_51=HJ", "0 0 0 0 0 0 0"},
                       {"item_149", "0 0 0 0 0 0 0"},
                   });
}

// Fractions come from the records' amounts: each cell read back is cut toward zero, the rows
// read keep their fractions.
TEST(StatisticsDerivedRows, WithoutCLB01OrTheGroupTotalsAndWithFractions) {
    AppRun r;
    r.register_as("1");
    store_rows(r, {
                      {"CRY025", "2 2 - - - - -"},
                      {"CRY021", "5 5 5 5 5 5 5"},
                      {"CJB01", "10 5 5 - - - -"},
                      {"CJB017", "4 4 - - - - -"},
                      {"CJB012", "- - - - - - -"},
                      {"CSP02", "4 1 1 1 1 1 0"},
                      {"CSP05", "- - - - - - -", "item_154"},
                      {"CSP06", "3 3 3 3 3 3 3"},
                      {"CJD03", "6 6 6 6 6 6 6"},
                      {"LTZ01", "- - - - - - -", "item_153"},
                  });
    auto amount = [](const char* text) { return Value(*rt::Decimal::parse(text)); };
    vemo9test::store_records(
        r, {record_of("2017", {{"item_62", Value("1")},
                               {"item_153", amount("1.50")},
                               {"item_141", amount("1.50")}}),
            {.item_4 = "2017000002",
             .columns = {{"item_62", Value("2")},
                         {"item_153", amount("2.70")},
                         {"item_148", amount("2.70")}}},
            {.item_4 = "2017000003",
             .columns = {{"item_62", Value("9")}, {"item_154", amount("-2.70")}}}});
    expect_rows(r, {
                       {"CRY021", "-2 -2 0 0 0 0 0"},
                       {"CJB012", "6 1 5 0 0 0 0"},
                       // Without CLB01 its breakdown is subtracted from 0; -2.7 reads -2.
                       {"CSP05", "-2.7 0 0 - - - -2.7"},
                       {"CSP06", "-2 -1 -1 -1 -1 -1 2"},
                       {"CJD03", "6 6 6 6 6 6 6"},
                       {"LTZ01", "3 1.5 2.7 - - - 0"},
                       {"item_149", "3 1 2 0 0 0 0"},
                       {"item_141", "1.5 1.5 - - - - -"},
                       {"item_148", "2.7 - 2.7 - - - -"},
                   });
}

// The totals replace what the records added into their rows.
TEST(StatisticsDerivedRows, TotalsOfARecordsPatentsFormsAndFunding) {
    run_cases({{"two patents and two forms",
                {{"item_62", Value("1")},
                 {"item_51", Value("3;9;")},
                 {"item_149", Value(9)},
                 {"item_141", Value(2)}},
                "1",
                "item_51=HJ:hj=4 item_51=HJ:dlkyjg=4 item_51=HJ:dzyx=0 item_51=HJ:qy=0 "
                "item_51=HJ:kyzzqy=0 item_51=HJ:yljg=0 item_51=HJ:qt=0 item_149:hj=2 "
                "item_149:dlkyjg=2 item_149:dzyx=0 item_149:qy=0 item_149:kyzzqy=0 "
                "item_149:yljg=0 item_149:qt=0",
                {},
                {Value("1"), Value("1")}}},
              {"item_51=HJ", "item_149"});
}

// A figure beyond a signed 32-bit whole number ends the computation, naming the row it was
// computing; the stored report of the year is back.
TEST(StatisticsDerivedRows, AFigureBeyondThirtyTwoBitsRestoresTheStoredReport) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* text;
    };
    const Case cases[] = {
        {"members' sum",
         {{"CSP01", "2147483647 - - - - - -"},
          {"CSP02", "1 - - - - - -"},
          {"CSP06", "- - - - - - -"}},
         "统计未完成：CSP06 行的数值超出整数范围"},
        {"a member read back",
         {{"CJB011", "- - - - - 3000000000 -"}, {"CJB012", "- - - - - - -"}},
         "统计未完成：CJB012 行的数值超出整数范围"},
        {"a difference",
         {{"CLB01", "-2147483648 - - - - - -"},
          {"CJD01", "1 - - - - - -"},
          {"CJD03", "- - - - - - -"}},
         "统计未完成：CJD03 行的数值超出整数范围"},
        {"an LTZ sum",
         {{"LTZ01", "- 2147483647 1 - - - -"}},
         "统计未完成：LTZ01 行的数值超出整数范围"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        store_rows(r, c.rows);
        vemo9test::store_years(r, {"2017"});
        vemo9test::store_report(r, "2017", 2);
        vemo9test::in_statistics_window(r, [&](Window& w) {
            r.d.expect_box({"错误", c.text});
            r.d.at("w_tjbb").click("cb_tj");
            EXPECT_EQ(dw(w, "dw_1").row_count(), 2);
            EXPECT_EQ(w.var("newid").text(), "0");
            EXPECT_FALSE(r.s.is_valid("w_prompt"));
        });
    }
}

}  // namespace
