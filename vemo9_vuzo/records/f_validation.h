#pragma once
// The required-field check of one row of a form before it is stored. Which columns of a form
// must be filled is data: the rows of table `cgbtb` whose `dwname` is the form's list name,
// checked in ascending `xh`. Registered by name for the other library:
//   rt::ui::function<std::string(rt::ui::Session&, rt::dw::DataWindow&, std::string_view,
//                                long)>("f_validation")(session(), dw_1, "d_userid", row);
#include <string>
#include <string_view>

#include "runtime/dw/datawindow.h"
#include "runtime/ui/session.h"

namespace vemo9_vuzo {

// Checks row `lrow` of `dw1` against the list `ldwn` of `cgbtb`:
// - "null" (the four letters) when every listed column is filled, when `lrow` is 0 or when
//   `dw1` has no rows (then nothing is read and the pending edit is left alone);
// - otherwise it accepts the pending edit first and, at the first listed column (`fddm`,
//   blanks trimmed) whose value is null or, for a text, nothing but blanks, shows "系统提示" /
//   `fdmc` + "为必填项，不得为空！" and returns that column's name;
// - "" when the check could not be made: the pending edit was refused (the form has shown why)
//   or `cgbtb` could not be read (shown with the database's error text).
// A listed column that the form does not hold is shown once, as an error of the list, and
// skipped. A row number beyond the rows is a script error.
std::string f_validation(rt::ui::Session& session, rt::dw::DataWindow& dw1, std::string_view ldwn,
                         long lrow);

}  // namespace vemo9_vuzo
