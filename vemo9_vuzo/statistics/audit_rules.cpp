#include "vemo9_vuzo/statistics/audit_rules.h"

#include <array>

namespace vemo9_vuzo::audit {

namespace {

std::vector<std::string> tokens_of(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t begin = text.find_first_not_of(' ', at);
        if (begin == std::string_view::npos) break;
        std::size_t end = text.find(' ', begin);
        if (end == std::string_view::npos) end = text.size();
        tokens.emplace_back(text.substr(begin, end - begin));
        at = end;
    }
    return tokens;
}

// A sum: an operand, then pairs of an operator and an operand; a dangling operator counts
// for nothing.
std::vector<Term> sum_of(const std::vector<std::string>& t, std::size_t from, std::size_t to) {
    std::vector<Term> sum;
    if (from >= to) return sum;
    sum.push_back({true, false, t[from]});
    for (std::size_t i = from + 1; i + 1 < to; i += 2) {
        const std::string& op = t[i];
        sum.push_back({op == "+" || op == "-", op == "-", t[i + 1]});
    }
    return sum;
}

// The value of one operand at a row (Horizontal) or column position (the others); nullopt
// when the operand resolves to nothing.
using Lookup = std::optional<rt::Decimal> (*)(const ReportValues&, const std::string&, long);

std::optional<rt::Decimal> by_column(const ReportValues& r, const std::string& name, long row) {
    int position = value_column(name);
    if (position == 0) return std::nullopt;
    return r.number(row, position).value_or(rt::Decimal{});
}

std::optional<rt::Decimal> by_code(const ReportValues& r, const std::string& code, long column) {
    for (long row = 1, n = r.rows(); row <= n; ++row) {
        if (r.code(row) == code)
            return r.number(row, static_cast<int>(column)).value_or(rt::Decimal{});
    }
    return std::nullopt;
}

std::optional<rt::Decimal> sum(const std::vector<Term>& terms, const ReportValues& r, long at,
                               Lookup lookup) {
    rt::Decimal total;
    for (const Term& term : terms) {
        if (!term.counts) continue;
        auto v = lookup(r, term.operand, at);
        if (!v) return std::nullopt;
        total = term.negative ? total - *v : total + *v;
    }
    return total;
}

bool holds(const std::string& op, const rt::Decimal& lv, const rt::Decimal& rv) {
    if (op == "=") return lv == rv;
    if (op == ">=") return lv >= rv;
    if (op == "<=") return lv <= rv;
    if (op == ">") return lv > rv;
    if (op == "<") return lv < rv;
    if (op == "<>") return lv != rv;
    return true;
}

bool fails_at(const Rule& rule, const ReportValues& r, long at, Lookup lookup) {
    if (rule.malformed) return true;
    if (rule.kind == Kind::SumEquality) {
        auto a = sum(rule.side1, r, at, lookup);
        auto b = sum(rule.side2, r, at, lookup);
        return !a || !b || *a != *b;
    }
    auto lv = lookup(r, rule.left, at);
    auto rv = sum(rule.right, r, at, lookup);
    return !lv || !rv || !holds(rule.comparison, *lv, *rv);
}

}  // namespace

int value_column(std::string_view name) {
    static constexpr std::array<std::string_view, 7> names{"hj",     "dlkyjg", "dzyx", "qy",
                                                           "kyzzqy", "yljg",   "qt"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i) + first_value_column;
    }
    return 0;
}

Rule parse(std::string_view lb, std::string_view tj) {
    Rule rule;
    rule.kind = lb == "H"   ? Kind::Horizontal
                : lb == "Z" ? Kind::Vertical
                : lb == "*" ? Kind::SumEquality
                            : Kind::Other;
    auto t = tokens_of(tj);
    if (rule.kind == Kind::SumEquality) {
        std::size_t eq = 0;
        while (eq < t.size() && t[eq] != "=")
            ++eq;
        rule.malformed = eq == t.size();
        rule.side1 = sum_of(t, 0, eq);
        if (!rule.malformed) rule.side2 = sum_of(t, eq + 1, t.size());
        return rule;
    }
    if (!t.empty()) rule.left = t[0];
    if (t.size() > 1) rule.comparison = t[1];
    rule.right = sum_of(t, 2, t.size());
    return rule;
}

std::vector<long> failures(const Rule& rule, const ReportValues& report) {
    std::vector<long> at;
    switch (rule.kind) {
        case Kind::Horizontal:
            for (long row = 1; row <= report.rows(); ++row) {
                if (fails_at(rule, report, row, by_column)) at.push_back(row);
            }
            break;
        case Kind::Vertical:
        case Kind::SumEquality:
            for (long c = first_value_column; c <= last_value_column; ++c) {
                if (fails_at(rule, report, c, by_code)) at.push_back(c);
            }
            break;
        case Kind::Other:
            break;
    }
    return at;
}

}  // namespace vemo9_vuzo::audit
