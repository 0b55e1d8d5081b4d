#pragma once
// What the saves of the section editors share: the shape of a refused save, and taking a
// saved section off the record window's list of required sections still to be saved.
#include <string>
#include <string_view>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/session.h"

namespace vemo9_vuzo {

// Gives `dw` the focus and makes `column` its current column ("" leaves the column alone).
void focus_column(rt::dw::DataWindowControl& dw, std::string_view column);

// A refused save: the box (OK only), then the focus to `dw` on `column`. Always false, so
// that a save can end with `return refuse_save(...)`.
bool refuse_save(rt::ui::Session& session, rt::dw::DataWindowControl& dw, std::string title,
                 std::string text, std::string_view column,
                 rt::ui::Icon icon = rt::ui::Icon::Information);

// Cuts the first `caption` + "," out of `modified_table` of the open record window (positions
// in GBK bytes). Nothing happens when no record window is open, when it keeps no such list
// (the editor was opened by another road), or when the caption is not in it.
void remove_saved_section(rt::ui::Session& session, const std::string& caption);

// The list without the first `caption` + ","; the list itself when the caption is not in it.
std::string without_section(const std::string& list, const std::string& caption);

}  // namespace vemo9_vuzo
