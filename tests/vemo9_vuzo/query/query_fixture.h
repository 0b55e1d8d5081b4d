#pragma once
// The query workbench as its tests see it: opened from the main menu, reached by name only,
// with records stored through the record helpers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/window.h"
#include "tests/support/app_fixture.h"
#include "tests/support/records.h"

namespace querytest {

using vemo9test::AppRun;
using vemo9test::Record;

inline rt::dw::DataWindowControl& grid(rt::ui::Window& w, std::string_view name = "dw_1") {
    return w.control<rt::dw::DataWindowControl>(name);
}
inline std::string text(rt::ui::Window& w, std::string_view control) {
    return w.control(control).text();
}

// Logs in as a management organisation, gives the run the user type `usertype` (nullopt:
// unset), opens the workbench from the menu and runs `body` once its opening has run. The
// workbench is closed by "退出" afterwards when the body left it open.
inline void in_query_window(AppRun& r, const std::function<void(rt::ui::Window&)>& body,
                            std::optional<std::string> usertype = "1") {
    if (!r.s.is_valid("w_main")) {
        r.register_as("1");
        r.start_and_log_in();
    }
    r.app.gs_usertype = std::move(usertype);
    bool opened = false;
    r.d.expect_window("w_query", [&](rt::ui::Window& w) {
        opened = true;
        body(w);
        if (r.s.is_valid(&w)) r.d.at("w_query").click("cb_exit");
    });
    r.d.menu("m_cx");
    EXPECT_TRUE(opened) << "the workbench did not open";
}

// `n` records of year `year` and category `cglb`, numbered year + a six-digit serial from
// `first` on, named "成果<serial>".
inline std::vector<Record> records_of(const std::string& year, int n, const std::string& cglb,
                                      int first = 1) {
    std::vector<Record> out;
    for (int i = first; i < first + n; ++i) {
        std::string serial = std::to_string(i);
        out.push_back({.item_4 = year + std::string(6 - serial.size(), '0') + serial,
                       .item_cglb = cglb,
                       .item_3 = rt::Value("成果" + serial)});
    }
    return out;
}

// Chooses year `year` in a picker ("dw_yy" or "dw_yy1").
inline void pick_year(AppRun& r, const char* picker, const std::string& year) {
    rt::dw::DataWindowActions(r.d.at("w_query"), picker).choose(1, "yyear", year);
}

}  // namespace querytest
