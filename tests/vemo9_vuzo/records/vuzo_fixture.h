#pragma once
// The record window as its tests see it: reached by name only, with short readers of its
// controls and variables, and a run with the clock fixed.
#include <string>
#include <string_view>

#include "runtime/base/datetime.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/window.h"
#include "tests/support/app_fixture.h"
#include "tests/support/records.h"

namespace vuzotest {

using vemo9test::AppRun;
using vemo9test::Record;

// The clock fixed in 2031 for the test's lifetime, so that the calendar year is known.
struct FixedClock {
    FixedClock() { rt::set_fixed_now(*rt::DateTime::parse("2031-05-06 10:00:00")); }
    ~FixedClock() { rt::clear_fixed_now(); }
};

inline rt::dw::DataWindowControl& grid(rt::ui::Window& w) {
    return w.control<rt::dw::DataWindowControl>("dw_vuzo");
}
inline std::string text(rt::ui::Window& w, std::string_view control) {
    return w.control(control).text();
}
inline std::string status(rt::ui::Window& w) {
    return text(w, "sle_1");
}
inline bool enabled(rt::ui::Window& w, std::string_view control) {
    return w.control(control).enabled();
}
inline bool shown(rt::ui::Window& w, std::string_view control) {
    return w.control(control).visible();
}
inline std::string var(rt::ui::Window& w, std::string_view name) {
    return w.var(name).to_text();
}
inline long number(rt::ui::Window& w, std::string_view name) {
    return w.var(name).as_long();
}

// The states of the row buttons, "1" on and "0" off, in the order given.
inline std::string states(rt::ui::Window& w, std::initializer_list<const char*> buttons) {
    std::string out;
    for (const char* b : buttons)
        out += enabled(w, b) ? '1' : '0';
    return out;
}

// A management organisation "110" with one unit "201" entered here.
inline void management_with_unit(AppRun& r) {
    r.register_as("1");
    r.sql(
        "INSERT INTO userlist (unit_code, unit_name, unit_lrbz, unit_no) "
        "VALUES ('201', '下属甲', '1', 1)");
}

// Records numbered year + "00000" + i, i from 1 to n, of category `cglb` and organisation
// "110", named "成果<i>".
inline std::vector<Record> records_of(const std::string& year, int n,
                                      const std::string& cglb = "1") {
    std::vector<Record> out;
    for (int i = 1; i <= n; ++i) {
        std::string serial = std::to_string(i);
        out.push_back({.item_4 = year + std::string(6 - serial.size(), '0') + serial,
                       .item_cglb = cglb,
                       .item_3 = rt::Value("成果" + serial),
                       .item_120 = rt::Value("P" + std::string(4 - serial.size(), '0') + serial)});
    }
    return out;
}

}  // namespace vuzotest
