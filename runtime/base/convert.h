#pragma once
// Conversions of text to numbers and dates as the system's scripts make them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/base/decimal.h"

namespace rt {

// Optional blanks, an optional sign, digits with at most one '.', at least one digit, optional
// blanks: "+12345", "1234.5", " 12 " are numbers; "12a", "", "1,000", "1e5" are not.
bool isnumber(std::string_view text);

// A date in one of the forms of Date::parse.
bool isdate(std::string_view text);

// The number a text holds, or nullopt when it is not a number (or has more than 18 digits).
// Expressions use this: number() of non-numeric text is null.
std::optional<Decimal> number(std::string_view text);

// Script-level long()/integer(): blanks ignored ("3   " -> 3), a decimal cut toward zero
// ("3.7" -> 3), anything else (including "" and "!") -> 0.
std::int64_t to_long(std::string_view text);

}  // namespace rt
