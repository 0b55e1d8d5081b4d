/*
 * Checks the value type that carries typed data and typed nulls: how nulls behave, how compare()
 * orders values of different types, and which reads convert or throw. Equality with == and
 * ordering with compare() follow different rules for null.
 */
#include "runtime/base/value.h"

#include <gtest/gtest.h>

using rt::Type;
using rt::Value;

TEST(Value, NullIsAStateOfEveryType) {
    Value untyped;
    EXPECT_TRUE(untyped.is_null());
    EXPECT_EQ(untyped.type(), Type::Null);
    Value text = Value::null(Type::Text);
    EXPECT_TRUE(text.is_null());
    EXPECT_EQ(text.type(), Type::Text);
    // A typed null reads as empty text, so only is_null() tells it from a real "".
    EXPECT_EQ(text.text(), "");
    EXPECT_FALSE(Value("").is_null());
    EXPECT_NE(Value(""), Value::null(Type::Text));
    EXPECT_EQ(Value(std::optional<std::string>{}), Value::null(Type::Text));
}

TEST(Value, ComparisonsWithNullAreNeverTrue) {
    EXPECT_FALSE(rt::compare(Value::null(Type::Text), Value("a")));
    EXPECT_FALSE(rt::compare(Value(1), Value::null(Type::Long)));
    // Two nulls do not compare as equal here, although == above holds for two nulls of type Text.
    EXPECT_FALSE(rt::compare(Value(), Value()));
}

TEST(Value, ComparesAcrossNumberTypesAndByGbkOrder) {
    EXPECT_EQ(rt::compare(Value(2), Value(*rt::Decimal::parse("2.00"))), 0);
    EXPECT_EQ(rt::compare(Value(*rt::Decimal::parse("0.5")), Value(1)), -1);
    EXPECT_EQ(rt::compare(Value("北京"), Value("中国")), -1);
    EXPECT_EQ(rt::compare(Value(*rt::Date::make(2005, 1, 1)), Value(*rt::Date::make(2004, 12, 31))),
              1);
    // Text is not converted for a comparison, even when it spells the same number.
    EXPECT_FALSE(rt::compare(Value("1"), Value(1)));
    // Whole numbers beyond 18 digits still order against decimals.
    const Value huge(std::int64_t{9'000'000'000'000'000'000});
    EXPECT_EQ(rt::compare(huge, Value(*rt::Decimal::parse("0.5"))), 1);
    EXPECT_EQ(rt::compare(Value(*rt::Decimal::parse("0.5")), huge), -1);
    EXPECT_EQ(rt::compare(Value(-huge.as_long()), Value(*rt::Decimal::parse("-1.5"))), -1);
}

TEST(Value, TypedReads) {
    EXPECT_EQ(Value(*rt::Decimal::parse("12.50")).to_text(), "12.50");
    EXPECT_EQ(Value(*rt::Date::make(2005, 3, 1)).to_text(), "2005-03-01");
    EXPECT_EQ(Value(7).as_decimal().to_string(), "7");
    // A decimal reads as a whole number only if its fraction is zero; 12.5 throws instead of being
    // rounded.
    EXPECT_EQ(Value(*rt::Decimal::parse("12.00")).as_long(), 12);
    EXPECT_THROW(Value(*rt::Decimal::parse("12.5")).as_long(), rt::ValueError);
    EXPECT_THROW(Value("a").as_long(), rt::ValueError);
    // text() accepts no number, whereas to_text() converts one.
    EXPECT_THROW(Value(1).text(), rt::ValueError);
}
