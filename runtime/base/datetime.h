#pragma once
// Calendar dates, times of day and their combination, in the forms the register writes and
// reads, and the one clock of the program (injectable, so tests can fix "today").
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

bool is_leap_year(int year);
int days_in_month(int year, int month);  // 0 for a month outside 1..12

struct Date {
    int year = 0, month = 0, day = 0;

    // A valid calendar date in the years 1 to 9999, or nullopt (2010-02-29 is refused).
    static std::optional<Date> make(int year, int month, int day);

    // "yyyy-mm-dd", "yyyy.mm.dd", "yyyy/mm/dd", with one- or two-digit month and day
    // ("2005.1.1", "2005.3.01"); a four-digit year; blanks around are ignored; the date must
    // exist. Nothing else is accepted ("2005.13.01", "yyyy.mm.01", "20050101").
    static std::optional<Date> parse(std::string_view text);

    std::string to_iso() const;  // "yyyy-mm-dd"

    // Days since 0001-01-01 (day 0), for day arithmetic and weekdays.
    long serial() const;
    static Date from_serial(long serial);
    Date add_days(long days) const { return from_serial(serial() + days); }
    int day_of_week() const;  // 1 = Sunday ... 7 = Saturday

    friend auto operator<=>(const Date&, const Date&) = default;
};

struct Time {
    int hour = 0, minute = 0, second = 0, microsecond = 0;

    static std::optional<Time> make(int hour, int minute, int second = 0, int microsecond = 0);
    // "hh:mm", "hh:mm:ss", "hh:mm:ss.ffffff" (1 to 6 fraction digits); one- or two-digit parts.
    static std::optional<Time> parse(std::string_view text);
    std::string to_string() const;  // "hh:mm:ss", with ".ffffff" only when not zero

    friend auto operator<=>(const Time&, const Time&) = default;
};

struct DateTime {
    Date date;
    Time time;

    // A date form of Date::parse, optionally followed by one blank or 'T' and a Time form.
    static std::optional<DateTime> parse(std::string_view text);
    std::string to_string() const;  // "yyyy-mm-dd hh:mm:ss"

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// The program's clock, local time. Tests fix it with set_fixed_now(); clear_fixed_now() returns
// to the system clock.
DateTime now();
Date today();
void set_fixed_now(const DateTime& at);
void clear_fixed_now();

}  // namespace rt
