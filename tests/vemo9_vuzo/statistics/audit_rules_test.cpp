// The audit rules of the statistics report: parsing and evaluation over small reports.
#include "vemo9_vuzo/statistics/audit_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using vemo9_vuzo::audit::failures;
using vemo9_vuzo::audit::parse;

// A report of rows: the code and the seven values hj to qt ("" for a null).
struct Row {
    std::string bh;
    std::array<const char*, 7> values;
};
class Report : public vemo9_vuzo::audit::ReportValues {
  public:
    explicit Report(std::vector<Row> rows) : rows_(std::move(rows)) {}
    long rows() const override { return static_cast<long>(rows_.size()); }
    std::string code(long row) const override { return rows_.at(row - 1).bh; }
    std::optional<rt::Decimal> number(long row, int position) const override {
        std::string_view v = rows_.at(row - 1).values.at(position - 3);
        if (v.empty()) return std::nullopt;
        return rt::Decimal::parse(v);
    }

  private:
    std::vector<Row> rows_;
};

// The worked example of the audit: three rows, B1 to B3.
const Report example({
    {"B1", {"12", "5", "3", "2", "1", "1", "1"}},
    {"B2", {"7", "2", "2", "2", "", "0", "1"}},
    {"B3", {"5", "1", "1", "0", "0", "1", "1"}},
});

TEST(AuditRules, FailingRowsOrColumnsOfEachRule) {
    const Report twice({
        {"A", {"1", "1", "1", "1", "1", "1", "1"}},
        {"A", {"9", "9", "9", "9", "9", "9", "9"}},
    });
    const Report fractions({
        {"S", {"0.30", "0.10", "0.20", "0.3", "", "", ""}},
    });
    const std::vector<long> all_rows{1, 2, 3}, all_columns{3, 4, 5, 6, 7, 8, 9};
    struct Case {
        const char* lb;
        const char* tj;
        const Report& report;
        std::vector<long> fails;
    };
    const Case cases[] = {
        {"H", "hj = dlkyjg + dzyx + qy + yljg + qt", example, {3}},
        {"Z", "B1 >= B2 + B3", example, {9}},
        {"*", "B1 = B2 + B3", example, {4, 7, 9}},
        {"H", "kyzzqy >", example, {2, 3}},        // against 0; the null counts as 0
        {"H", "hj < qy - hj", example, all_rows},  // "-" subtracts
        {"h", "hj = qt", example, {}},             // another kind: skipped
        {"H", "hj => qt", example, {}},            // outside the six: never fails
        {"H", "hj = dlkyjg * hj + dzyx + qy + yljg + qt", example, {3}},  // "*" counts nothing
        {"H", "hj <> kyzzqy", example, {}},
        {"Z", "A = A", twice, {}},
        {"Z", "A <= B1", twice, all_columns},  // no row carries B1
        {"Z", "B3 = A", twice, all_columns},
        {"Z", "B2 >= Z", example, all_columns},  // unknown row code
        {"*", "B1 = *", example, all_columns},
        {"H", "hj = dlkyjg + xmmc", example, all_rows},  // a text column
        {"H", "hj = H", example, all_rows},
        {"*", "B1 B2 + B3", example, all_columns},  // no "="
        {"H", "  hj  =  dlkyjg + dzyx +  qy + yljg + qt   ", example, {3}},
        {"H", "hj = dlkyjg + dzyx", fractions, {}},  // 0.10 + 0.20 = 0.30 exactly
        {"H", "qy = hj", fractions, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lb) + " " + c.tj);
        EXPECT_EQ(failures(parse(c.lb, c.tj), c.report), c.fails);
    }
}

TEST(AuditRules, AHorizontalRuleOnAReportWithoutRowsChecksNothing) {
    EXPECT_TRUE(failures(parse("H", "hj = H"), Report({})).empty());
}

}  // namespace
