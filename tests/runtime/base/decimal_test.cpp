/*
 * Exercises exact decimal numbers that carry their scale: parsing, arithmetic, rounding and
 * comparison. Results are mostly compared as text, because equality ignores scale and would let a
 * lost trailing zero pass.
 */
#include "runtime/base/decimal.h"

#include <gtest/gtest.h>

using rt::Decimal;

// Throws on text that does not parse, so a mistyped literal fails its test instead of
// dereferencing an empty optional.
Decimal D(const char* s) {
    auto d = Decimal::parse(s);
    if (!d) throw std::runtime_error(std::string("bad decimal ") + s);
    return *d;
}

TEST(Decimal, ParsesAndPrintsKeepingScale) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"12.50", "12.50"}, {"-0.10", "-0.10"},
                 {" 7 ", "7"},       {"+3.", "3"},
                 {".5", "0.5"},      {"0007", "7"},
                 {"-0", "0"},        {"1234567.89", "1234567.89"},
                 {"0.000", "0.000"}, {"999999999999999999", "999999999999999999"}};
    for (auto c : cases)
        EXPECT_EQ(D(c.in).to_string(), c.out) << c.in;
    // Eighteen digits are accepted above; the last entry here has nineteen and is refused.
    for (const char* bad :
         {"", " ", "1e5", "1,000", "1.2.3", "abc", "--1", "1 2", "1000000000000000000"})
        EXPECT_FALSE(Decimal::parse(bad).has_value()) << bad;
}

TEST(Decimal, ArithmeticIsExact) {
    EXPECT_EQ((D("0.1") + D("0.2")).to_string(), "0.3");
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ((D("12.50") - D("0.5")).to_string(), "12.00");
    EXPECT_EQ((D("1.25") * D("4")).to_string(), "5.00");
    EXPECT_EQ((D("10") / D("4")).to_string(), "2.5");
    // A quotient that does not end is carried to 18 decimals.
    EXPECT_EQ((D("1") / D("3")).to_string(), "0.333333333333333333");
    EXPECT_EQ((D("2") / D("3")).round(2).to_string(), "0.67");
    EXPECT_EQ((D("-7.50") / D("2.5")).to_string(), "-3.00");
    EXPECT_THROW(D("1") / D("0"), rt::DecimalError);
    // The sum would need a nineteenth digit, which is reported by an exception rather than
    // wrapped.
    EXPECT_THROW(D("999999999999999999") + D("1"), rt::DecimalError);
    // Rounding at each step gives 0.01, 0.02 (from 0.016) and 0.03 (from 0.026); rounding 0.018
    // once would give 0.02.
    Decimal sum;
    for (int i = 0; i < 3; ++i)
        sum = (sum + D("0.006")).round(2);
    EXPECT_EQ(sum.to_string(), "0.03");
}

TEST(Decimal, RoundsHalfAwayFromZeroAndTruncatesTowardZero) {
    struct Case {
        const char* in;
        int scale;
        const char* rounded;
        const char* truncated;
    } cases[] = {{"12.5", 0, "13", "12"},
                 {"-3.7", 0, "-4", "-3"},
                 {"0.5", 0, "1", "0"},
                 {"2.5", 0, "3", "2"},
                 {"-2.5", 0, "-3", "-2"},
                 {"12.99", 0, "13", "12"},
                 {"12.345", 2, "12.35", "12.34"},
                 {"1.5", 2, "1.50", "1.50"}};
    // Rounding to a larger scale pads with zeros, so 1.5 at scale 2 becomes 1.50 both ways.
    for (auto c : cases) {
        EXPECT_EQ(D(c.in).round(c.scale).to_string(), c.rounded) << c.in;
        EXPECT_EQ(D(c.in).truncate(c.scale).to_string(), c.truncated) << c.in;
    }
    EXPECT_EQ(D("12.50").to_long_rounded(), 13);
    EXPECT_EQ(D("-12.99").to_long_truncated(), -12);
}

TEST(Decimal, ComparesNumerically) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    // As text "9999999.99" would sort after "10000000"; the order has to come from the value.
    EXPECT_LT(D("9999999.99"), D("10000000"));
    EXPECT_GT(D("-0.01"), D("-0.1"));
    EXPECT_TRUE(D("12.00").is_whole());
    EXPECT_FALSE(D("12.01").is_whole());
    EXPECT_EQ(D("1.500").normalized().to_string(), "1.5");
}
