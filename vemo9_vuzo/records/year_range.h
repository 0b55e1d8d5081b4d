#pragma once
// The years a record can belong to, and the message that refuses any other, shared by the
// dialogs that ask for a year.
#include <string>

#include "runtime/base/convert.h"

namespace vemo9_vuzo {

inline constexpr const char* year_range_title = "系统信息";
inline constexpr const char* year_range_text = "年份输入必须在1980～2050之间!";

// A text that is not a whole number counts as 0 and fails.
inline bool year_in_range(const std::string& text) {
    auto year = rt::to_long(text);
    return year >= 1980 && year <= 2050;
}

}  // namespace vemo9_vuzo
