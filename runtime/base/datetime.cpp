/*
 * Parses, checks and prints dates and times, converts dates to and from a day count, and serves
 * the program's clock. The parsers share read_number(), which moves one index through the text, so
 * each step starts where the last one stopped; the parts read then pass through make(), which
 * checks their ranges. Day arithmetic and weekdays go through serial() and from_serial(). now()
 * gives the pinned moment when there is one, guarded by clock_mutex, and today() follows it.
 */
#include "runtime/base/datetime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace rt {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads 1..max_digits digits at text[i]; advances i.
std::optional<int> read_number(std::string_view text, std::size_t& i, int min_digits,
                               int max_digits) {
    int value = 0, n = 0;
    while (i < text.size() && is_digit(text[i]) && n < max_digits)
        value = value * 10 + (text[i++] - '0'), ++n;
    // A digit left over after max_digits refuses the number instead of leaving it for the next
    // part: "20050101" fails here as a year. The limit, at most 6 in the calls below, also keeps
    // value within an int.
    if (n < min_digits || (i < text.size() && is_digit(text[i]))) return std::nullopt;
    return value;
}

std::string_view strip_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Parses a date at the start of text; i is left after it.
std::optional<Date> parse_date_prefix(std::string_view text, std::size_t& i) {
    auto year = read_number(text, i, 4, 4);
    if (!year || i >= text.size()) return std::nullopt;
    char sep = text[i];
    if (sep != '-' && sep != '.' && sep != '/') return std::nullopt;
    ++i;
    auto month = read_number(text, i, 1, 2);
    // The second separator must repeat the first, so "2005-1.1" is refused.
    if (!month || i >= text.size() || text[i] != sep) return std::nullopt;
    ++i;
    auto day = read_number(text, i, 1, 2);
    if (!day) return std::nullopt;
    return Date::make(*year, *month, *day);
}

std::mutex clock_mutex;
std::optional<DateTime> fixed_now;

}  // namespace

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

std::optional<Date> Date::make(int year, int month, int day) {
    // days_in_month() gives 0 for a month outside 1 to 12, so the day test refuses a bad month
    // too.
    if (year < 1 || year > 9999 || day < 1 || day > days_in_month(year, month)) return std::nullopt;
    return Date{year, month, day};
}

std::optional<Date> Date::parse(std::string_view text) {
    text = strip_blanks(text);
    std::size_t i = 0;
    auto d = parse_date_prefix(text, i);
    if (!d || i != text.size()) return std::nullopt;
    return d;
}

std::string Date::to_iso() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

long Date::serial() const {
    // Days before this date since 0001-01-01 in the proleptic Gregorian calendar.
    long y = year - 1;
    // 365 days for each full year before this one, plus their leap days. For 2000-03-01 y is 1999:
    // 729635 + 499 - 19 + 4 = 730119, and January and February add 31 + 29 to give 730179.
    long days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m)
        days += days_in_month(year, m);
    return days + day - 1;
}

Date Date::from_serial(long serial) {
    // Walk by 400-year cycles (146097 days), then years, then months.
    long y = 1 + 400 * (serial / 146097);
    serial %= 146097;
    // What remains is less than one cycle, so this walk ends within 400 years.
    while (true) {
        long len = is_leap_year(static_cast<int>(y)) ? 366 : 365;
        if (serial < len) break;
        serial -= len, ++y;
    }
    int m = 1;
    // serial is now the zero-based day of the year: 59 in a leap year loses 31 for January, stays
    // at 28 in February and becomes day 29.
    while (serial >= days_in_month(static_cast<int>(y), m))
        serial -= days_in_month(static_cast<int>(y), m++);
    return Date{static_cast<int>(y), m, static_cast<int>(serial) + 1};
}

int Date::day_of_week() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((serial() + 1) % 7) + 1;
}

std::optional<Time> Time::make(int hour, int minute, int second, int microsecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        microsecond < 0 || microsecond > 999999)
        return std::nullopt;
    return Time{hour, minute, second, microsecond};
}

std::optional<Time> Time::parse(std::string_view text) {
    text = strip_blanks(text);
    std::size_t i = 0;
    auto h = read_number(text, i, 1, 2);
    if (!h || i >= text.size() || text[i] != ':') return std::nullopt;
    ++i;
    auto m = read_number(text, i, 1, 2);
    if (!m) return std::nullopt;
    int s = 0, us = 0;
    if (i < text.size()) {
        if (text[i] != ':') return std::nullopt;
        ++i;
        auto sec = read_number(text, i, 1, 2);
        if (!sec) return std::nullopt;
        s = *sec;
        if (i < text.size()) {
            if (text[i] != '.') return std::nullopt;
            ++i;
            std::size_t start = i;
            auto frac = read_number(text, i, 1, 6);
            if (!frac) return std::nullopt;
            us = *frac;
            // The digits are a fraction, so missing places are filled with zeros: ".5" is read as
            // 5 and becomes 500000 microseconds.
            for (std::size_t n = i - start; n < 6; ++n)
                us *= 10;
        }
    }
    if (i != text.size()) return std::nullopt;
    return make(*h, *m, s, us);
}

std::string Time::to_string() const {
    char buf[32];
    if (microsecond)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%06d", hour, minute, second, microsecond);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    text = strip_blanks(text);
    std::size_t i = 0;
    auto d = parse_date_prefix(text, i);
    if (!d) return std::nullopt;
    if (i == text.size()) return DateTime{*d, Time{}};
    if (text[i] != ' ' && text[i] != 'T') return std::nullopt;
    auto t = Time::parse(text.substr(i + 1));
    // The order matters: a text ending in 'T' fails as a Time first, so text[i + 1] is read only
    // when it exists. Time::parse() ignores blanks around its text, so the last test is what
    // refuses two blanks between date and time.
    if (!t || text.substr(i + 1).empty() || text[i + 1] == ' ') return std::nullopt;
    return DateTime{*d, *t};
}

std::string DateTime::to_string() const {
    return date.to_iso() + " " + time.to_string();
}

DateTime now() {
    {
        std::lock_guard lock(clock_mutex);
        if (fixed_now) return *fixed_now;
    }
    auto tp = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(tp);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count() %
              1000000;
    // tm counts years from 1900 and months from 0.
    return DateTime{Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday},
                    Time{tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(us)}};
}

Date today() {
    return now().date;
}

// Pins now() and today() for all threads until clear_fixed_now(); a second call replaces the
// moment.
void set_fixed_now(const DateTime& at) {
    std::lock_guard lock(clock_mutex);
    fixed_now = at;
}

void clear_fixed_now() {
    std::lock_guard lock(clock_mutex);
    fixed_now.reset();
}

}  // namespace rt
