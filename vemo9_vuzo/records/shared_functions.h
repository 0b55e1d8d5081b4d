#pragma once
// Small functions that the editors, the pickers and the statistics of both libraries call by
// name, e.g.
//   rt::ui::function<rt::Value(const rt::Value&)>("date_s")(day);
#include <cstdint>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

// A day or month number with at least two digits: "7" and "07" give "07", "0" gives "00",
// "12" stays "12" and "012" stays "012" (its value is not below 10). The text is read as the
// scripts read whole numbers (rt::to_long), so a text that is no number ("", "x") gives "00".
// A null text gives a null text.
rt::Value date_s(const rt::Value& vdate);

// The selected rows of a grid, ascending, into elements 1, 2, ... of `al_row` (al_row[0], ...;
// the array grows as needed, and elements beyond keep what they held). Returns their number;
// with none selected, 0 and `al_row` untouched.
int f_return_selected(rt::dw::DataWindow& adw_control, std::vector<long>& al_row);

// A whole number, or 0 when it is null; a decimal is cut toward zero (12.99 -> 12).
std::int64_t f_rnullwith0(const rt::Value& pvalue);

}  // namespace vemo9_vuzo
