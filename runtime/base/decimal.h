#pragma once
// Exact decimal numbers with a scale, for numeric(p,s) columns, money and counts. A Decimal is
// a coefficient of at most 18 digits and a scale of 0 to 18 digits after the point; 12.50 keeps
// its scale. No binary floating point is involved anywhere.
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

// Overflow beyond 18 digits, division by zero, a scale out of range.
class DecimalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Decimal {
  public:
    static constexpr int max_digits = 18;
    static constexpr int max_scale = 18;

    Decimal() = default;          // 0 with scale 0
    Decimal(std::int64_t whole);  // NOLINT: a whole number is a Decimal of scale 0
    static Decimal from_parts(std::int64_t coefficient, int scale);  // coefficient * 10^-scale

    // Plain decimal text: optional blanks, optional sign, digits with at most one '.', at least
    // one digit, optional blanks ("12", "-0.50", "+3.", ".5"). No exponent, no grouping.
    static std::optional<Decimal> parse(std::string_view text);

    std::int64_t coefficient() const { return coef_; }
    int scale() const { return scale_; }
    bool is_zero() const { return coef_ == 0; }
    bool is_negative() const { return coef_ < 0; }
    bool is_whole() const;

    // Plain digits, '-' when negative, '.' and exactly scale() decimals: "12.50", "-0.10", "7".
    std::string to_string() const;

    // The same value at another scale: more digits append zeros; fewer digits round half away
    // from zero (12.345 -> 12.35, -2.5 -> -3 at scale 0) or cut toward zero (12.99 -> 12).
    Decimal round(int scale) const;
    Decimal truncate(int scale) const;
    Decimal with_scale_at_least(int scale) const;  // appends zeros only
    Decimal normalized() const;                    // trailing zeros removed: 1.50 -> 1.5

    // Whole-number conversions are always explicit about the rule.
    std::int64_t to_long_truncated() const;
    std::int64_t to_long_rounded() const;  // half away from zero

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);  // scale: the larger
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);  // scale: the sum, at most 18
    // Scale: the larger of the two, or more when needed, up to 18 digits after rounding; throws
    // DecimalError on division by zero.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }

    // Numeric comparison: 1.50 == 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.compare(b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return a.compare(b) <=> 0;
    }
    int compare(const Decimal& b) const;

  private:
    std::int64_t coef_ = 0;
    int scale_ = 0;
};

}  // namespace rt
