#pragma once
// The section editor opened for a stored record as the record window opens it: with a
// str_parm, waiting until it closes, optionally from inside an open record window that keeps
// the list of sections still to be saved. The records are those of overview_fixture.h, the
// applied one with its first unit's name filled (the applied first-unit form requires it).
#include <functional>
#include <optional>
#include <string>

#include "overview_fixture.h"
#include "runtime/dw/control/driver_actions.h"
#include "vemo9_vuzo/editors/w_single_input.h"

namespace sectiontest {

inline constexpr const char* project_a = "d_vemo_lxpjjl";
inline constexpr const char* project_s = "d_vemo_pjjl_jcll";
inline constexpr const char* property = "d_vemo_zscqcgyy";
inline constexpr const char* first_unit_a = "d_vemo_dywcdw";
inline constexpr const char* first_unit_s = "d_vemo_dywcdw_jcll";
inline constexpr const char* first_unit_title = "第一完成单位情况";

// Stores the two records, the applied one's item_9 "第一单位", then starts the run.
void start(vemo9test::AppRun& r);

struct Opening {
    const char* key = overviewtest::key_a;
    std::string form = first_unit_a;
    std::string title = first_unit_title;
    // The record window's list of sections still to be saved; nullopt: no record window.
    std::optional<std::string> modified_table{};
};

// Opens the editor and runs `body` while it is open; a body that leaves it open has it
// closed by "退出" (which must then ask nothing). Returns the record window's list as it was
// when the editor had closed (nullopt without a record window).
std::optional<std::string> with_section(
    vemo9test::AppRun& r, const Opening& o,
    const std::function<void(vemo9_vuzo::w_single_input&)>& body);

rt::dw::DataWindowActions form(vemo9test::AppRun& r);

// A stored column of a record, as text ("<null>" for null).
std::string stored(vemo9test::AppRun& r, const char* key, const std::string& column);

// The save's outcome boxes and the close's question.
rt::ui::ExpectedBox saved_box();
rt::ui::ExpectedBox failed_box();
rt::ui::ExpectedBox question(int answer);
rt::ui::ExpectedBox required(const std::string& caption);

}  // namespace sectiontest
