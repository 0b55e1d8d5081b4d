#pragma once
// The two records stored so that their overview section saves as it is: a registration date,
// a research period, a summary of 150 Chinese characters, an industry, a high-tech field (A)
// and a social-economic goal (S); each form requires `item_2` (成果水平) through a `cgbtb`
// row of the test. Helpers to edit the form, save it and read the stored row.
#include <string>
#include <utility>
#include <vector>

#include "overview_fixture.h"
#include "runtime/ui/test_driver.h"

namespace overviewtest {

inline constexpr const char* stored_period = "2004.05   至2006.11";

// Stores the records, fills them, then starts the run.
void start_with_saveable_records(vemo9test::AppRun& r);

// `n` Chinese characters (two GBK bytes each).
std::string han(int n);

// Items written into row 1 of the form as a script writes them (no events).
using Edits = std::vector<std::pair<const char*, rt::Value>>;
void write_items(rt::dw::DataWindow& dw, const Edits& edits);

// The user clicks "存储".
void click_save(vemo9test::AppRun& r);
// The outcome boxes of the save.
rt::ui::ExpectedBox saved();
rt::ui::ExpectedBox save_failed();

// A stored column of a record as text ("<null>" for null).
std::string stored(vemo9test::AppRun& r, const char* key, const char* column);

}  // namespace overviewtest
