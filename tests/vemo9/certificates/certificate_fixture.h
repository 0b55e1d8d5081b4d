#pragma once
// The certificate window opened from the record window over one stored record, with the
// clock fixed on 2024-05-07, and short readers of its preview.
#include <functional>
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/window.h"
#include "tests/support/records.h"

namespace certificatetest {

using vemo9test::AppRun;
using vemo9test::Record;

inline constexpr const char* item_4 = "2017000001";

// Opens the certificate window from the record window over `record`, `prepare` having
// changed the database first (province and lsbw start empty), and runs `body` while it is open.
void in_certificate_window(const Record& record, const std::function<void(AppRun&)>& prepare,
                           const std::function<void(AppRun&, rt::ui::Window&)>& body);

rt::dw::DataWindowControl& dw(rt::ui::Window& w, const char* name = "dw_1");
// Row 1's value of `column` in dw_1, as text.
std::string item(rt::ui::Window& w, const char* column);
rt::ui::ListBox& candidates(rt::ui::Window& w);
// jhwcdw1 to jhwcdw6 of dw_1.
std::vector<std::string> units_printed(rt::ui::Window& w);
// A record of the organisation "110" with `units` co-operating units ("cgwcdw 1", ...) and
// `persons` completing persons, whose name holds quotation marks of both kinds.
Record record_with(int units, int persons);

}  // namespace certificatetest
