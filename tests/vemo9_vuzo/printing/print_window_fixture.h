#pragma once
// The print windows opened from the record window over the two stored records of Pages.
#include <functional>
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/window.h"
#include "tests/vemo9_vuzo/printing/printing_fixture.h"

namespace printingtest {

// Opens the print window `cls` from the record window listing category `cglb` ("1" shows the
// applied record, "3" the theory record, "2" none: the blank form, opened by name since the
// empty list leaves the print buttons off) and runs `body` while it is open; the driver's
// expectations must all be met.
void in_print_window(const std::string& cls, const std::string& cglb,
                     const std::function<void(Pages&, rt::ui::Window&)>& body);

rt::dw::DataWindowControl& dw_1(rt::ui::Window& w);

// The page objects dw_1 retrieves from now on (while printing, the pages sent, one job each),
// kept by the handler as long as the window lives.
std::vector<std::string>& record_loads(rt::ui::Window& w);

}  // namespace printingtest
