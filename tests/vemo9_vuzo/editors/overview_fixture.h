#pragma once
// Records of both categories stored with plain SQL, and the overview section editor opened for
// one of them as the record window opens it: with a str_parm, waiting until it closes. The
// body works the editor and must close it.
#include <functional>
#include <optional>
#include <string>

#include "runtime/base/value.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/driver_actions.h"
#include "tests/support/app_fixture.h"
#include "vemo9_vuzo/editors/w_single_input_cgkg.h"

namespace overviewtest {

inline constexpr const char* form_a = "d_vemo_cggk";
inline constexpr const char* form_s = "d_vemo_cggk_jcll";
inline constexpr const char* key_a = "2010000001";  // applied technology
inline constexpr const char* key_s = "2010000002";  // soft science
inline constexpr const char* dqdm = "110";

// Stores the two records (name "成果A" and "成果S"), then starts the run.
void start_with_records(vemo9test::AppRun& r);
// Sets one column of a stored record.
void store(vemo9test::AppRun& r, const char* key, const std::string& column,
           const rt::Value& value);

// The form of a record key.
const char* form_of(const char* key);

// Opens the editor for `key` with its form and runs `body` while it is open; an editor left
// open is closed by its "退出", unsaved changes discarded (the question answered No).
void with_editor(vemo9test::AppRun& r, const char* key,
                 const std::function<void(vemo9_vuzo::w_single_input_cgkg&)>& body);

// The question of the close about unsaved changes, answered 1 (Yes) or 2 (No).
rt::ui::ExpectedBox close_question(int answer);

// The form's column as text ("<null>" for null).
std::string item(const rt::dw::DataWindow& dw, const char* column);

// The picker as a test answers it: the levels it was given, then `answer` (nullopt: closed
// with null, as the placeholder and a close box do).
struct Pick {
    std::string fl1, fl4, label;
};
void expect_picker(vemo9test::AppRun& r, std::optional<std::string> answer, Pick* seen = nullptr);

}  // namespace overviewtest
