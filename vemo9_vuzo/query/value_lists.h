#pragma once
// What the cross-tabulation window and its column-value picker do alike with the value lists
// of a field (one row per value, code xxdm and name xxmc) and with the cross-table's layout.
#include <string>

#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

// A list whose first row has a second column that is empty or blanks (not null) loses that
// row: the lists begin with such a "no value" row.
void drop_blank_first_value(rt::dw::DataWindow& list);

// A whole number as Describe answers it; 0 for anything else ("!" of a missing object).
int described_number(const std::string& text);

}  // namespace vemo9_vuzo
