#pragma once
// Multi-choice code strings: a record column keeps the codes of a group's ticked boxes, each
// code followed by ";" in the group's order ("01;07;"); "" when no box is ticked, null for a
// section never saved. Within a group no code followed by ";" stands inside another, so a code
// is found by a plain search. A form shows the group as one-character check-box columns that
// count as ticked only when they hold exactly "1".
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

// A box of a group and its code; a box without a code ("") is never ticked from a stored
// text and never packed into one.
struct CodeBox {
    std::string_view column;
    std::string_view code;
};

// Whether the stored text holds `code` followed by ";" (a null text holds nothing).
bool holds_code(const rt::Value& codes, std::string_view code);

// Ticks ("1") in `row` each box whose code `codes` holds; the other boxes keep their value.
void tick_stored_codes(rt::dw::DataWindow& dw, long row, const rt::Value& codes,
                       std::span<const CodeBox> boxes);

// The code string of the boxes of `row` holding "1", in the boxes' order; "" when none.
std::string ticked_codes(const rt::dw::DataWindow& dw, long row, std::span<const CodeBox> boxes);

// A run of code slots: the stored text's codes one to a slot, in order. Unpacking stops at
// the first entry that is empty or not followed by ";" (that slot and every later one get "");
// codes beyond the last slot are dropped.
std::vector<std::string> unpack_codes(const rt::Value& codes, std::size_t slots);

// The stored text of a run of slots: each code that is neither null nor empty, followed by
// ";", in slot order; "" when every slot is empty.
std::string pack_codes(std::span<const rt::Value> slots);

}  // namespace vemo9_vuzo
