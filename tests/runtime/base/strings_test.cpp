/*
 * Checks text functions that measure in GBK bytes although the strings are held as UTF-8, next to
 * their w variants, which count characters. Positions start at 1, and 0 means not found. The last
 * test covers reading numbers and dates from text.
 */
#include "runtime/base/strings.h"

#include <gtest/gtest.h>

#include "runtime/base/convert.h"

// "a成果b": a=byte 1, 成=bytes 2-3, 果=bytes 4-5, b=byte 6.
const std::string mixed = "a成果b";

// A character is kept only if all its bytes lie in the range. mid(mixed, 3, 2) covers bytes 3-4,
// the second half of 成 and the first half of 果, so nothing is left; one byte more completes 果.
TEST(Strings, ByteFunctionsNeverSplitACharacter) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {rt::left(mixed, 1), "a"},       {rt::left(mixed, 2), "a"},
        {rt::left(mixed, 3), "a成"},     {rt::left(mixed, 99), mixed},
        {rt::left(mixed, 0), ""},        {rt::right(mixed, 1), "b"},
        {rt::right(mixed, 2), "b"},      {rt::right(mixed, 3), "果b"},
        {rt::right(mixed, 6), mixed},    {rt::mid(mixed, 2, 2), "成"},
        {rt::mid(mixed, 3, 2), ""},      {rt::mid(mixed, 3, 3), "果"},
        {rt::mid(mixed, 2), "成果b"},    {rt::mid(mixed, 3), "果b"},
        {rt::mid(mixed, 7), ""},         {rt::mid(mixed, 0, 3), ""},
        {rt::mid(mixed, 2, 3), "成"},    {rt::mid(mixed, 6, 5), "b"},
        {rt::leftw(mixed, 2), "a成"},    {rt::rightw(mixed, 2), "果b"},
        {rt::midw(mixed, 2, 2), "成果"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(rt::len(mixed), 6);
    EXPECT_EQ(rt::lenw(mixed), 4);
    EXPECT_EQ(rt::len(""), 0);
}

TEST(Strings, PosCountsGbkBytes) {
    EXPECT_EQ(rt::pos(mixed, "b"), 6);
    EXPECT_EQ(rt::pos(mixed, "果"), 4);
    EXPECT_EQ(rt::pos(mixed, "x"), 0);
    EXPECT_EQ(rt::pos(mixed, ""), 0);
    // The third argument is the byte to start from: the slashes are at 2 and 4, and a search from
    // 3 finds the second.
    EXPECT_EQ(rt::pos("a/b/c", "/", 3), 4);
    EXPECT_EQ(rt::pos("ABC", "b"), 0);
    EXPECT_EQ(rt::posw(mixed, "b"), 4);
    // The stored research period: end date from byte 13, character 12.
    const std::string period = "2004.05   至2006.11";
    // 7 bytes of date, 3 spaces, 2 bytes for 至 and 7 bytes of date make 19.
    EXPECT_EQ(rt::len(period), 19);
    EXPECT_EQ(rt::mid(period, 13), "2006.11");
    EXPECT_EQ(rt::midw(period, 12), "2006.11");
    EXPECT_EQ(rt::left(period, 7), "2004.05");
}

TEST(Strings, TrimCaseFillReplace) {
    EXPECT_EQ(rt::trim("  a b  "), "a b");
    EXPECT_EQ(rt::trim("\tx\t"), "\tx\t");
    // The full-width space is a character of its own and stays, like the tab above.
    EXPECT_EQ(rt::trim("　x "), "　x");
    EXPECT_EQ(rt::ltrim("  x "), "x ");
    EXPECT_EQ(rt::rtrim("  x "), "  x");
    EXPECT_EQ(rt::upper("abc成果ｚ"), "ABC成果ｚ");
    EXPECT_EQ(rt::lower("ABC"), "abc");
    // Two copies take 4 of the 5 bytes; the odd byte is left out because half a character cannot
    // fill it.
    EXPECT_EQ(rt::fill("成", 5), "成成");
    EXPECT_EQ(rt::fill("ab", 5), "ababa");
    EXPECT_EQ(rt::space(3), "   ");
    EXPECT_EQ(rt::replace("abcdef", 2, 3, "XY"), "aXYef");
    EXPECT_EQ(rt::replace(mixed, 2, 2, "X"), "aX果b");
    EXPECT_EQ(rt::before_first("名称/01", "/"), "名称");
    EXPECT_EQ(rt::after_first("名称/01", "/"), "01");
    EXPECT_EQ(rt::after_first("名称", "/"), "");
}

TEST(Convert, NumbersAndDatesFromText) {
    for (const char* yes : {"+12345", "1234.5", " 12 ", "-0.5", "5."})
        EXPECT_TRUE(rt::isnumber(yes)) << yes;
    for (const char* no : {"12a", "", " ", "1,000", "1e5", "+", "."})
        EXPECT_FALSE(rt::isnumber(no)) << no;
    // The fraction is cut towards zero, and text that is no number gives 0, so a caller that must
    // tell "0" from "!" needs isnumber() or number().
    EXPECT_EQ(rt::to_long("3   "), 3);
    EXPECT_EQ(rt::to_long("3.7"), 3);
    EXPECT_EQ(rt::to_long("-3.7"), -3);
    EXPECT_EQ(rt::to_long("!"), 0);
    EXPECT_EQ(rt::to_long(""), 0);
    EXPECT_FALSE(rt::number("abc"));
    EXPECT_EQ(rt::number("12.50")->to_string(), "12.50");
    EXPECT_TRUE(rt::isdate("2005.3.01"));
    EXPECT_FALSE(rt::isdate("2005.13.01"));
}
