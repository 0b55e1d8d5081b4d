#include "runtime/base/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using rt::Decimal;
using rt::Value;

namespace {

Decimal dec(std::string_view s) {
    return *Decimal::parse(s);
}

}  // namespace

TEST(Format, NumberMasks) {
    struct Case {
        Value value;
        std::string format, want;
    } cases[] = {
        // Zero padding of serials and codes; longer numbers are never cut.
        {35, "000", "035"},
        {1, "0000", "0001"},
        {12345, "0000", "12345"},
        {7, "00", "07"},
        {42, "000000", "000042"},
        {3, "00000", "00003"},
        {123, "00000000000000000000", "00000000000000000123"},
        {std::numeric_limits<std::int64_t>::max(), "00000000000000000000", "09223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "0", "-9223372036854775808"},
        {0, "0", "0"},
        // Rounding half away from zero to the mask's decimals.
        {dec("12.5"), "0", "13"},
        {dec("-12.5"), "0", "-13"},
        {dec("2.5"), "0", "3"},
        {dec("12.49"), "0", "12"},
        {dec("0.125"), "0.00", "0.13"},
        {dec("-0.125"), "0.00", "-0.13"},
        {dec("9.995"), "0.00", "10.00"},
        {dec("12.5"), "0.00", "12.50"},
        {5, "0.00", "5.00"},
        // A negative that rounds to zero has no sign.
        {dec("-0.004"), "0.00", "0.00"},
        {dec("-0.4"), "0", "0"},
        // Grouping by three.
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {1000, "#,##0", "1,000"},
        {0, "#,##0", "0"},
        {-1234, "#,##0", "-1,234"},
        {dec("1234567.891"), "#,##0.00", "1,234,567.89"},
        {dec("-1000.005"), "#,##0.00", "-1,000.01"},
        {dec("0.5"), "#,##0.00", "0.50"},
        // '#' digits only when significant.
        {dec("0.5"), "#.##", ".5"},
        {dec("2.10"), "0.##", "2.1"},
        {dec("2.00"), "0.0#", "2.0"},
        // Literal text around the body.
        {12, "0000年", "0012年"},
        {dec("3.5"), "¥#,##0.00", "¥3.50"},
        {dec("3.5"), "0.00   ", "3.50   "},
        // Numeric text takes the mask; other text is shown as it is.
        {"35", "000", "035"},
        {" 12.345 ", "0.00", "12.35"},
        {"-7", "000", "-007"},
        {"12a", "000", "12a"},
        {"", "000", ""},
        // A date under a number mask: the default rendering.
        {rt::Date{2024, 3, 5}, "0000", "2024-03-05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::string(c.value, c.format), c.want) << c.value << " as " << c.format;
}

TEST(Format, DateMasks) {
    const Value d = rt::Date{2005, 3, 1};
    struct Case {
        Value value;
        std::string format, want;
    } cases[] = {
        {d, "yyyy-mm-dd", "2005-03-01"},
        {d, "yyyy.mm.dd", "2005.03.01"},
        {d, "yyyy.mm", "2005.03"},
        {d, "yyyymmdd", "20050301"},
        {d, "yyyy/mm/dd", "2005/03/01"},
        {d, "yyyy年mm月dd日", "2005年03月01日"},
        {d, "yyyy.m.d", "2005.3.1"},
        {d, "yy-mm-dd", "05-03-01"},
        {d, "YYYY-MM-DD", "2005-03-01"},
        {rt::Date{12, 11, 30}, "yyyy-mm-dd", "0012-11-30"},
        {rt::DateTime{{2024, 12, 31}, {23, 59, 59}}, "yyyy.mm.dd", "2024.12.31"},
        // Date text takes a date mask; other text stays.
        {"2005.1.1", "yyyy-mm-dd", "2005-01-01"},
        {"2005-03-01 10:00:00", "yyyymmdd", "20050301"},
        {"2005.13.01", "yyyy-mm-dd", "2005.13.01"},
        {"未定", "yyyy-mm-dd", "未定"},
        // A number under a date mask: the default rendering.
        {dec("12.50"), "yyyy-mm-dd", "12.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::string(c.value, c.format), c.want) << c.value << " as " << c.format;
}

TEST(Format, NullAndUnknownFormats) {
    for (std::string f : {"0000", "#,##0.00", "yyyy-mm-dd", "", "[general]"}) {
        EXPECT_EQ(rt::string(Value::null(rt::Type::Long), f), "") << f;
        EXPECT_EQ(rt::string(Value(), f), "") << f;
    }
    // Formats outside the rule render like the default: Decimal keeps its scale.
    const Value amount = dec("12.50");
    for (std::string f : {"", "[general]", "0%", "mmm dd", "hh:mm", "#,##0;(#,##0)", "0.", "ddd"})
        EXPECT_EQ(rt::string(amount, f), "12.50") << f;
    EXPECT_EQ(rt::string(rt::Date{2005, 3, 1}, "hh:mm"), "2005-03-01");
    EXPECT_EQ(rt::string(amount), "12.50");
    EXPECT_EQ(rt::string(Value(5)), "5");
    EXPECT_EQ(rt::string(Value(true), "0"), "true");
}

TEST(Format, ParsedFormatIsReusable) {
    const auto f = rt::DisplayFormat::parse("#,##0.00");
    EXPECT_TRUE(f.is_number());
    EXPECT_TRUE(rt::DisplayFormat::parse("yyyy年mm月").is_date());
    EXPECT_FALSE(rt::DisplayFormat::parse("mmm").is_date());
    EXPECT_EQ(f.render(Value(dec("1.005"))), "1.01");
    EXPECT_EQ(f.render(Value(2500)), "2,500.00");
}
