/*
 * Exact decimal arithmetic on a 64-bit coefficient and a scale. The operators work in 128 bits,
 * shift scales with rescale() and pass the result to make(), which gives up decimals until the
 * coefficient fits 18 digits. Overflow, a scale out of range and division by zero throw
 * DecimalError, while parse() answers nullopt for text it can't hold.
 */
#include "runtime/base/decimal.h"

#include <algorithm>

namespace rt {
namespace {

__extension__ using i128 = __int128;

constexpr std::int64_t limit = 999'999'999'999'999'999;  // 18 nines

i128 pow10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Decimal make(i128 coef, int scale) {
    // Drop digits after the point while the coefficient is too long, rounding the last one.
    while ((coef > limit || coef < -limit) && scale > 0) {
        i128 q = coef / 10, r = coef % 10;
        if (r >= 5) ++q;
        if (r <= -5) --q;
        coef = q, --scale;
    }
    if (coef > limit || coef < -limit) throw DecimalError("数值超出 18 位有效数字的范围");
    return Decimal::from_parts(static_cast<std::int64_t>(coef), scale);
}

// Rescales a coefficient from scale `from` to scale `to`; `round` picks half away from zero
// over truncation when digits are dropped.
i128 rescale(i128 coef, int from, int to, bool round) {
    if (to >= from) return coef * pow10(to - from);
    i128 p = pow10(from - to);
    // The remainder has the sign of the coefficient, hence the two tests: -2.5 at scale 0 gives q
    // = -2 and r = -5, and -10 <= -10 moves q to -3.
    i128 q = coef / p, r = coef % p;
    if (round) {
        if (r * 2 >= p) ++q;
        if (r * 2 <= -p) --q;
    }
    return q;
}

void check_scale(int scale) {
    if (scale < 0 || scale > Decimal::max_scale) throw DecimalError("小数位数超出范围");
}

}  // namespace

Decimal::Decimal(std::int64_t whole) : coef_(whole) {
    if (whole > limit || whole < -limit) throw DecimalError("数值超出 18 位有效数字的范围");
}

Decimal Decimal::from_parts(std::int64_t coefficient, int scale) {
    check_scale(scale);
    if (coefficient > limit || coefficient < -limit)
        throw DecimalError("数值超出 18 位有效数字的范围");
    Decimal d;
    d.coef_ = coefficient;
    d.scale_ = scale;
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    while (n > i && text[n - 1] == ' ')
        --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    i128 coef = 0;
    int digits = 0, scale = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        any = true;
        // Zeros at the front of the whole part don't count toward the 18 digits, but zeros after
        // the point do and raise the scale: "0.05" becomes coefficient 5 with scale 2.
        if (coef == 0 && c == '0' && !point) continue;  // leading zeros
        // Too many digits refuse the text rather than round it, so coef stays in range and
        // from_parts() below doesn't throw.
        if (++digits > max_digits || (point && scale >= max_scale)) return std::nullopt;
        coef = coef * 10 + (c - '0');
        if (point) ++scale;
    }
    if (!any) return std::nullopt;
    return from_parts(static_cast<std::int64_t>(negative ? -coef : coef), scale);
}

bool Decimal::is_whole() const {
    return scale_ == 0 || coef_ % static_cast<std::int64_t>(pow10(scale_)) == 0;
}

std::string Decimal::to_string() const {
    std::string digits = std::to_string(coef_ < 0 ? -coef_ : coef_);
    if (scale_ > 0) {
        // Zeros go in front so that a digit stands before the point: coefficient 5 with scale 2
        // turns from "5" to "005" to "0.05".
        if (digits.size() <= static_cast<std::size_t>(scale_))
            digits.insert(0, static_cast<std::size_t>(scale_) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale_), 1, '.');
    }
    return coef_ < 0 ? "-" + digits : digits;
}

Decimal Decimal::round(int scale) const {
    check_scale(scale);
    // A larger scale can push the coefficient past 18 digits; make() then takes appended zeros off
    // again, so the result can have fewer decimals than asked for.
    return make(rescale(coef_, scale_, scale, true), scale);
}

Decimal Decimal::truncate(int scale) const {
    check_scale(scale);
    return make(rescale(coef_, scale_, scale, false), scale);
}

Decimal Decimal::with_scale_at_least(int scale) const {
    return scale > scale_ ? round(scale) : *this;
}

Decimal Decimal::normalized() const {
    Decimal d = *this;
    while (d.scale_ > 0 && d.coef_ % 10 == 0)
        d.coef_ /= 10, --d.scale_;
    return d;
}

std::int64_t Decimal::to_long_truncated() const {
    return static_cast<std::int64_t>(rescale(coef_, scale_, 0, false));
}

std::int64_t Decimal::to_long_rounded() const {
    return static_cast<std::int64_t>(rescale(coef_, scale_, 0, true));
}

Decimal Decimal::operator-() const {
    return from_parts(-coef_, scale_);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    int s = std::max(a.scale_, b.scale_);
    return make(rescale(a.coef_, a.scale_, s, false) + rescale(b.coef_, b.scale_, s, false), s);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + -b;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    int s = a.scale_ + b.scale_;
    // Two coefficients of 18 digits give at most 36, which 128 bits hold. 1.25 * 0.4 is 500 at
    // scale 3, so 0.500.
    i128 c = static_cast<i128>(a.coef_) * b.coef_;
    if (s > Decimal::max_scale) c = rescale(c, s, Decimal::max_scale, true), s = Decimal::max_scale;
    return make(c, s);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.coef_ == 0) throw DecimalError("除数为零");
    // Divide at the largest scale that keeps the intermediate inside 128 bits (the dividend's
    // coefficient has at most 18 digits, so it may be scaled by 10^20), rounding half away from
    // zero; trailing zeros beyond the larger scale of the operands are then dropped.
    int target = std::min(Decimal::max_scale, 20 + a.scale_ - b.scale_);
    // target + b.scale_ is never below a.scale_, so this only appends zeros. 12.50 / 5 runs at
    // target 18 and yields 2.5 * 10^18, which the loop below cuts to 250 at scale 2, the larger
    // operand scale: 2.50.
    i128 num = rescale(a.coef_, a.scale_, target + b.scale_, false);
    i128 den = b.coef_;
    i128 q = num / den, r = num % den;
    // The sign is taken from the operands because q may have been cut to 0, which shows none.
    bool negative = (num < 0) != (den < 0);
    if ((r < 0 ? -r : r) * 2 >= (den < 0 ? -den : den)) q += negative ? -1 : 1;
    int keep = std::max(a.scale_, b.scale_);
    while (target > keep && q % 10 == 0)
        q /= 10, --target;
    return make(q, target);
}

int Decimal::compare(const Decimal& b) const {
    // Going to the larger scale loses no digits: 1.50 and 1.5 are compared as 150 and 150.
    int s = std::max(scale_, b.scale_);
    i128 x = rescale(coef_, scale_, s, false), y = rescale(b.coef_, b.scale_, s, false);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace rt
