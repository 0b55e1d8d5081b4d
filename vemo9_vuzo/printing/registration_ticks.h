#pragma once
// The printed check boxes of the registration form. A page of the form that shows coded items
// as rows of boxes selects one box column per code, all blanks; while the print window's
// dw_1 retrieves the page, this handler (bound to its retrieverow event) reads the stored
// codes of the row just read and writes "√" into the box of every code the row holds. It tells
// the pages apart by the name of the loaded object alone; a page it does not name, a row that
// is not in the buffer, a null or empty value change nothing, and no box is ever reset. On the
// completing-person and committee pages it rewrites the academician titles "a", "b", "c" to
// their codes "1a", "1b", "1c", so that the title list names them. Rows a script inserts (the
// blank form) raise no retrieverow and get no ticks.
//
//   dw_1.events.retrieverow = [&](long row) { return registration_ticks(dw_1, row); };
#include <string_view>

#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

// Always 0: the retrieve goes on with the next row.
int registration_ticks(rt::dw::DataWindow& dw, long row);

// Rewrites the academician titles "a", "b", "c" in `column` of `row` to their codes "1a",
// "1b", "1c" of the title list; any other value stays.
void academician_code(rt::dw::DataWindow& dw, long row, std::string_view column);

}  // namespace vemo9_vuzo
