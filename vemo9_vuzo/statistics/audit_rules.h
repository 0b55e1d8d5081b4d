#pragma once
// The audit rules of the statistics report, parsed once into a small tree and evaluated over
// the report's rows ("H") or its seven value columns ("Z" and "*"). A rule that cannot be
// evaluated (an operand that names no value column or no row, a "*" rule without "=") fails
// at every place it is evaluated, so a broken rule never passes silently.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/decimal.h"

namespace vemo9_vuzo::audit {

// The report as the rules read it: rows 1 to rows(), the row code `bh` of a row, and the
// number of a row at a column position of d_tj_report_result (3 to 9; nullopt for a null).
class ReportValues {
  public:
    virtual ~ReportValues() = default;
    virtual long rows() const = 0;
    virtual std::string code(long row) const = 0;
    virtual std::optional<rt::Decimal> number(long row, int position) const = 0;
};

constexpr int first_value_column = 3;
constexpr int last_value_column = 9;

enum class Kind { Horizontal, Vertical, SumEquality, Other };

struct Term {
    bool counts = true;  // false after an arithmetic operator other than "+" and "-"
    bool negative = false;
    std::string operand;
};

struct Rule {
    Kind kind = Kind::Other;
    bool malformed = false;  // a "*" rule without "="
    std::string left;        // "H" and "Z": the left operand
    std::string comparison;  // "H" and "Z": "=", ">=", ... ; any other never fails
    std::vector<Term> right;
    std::vector<Term> side1;  // "*": the two sums that must be equal
    std::vector<Term> side2;
};

// `lb` exactly "H", "Z" or "*" (letter case counts); the text split at runs of blanks.
Rule parse(std::string_view lb, std::string_view tj);

// The rows (Horizontal) or column positions (Vertical, SumEquality) where the rule fails, in
// ascending order; empty for a rule of another kind.
std::vector<long> failures(const Rule& rule, const ReportValues& report);

// The column position of a value column's name ("hj" 3 to "qt" 9), 0 for any other name.
int value_column(std::string_view name);

}  // namespace vemo9_vuzo::audit
