#pragma once
// The multi-row editor opened for one stored record (2010000001 of unit "110", named "成果A")
// as its openers open it: with a str_parm, waiting until it closes; optionally from inside an
// open record window that keeps the list of sections still to be saved, or from the section
// editor's intellectual-property form, whose patent figures the patent list writes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/app_fixture.h"
#include "vemo9_vuzo/editors/w_multi_input.h"

namespace multitest {

inline constexpr const char* key = "2010000001";
inline constexpr const char* dqdm = "110";
inline constexpr const char* persons = "d_vemo_zyyzry";
inline constexpr const char* committee = "d_vemo_jdwyhmd";
inline constexpr const char* units = "d_vemo_hzwcdw";
inline constexpr const char* patents = "d_vemo_zlqk";

// Stores the record, then starts the run.
void start(vemo9test::AppRun& r);

struct Opening {
    std::string form = persons;
    std::string title = "成果完成人员名单";
    // The record window's list of sections still to be saved; nullopt: no record window.
    std::optional<std::string> modified_table{};
};

// Opens the editor and runs `body` while it is open; an editor the body leaves open is closed
// without its checks. Returns the record window's list as it was when the editor had closed.
std::optional<std::string> with_editor(vemo9test::AppRun& r, const Opening& o,
                                       const std::function<void(vemo9_vuzo::w_multi_input&)>& body);

// The patent list opened from the section editor's intellectual-property form by its patent
// button; `body` gets the patent editor and the section editor's form.
void with_patents(vemo9test::AppRun& r,
                  const std::function<void(vemo9_vuzo::w_multi_input&, rt::ui::Window&)>& body);

rt::dw::DataWindowActions grid(vemo9test::AppRun& r);

// The rows a select gives, each as its values joined by "|" ("~" for null).
std::vector<std::string> rows(vemo9test::AppRun& r, const std::string& select);
// The same of the record's rows of a child table, ordered by `order`.
std::vector<std::string> stored(vemo9test::AppRun& r, const std::string& table,
                                const std::string& columns, const std::string& order);
// The grid's rows as rows() gives them, over `columns` (comma-separated).
std::vector<std::string> shown(const rt::dw::DataWindow& dw, const std::string& columns);

// The boxes of the save and of the exit.
rt::ui::ExpectedBox saved_box();
rt::ui::ExpectedBox failed_box();
rt::ui::ExpectedBox question(int answer);
rt::ui::ExpectedBox required(const std::string& caption);

}  // namespace multitest
