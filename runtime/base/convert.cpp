/*
 * Text checks and conversions: isnumber() scans the characters itself, while the others rest on
 * Decimal::parse() and Date::parse().
 */
#include "runtime/base/convert.h"

#include "runtime/base/datetime.h"

namespace rt {

// Sets no limit on digits, so a text of 19 digits passes here while number() gives nullopt and
// to_long() gives 0.
bool isnumber(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    while (n > i && text[n - 1] == ' ')
        --n;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    bool digit = false, point = false;
    for (; i < n; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digit = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool isdate(std::string_view text) {
    return Date::parse(text).has_value();
}

std::optional<Decimal> number(std::string_view text) {
    return Decimal::parse(text);
}

std::int64_t to_long(std::string_view text) {
    auto d = Decimal::parse(text);
    return d ? d->to_long_truncated() : 0;
}

}  // namespace rt
