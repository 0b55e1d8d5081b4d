#pragma once
// The unit registry's windows on a fresh application directory: a management organisation
// with the code "345" (unless a test gives another), units, experts and records stored with
// plain SQL, and the lists opened as the menu and the lists open them.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "runtime/dw/control/driver_actions.h"
#include "tests/support/app_fixture.h"
#include "vemo9_vuzo/units/unit_list_window.h"
#include "vemo9_vuzo/units/w_unitexpert.h"

namespace unittest {

using vemo9_vuzo::unit_list_window;
using vemo9test::AppRun;

// Registered as a management organisation with code `own`, and logged in.
inline void log_in(AppRun& r, const std::string& own = "345") {
    r.register_as("1");
    r.sql("UPDATE userid SET unit_code = ?", {own});
    r.start_and_log_in();
    if (!r.s.is_valid("w_main")) throw std::logic_error("the main frame did not open");
}

// A unit of either level, its level columns as the add sets them.
inline void add_unit(AppRun& r, const std::string& code, const std::string& name) {
    bool top = code.substr(7, 2) == "00";
    r.sql(
        "INSERT INTO unit (unitcode, item_9, unitlevel, endlevel, upunitcode) VALUES (?, ?, ?, ?, "
        "?)",
        {code, name, top ? "1" : "2", std::int64_t{top ? 1 : 0},
         top ? rt::Value() : rt::Value(code.substr(0, 7) + "000")});
}

inline void add_expert(AppRun& r, const std::string& code, std::int64_t serial,
                       const std::string& name, const rt::Value& birth = rt::Value()) {
    r.sql("INSERT INTO unitexpert (unitcode, item_187, item_180, item_182) VALUES (?, ?, ?, ?)",
          {code, serial, name, birth});
}

// A record that belongs to the unit `code`.
inline void add_record(AppRun& r, const std::string& number, const std::string& code) {
    r.sql(
        "INSERT INTO vemo (item_4, item_dqdm, item_3, outcomebelong) VALUES (?, '345', '成果', ?)",
        {number, code});
}

// The stored rows of a select as one text: "a,b;c,d".
inline std::string rows_of(AppRun& r, const std::string& select) {
    return r.value("SELECT group_concat(line, ';') FROM (" + select + ")").to_text();
}

inline unit_list_window& list(AppRun& r, const char* cls) {
    auto* w = r.s.find<unit_list_window>(cls);
    if (!w) throw std::logic_error(std::string(cls) + " is not open");
    return *w;
}

// Runs `work` on `cls` once it opens, then closes it by the close box if it is still open.
inline void on_open(AppRun& r, const char* cls, std::function<void(rt::ui::Window&)> work) {
    r.d.expect_window(cls, [&r, cls, work](rt::ui::Window& w) {
        work(w);
        if (r.s.is_valid(cls)) r.d.at(cls).close_box();
    });
}

// `w_unit` from the menu.
inline void with_units(AppRun& r, const std::function<void(unit_list_window&)>& work) {
    on_open(r, "w_unit", [&](rt::ui::Window&) { work(list(r, "w_unit")); });
    r.d.menu("m_vuzo_unit");
}

// `w_unit_2` as `w_unit` opens it, with the unit's code, "%" and its name.
inline void with_sub_units(AppRun& r, const std::string& parm,
                           const std::function<void(unit_list_window&)>& work) {
    on_open(r, "w_unit_2", [&](rt::ui::Window&) { work(list(r, "w_unit_2")); });
    r.s.user_action([&] { r.s.open_with_parm("w_unit_2", parm); });
}

inline void with_experts(AppRun& r, const std::string& parm,
                         const std::function<void(vemo9_vuzo::w_unitexpert&)>& work) {
    on_open(r, "w_unitexpert",
            [&](rt::ui::Window& w) { work(dynamic_cast<vemo9_vuzo::w_unitexpert&>(w)); });
    r.s.user_action([&] { r.s.open_with_parm("w_unitexpert", parm); });
}

inline long var(const rt::ui::Window& w, const char* name) {
    return w.var(name).as_long();
}

inline std::string status(const std::string& tail) {
    return "单位名称" + std::string(40, ' ') + tail;
}

}  // namespace unittest
