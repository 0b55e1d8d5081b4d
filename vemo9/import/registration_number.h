#pragma once
// The system registration number of a record: the four characters of its year followed by its
// serial in six digits with leading zeros.
#include <charconv>
#include <cstdint>
#include <string>

#include "runtime/base/strings.h"

namespace vemo9 {

inline constexpr std::int64_t last_serial = 999999;

// The serial of a registration number: its last six characters as a number, 0 when they are
// no number.
inline std::int64_t serial_of(const std::string& item_4) {
    std::string digits = rt::right(item_4, 6);
    std::int64_t serial = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), serial);
    return error == std::errc() && end == digits.data() + digits.size() ? serial : 0;
}

inline std::string six_digits(std::int64_t serial) {
    std::string s = std::to_string(serial);
    return std::string(s.size() < 6 ? 6 - s.size() : 0, '0') + s;
}

}  // namespace vemo9
