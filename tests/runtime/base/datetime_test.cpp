/*
 * Checks parsing, printing and day arithmetic of dates and times, and the clock that can be
 * pinned. Parsing returns an empty optional for refused text, so failures are tested as false and
 * good values are dereferenced.
 */
#include "runtime/base/datetime.h"

#include <gtest/gtest.h>

using rt::Date;
using rt::DateTime;
using rt::Time;

TEST(Date, ParsesTheSystemsForms) {
    // Both separators must match, month and day take one or two digits, the year takes four, and
    // outer blanks are ignored. 1900 is no leap year, being divisible by 100 but not by 400; 2000
    // is one.
    struct Case {
        const char* in;
        const char* iso;  // nullptr: refused
    } cases[] = {{"2005-01-01", "2005-01-01"},   {"2005.1.1", "2005-01-01"},
                 {"2005.3.01", "2005-03-01"},    {"2005/12/31", "2005-12-31"},
                 {" 2012-02-29 ", "2012-02-29"}, {"2010-02-29", nullptr},
                 {"2005.13.01", nullptr},        {"yyyy.mm.01", nullptr},
                 {"20050101", nullptr},          {"2005-1.1", nullptr},
                 {"05-01-01", nullptr},          {"2005-01-32", nullptr},
                 {"1900-02-29", nullptr},        {"2000-02-29", "2000-02-29"},
                 {"2005-001-01", nullptr},       {"", nullptr}};
    for (auto c : cases) {
        auto d = Date::parse(c.in);
        if (c.iso) {
            ASSERT_TRUE(d) << c.in;
            EXPECT_EQ(d->to_iso(), c.iso);
        } else {
            EXPECT_FALSE(d) << c.in;
        }
    }
}

TEST(Date, SerialArithmeticAndWeekdays) {
    Date d = *Date::make(2024, 2, 28);
    EXPECT_EQ(d.add_days(1).to_iso(), "2024-02-29");
    EXPECT_EQ(d.add_days(2).to_iso(), "2024-03-01");
    EXPECT_EQ(Date::make(2000, 1, 1)->add_days(-1).to_iso(), "1999-12-31");
    // A 400-year Gregorian cycle has 146097 days, so the serials include that length and the day
    // before it.
    for (long s : {0L, 365L, 146096L, 146097L, 730000L})
        EXPECT_EQ(Date::from_serial(s).serial(), s);
    EXPECT_EQ(Date::make(2026, 12, 26)->day_of_week(), 7);  // a Saturday
}

TEST(DateTime, ParsesWithOrWithoutTime) {
    EXPECT_EQ(DateTime::parse("2005-01-02")->to_string(), "2005-01-02 00:00:00");
    EXPECT_EQ(DateTime::parse("2005.1.2 3:04:05")->to_string(), "2005-01-02 03:04:05");
    EXPECT_EQ(DateTime::parse("2005-01-02T13:04")->to_string(), "2005-01-02 13:04:00");
    // The fraction is scaled to microseconds: .25 becomes 250000, not 25.
    EXPECT_EQ(Time::parse("13:04:05.25")->microsecond, 250000);
    EXPECT_FALSE(DateTime::parse("2005-01-02 25:00"));
    EXPECT_FALSE(DateTime::parse("2005-01-02  10:00"));
    EXPECT_FALSE(Time::parse("12:60"));
}

TEST(Clock, CanBeFixed) {
    rt::set_fixed_now(*DateTime::parse("2008-05-06 07:08:09"));
    EXPECT_EQ(rt::today().to_iso(), "2008-05-06");
    // The fixed time is global, so it must be cleared or later tests would see 2008.
    rt::clear_fixed_now();
    EXPECT_GE(rt::today().year, 2026);
}
