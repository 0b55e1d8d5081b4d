#pragma once
// The statistics report for the tests of the statistics window and its buttons: the report
// template, the counter years the year picker lists, the stored report of a year, and the
// statistics window opened from the main menu while a test body runs.
//
//   vemo9test::AppRun r;
//   r.register_as("1");
//   vemo9test::store_template(r, 90);
//   vemo9test::store_years(r, {"2015", "2017"});
//   vemo9test::store_report(r, "2017", 90);
//   vemo9test::in_statistics_window(r, [&](rt::ui::Window& w) { ... });
#include <functional>
#include <string>
#include <vector>

#include "runtime/ui/window.h"
#include "tests/support/app_fixture.h"

namespace vemo9test {

// The three-digit sequence number of template row `n` ("001").
std::string report_xh(int n);
// Replaces the template by `rows` rows: xh report_xh(n), bh "R" + xh, xmmc "项目" + n,
// tjtj "条件" + n, no figures.
void store_template(AppRun& r, int rows);
// One counter row of `vemo_dmtj` for each year.
void store_years(AppRun& r, const std::vector<std::string>& years);
// The stored report of `year`: the rows `xh` of the template's form, in the order given, with
// hj = n and the other figures null; organisation "110".
void store_report(AppRun& r, const std::string& year, const std::vector<int>& xh);
// Rows 1 to `rows` of it, in xh order.
void store_report(AppRun& r, const std::string& year, int rows);

// Logs the run in (when the main frame is not open yet: register it as a management
// organisation first), opens the statistics window from the menu and runs `body` while it is
// open; the window is closed afterwards when the body left it open.
void in_statistics_window(AppRun& r, const std::function<void(rt::ui::Window&)>& body);

}  // namespace vemo9test
