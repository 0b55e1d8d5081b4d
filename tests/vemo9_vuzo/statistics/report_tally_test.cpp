// The counting of the statistics computation over a small report: the index by condition key
// and row code, the additions into the type column and the total, the option counts, and the
// cells written back into the grid.
#include "vemo9_vuzo/statistics/w_tjbb_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/script_error.h"

namespace {

using rt::Decimal;
using rt::Value;
using vemo9_vuzo::ReportTally;

struct Line {
    Value bh, tjtj;
    Value hj{}, dzyx{};  // figures the template holds
};

// A report grid holding `lines` as the template gave them.
struct Grid {
    rt::dw::DataStore dw{"d_tj_report_result"};
    explicit Grid(const std::vector<Line>& lines) {
        for (const Line& l : lines) {
            long row = dw.insert_row(0);
            dw.set_item(row, "bh", l.bh);
            dw.set_item(row, "tjtj", l.tjtj);
            dw.set_item(row, "hj", l.hj);
            dw.set_item(row, "dzyx", l.dzyx);
        }
    }
};

// The non-empty cells of a row, "column=value" joined by blanks, in column order.
std::string cells(const ReportTally& t, long row) {
    std::string out;
    for (std::string_view c : ReportTally::columns) {
        Value v = t.cell(row, c);
        if (v.is_null()) continue;
        if (!out.empty()) out += ' ';
        out += std::string(c) + "=" + v.as_decimal().normalized().to_string();
    }
    return out;
}

const Value null_text = Value::null(rt::Type::Text);

TEST(ReportTally, KeysAndCodesAreFoundWholeAndTheFirstRowWins) {
    Grid g({{"R1", null_text},
            {"A", "item_21=5"},
            {"B", "item_21=5"},
            {"B", " item_21=6"},
            {null_text, "ITEM_21=6"},
            {"CRY02", "item_126=19"}});
    ReportTally t(g.dw);
    EXPECT_EQ(t.row_count(), 6);
    EXPECT_EQ(t.find_key("item_21=5"), 2);
    EXPECT_EQ(t.find_key("item_21", Value("5")), 2);
    // No trimming, no change of case, no part of a key.
    EXPECT_EQ(t.find_key("item_21=6"), 0);
    EXPECT_EQ(t.find_key("item_21", Value(" 6")), 0);
    EXPECT_EQ(t.find_key("item_21="), 0);
    EXPECT_EQ(t.find_key("item_126", Value("19")), 6);
    // A key built from a null value finds nothing, an empty one only its own key.
    EXPECT_EQ(t.find_key("item_126", null_text), 0);
    EXPECT_EQ(t.find_key(""), 0);
    EXPECT_EQ(t.rows_coded("B"), (std::vector<long>{3, 4}));
    EXPECT_TRUE(t.rows_coded("CRY0").empty());
    EXPECT_TRUE(t.rows_coded("").empty());
}

TEST(ReportTally, AdditionsReachTheTypeColumnAndTheTotalButNeverTheTotalFromKyzzqy) {
    Grid g({{"R1", null_text}, {"R2", "k", Value(Decimal(3)), null_text}});
    ReportTally t(g.dw);
    // An ordinary university record into empty cells.
    t.settjz(1, "dzyx", 1);
    EXPECT_EQ(cells(t, 1), "hj=1 dzyx=1");
    // A converted enterprise: its type column, then kyzzqy alone.
    t.settjz(1, "qy", 1);
    t.settjz(1, "kyzzqy", 1);
    EXPECT_EQ(cells(t, 1), "hj=2 dzyx=1 qy=1 kyzzqy=1");
    t.settjz(2, "kyzzqy", 5);
    EXPECT_EQ(cells(t, 2), "hj=3 kyzzqy=5");
    // The fraction stays: 3 + 12.5.
    t.settjz(2, "qt", Decimal::from_parts(125, 1));
    EXPECT_EQ(cells(t, 2), "hj=15.5 kyzzqy=5 qt=12.5");
}

TEST(ReportTally, ARowThatDoesNotExistIsSkippedOnlyByTheTestingForm) {
    Grid g({{"R1", null_text}});
    ReportTally t(g.dw);
    for (long row : {0L, -1L}) {
        t.settjz1(row, "qt", 1);
        EXPECT_THROW(t.settjz(row, "qt", 1), rt::ScriptError) << row;
    }
    EXPECT_THROW(t.settjz1(2, "qt", 1), rt::ScriptError);
    EXPECT_THROW(t.settjz(1, "total", 1), rt::ScriptError);
    EXPECT_EQ(cells(t, 1), "");
}

TEST(ReportTally, OptionsAreCountedByTheirCharacterWhereTheTemplateHasARow) {
    struct Case {
        const char* name;
        Value value;
        int indexnum;
        const char* mark;
        std::vector<std::string> counted;  // cells of the rows yyxg=1 to yyxg=4
    };
    const Case cases[] = {
        {"the codes 2 and 4", Value("2;4;"), 4, "null", {"", "hj=1 dzyx=1", "", "hj=1 dzyx=1"}},
        {"order does not matter", Value("4;1;"), 4, "null", {"hj=1 dzyx=1", "", "", "hj=1 dzyx=1"}},
        {"a converted enterprise", Value("1;"), 4, "kyzzqy", {"hj=1 dzyx=1 kyzzqy=1", "", "", ""}},
        {"empty", Value(""), 4, "null", {"", "", "", ""}},
        {"null", null_text, 4, "null", {"", "", "", ""}},
        {"no options", Value("1;2;"), 0, "null", {"", "", "", ""}},
        {"beyond the list",
         Value("1;2;3;4;5;"),
         9,
         "null",
         {"hj=1 dzyx=1", "hj=1 dzyx=1", "", "hj=1 dzyx=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The template has no row yyxg=3, and a row yyxg=; that no option may reach.
        Grid g({{"R1", "yyxg=1"}, {"R2", "yyxg=2"}, {"R4", "yyxg=4"}, {"R5", "yyxg=;"}});
        ReportTally t(g.dw);
        // The third option stands beyond the end of a list of two codes.
        std::string_view options = c.name == std::string("beyond the list") ? "1;2;4;" : "1;2;3;4;";
        t.tj_multi("dzyx", c.mark, options, "yyxg", c.value, c.indexnum);
        std::vector<std::string> counted = {cells(t, 1), cells(t, 2), "", cells(t, 3)};
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(cells(t, 4), "");
    }
}

TEST(ReportTally, OnlyCellsThatWereAddedToGoBackIntoTheGrid) {
    Grid g({{"R1", null_text, Value(Decimal(7)), null_text}, {"R2", "k"}});
    ReportTally t(g.dw);
    t.settjz(2, "dzyx", Decimal::from_parts(1275, 2));
    t.settjz(2, "dzyx", 0);
    // The grid is untouched until the tally is written.
    EXPECT_TRUE(g.dw.get_item_number(2, "hj").is_null());
    t.write_to(g.dw);
    EXPECT_EQ(g.dw.get_item_number(1, "hj").as_decimal(), Decimal(7));
    EXPECT_TRUE(g.dw.get_item_number(1, "dzyx").is_null());
    EXPECT_EQ(g.dw.get_item_number(2, "hj").as_decimal(), Decimal::from_parts(1275, 2));
    EXPECT_EQ(g.dw.get_item_number(2, "dzyx").as_decimal(), Decimal::from_parts(1275, 2));
    EXPECT_TRUE(g.dw.get_item_number(2, "qt").is_null());
}

TEST(ReportTally, ASumBeyondTheReportsColumnsNamesItsRow) {
    Grid g({{"R1", null_text}, {null_text, "item_149"}});
    ReportTally t(g.dw);
    // numeric(12,2) holds ten whole digits.
    t.settjz(1, "qt", Decimal(9'999'999'999));
    t.settjz(2, "qt", Decimal(9'999'999'999));
    t.settjz(2, "qt", 1);
    try {
        t.write_to(g.dw);
        FAIL() << "the sum was written";
    } catch (const vemo9_vuzo::ReportRangeError& e) {
        EXPECT_STREQ(e.what(), "item_149 行的数值超出整数范围");
    }
    // Beyond the 18 digits of the tally itself.
    t.settjz(1, "kyzzqy", Decimal(999'999'999'999'999'999));
    EXPECT_THROW(t.settjz(1, "kyzzqy", 1), vemo9_vuzo::ReportRangeError);
}

}  // namespace
