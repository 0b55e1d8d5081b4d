#pragma once
// Display formats of columns and computed fields. Numbers: '0' a digit always shown, '#' a
// digit shown when significant, ',' thousands grouping, '.' the point, anything else literal;
// an optional second section after ';' for negative numbers ("0.00", "#,##0.00", "0;(0)").
// Dates and times: yyyy, yy, mm, m, dd, d, hh, nn (minutes), ss; anything else literal
// ("yyyy-mm-dd", "yyyy年mm月dd日"). "[general]" or "" is the default rendering.
#include <string>
#include <string_view>

#include "runtime/base/value.h"

namespace rt::dw {

std::string format_value(const Value& v, std::string_view format);

}  // namespace rt::dw
