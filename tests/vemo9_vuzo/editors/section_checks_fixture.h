#pragma once
// Saves of a section run as cases on a real database: the record's columns stored before the
// editor opens, the form's columns as the user leaves them, then "存储" with the boxes it
// shows, and either the refusal (its box, the current column or no move of the focus, the
// stored row unchanged) or the stored columns. Also the patent list as the driver plays it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/value.h"
#include "section_fixture.h"

namespace checkstest {

using Cells = std::vector<std::pair<std::string, rt::Value>>;
using Texts = std::vector<std::pair<std::string, std::string>>;

struct Refusal {
    std::string title;
    std::string text;
    // The current column of the form afterwards; "" for a refusal that moves no focus.
    std::string column;
};

struct SaveCase {
    std::string name;
    Cells stored{};   // columns of the record before the editor opens
    Cells entered{};  // columns of the form before "存储"
    std::optional<Refusal> refused{};
    Texts form{};   // columns of the form after the save ("<null>" for null)
    Texts saved{};  // stored columns after a save that went through
    // Boxes the save shows before its outcome, such as a question and its answer.
    std::vector<rt::ui::ExpectedBox> asked{};
    // The number of the record's patent rows afterwards, when the case looks at them.
    std::optional<std::int64_t> patents{};
};

rt::Value dec(const char* text);
rt::Value no_text();

void store_all(vemo9test::AppRun& r, const char* key, const Cells& cells);
void enter_all(vemo9_vuzo::w_single_input& w, const Cells& cells);
// Every column of the stored record, for comparing before and after.
std::string row_of(vemo9test::AppRun& r, const char* key);
// The form's column as text ("<null>" for null).
std::string cell(vemo9_vuzo::w_single_input& w, const std::string& column);

// Runs each case in a fresh run on the record `key` shown in `form`; `setup` runs after the
// records are stored, before the editor opens.
void run_save_cases(const char* key, const std::string& form, const std::vector<SaveCase>& cases,
                    const std::function<void(vemo9test::AppRun&)>& setup = {});

// The record's patent rows (status, type).
using Patents = std::vector<std::pair<const char*, const char*>>;
void store_patents(vemo9test::AppRun& r, const char* key, const Patents& patents);
std::int64_t patent_count(vemo9test::AppRun& r, const char* key);

// The patent list opened from the section editor: it stores `patents` for the record with a
// commit of its own, then writes its summary into row 1 of the section form, sets the
// editor's modified flag and stores the two counts in the record's row.
void expect_patent_list(vemo9test::AppRun& r, const Patents& patents);

}  // namespace checkstest
