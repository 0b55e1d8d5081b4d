#pragma once
// What the saves of the section editors share: the shape of a refused save, and taking the
// section off the record window's list of required sections not saved yet.
#include <string>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

// A check of the save that failed: its box, and the column of the form it names ("" none).
// A refusal that moves no focus leaves the focus and the current column where they are.
struct SaveRefusal {
    std::string title;
    std::string text;
    std::string column;
    rt::ui::Icon icon = rt::ui::Icon::Information;
    bool moves_focus = true;
};

// How the save checks read a value: a text that is exactly `text` (null is no text at all);
// empty when null or nothing but ASCII blanks; a check box ticked when it holds exactly "1".
bool is_text(const rt::Value& v, std::string_view text);
bool is_empty(const rt::Value& v);
bool ticked(const rt::dw::DataWindow& form, long row, std::string_view box);

// Gives `form` the input focus and makes `column` its current column ("" leaves the column
// alone).
void focus_column(rt::dw::DataWindowControl& form, std::string_view column);

// Shows the refusal (OK only), then focus_column on the column it names unless it moves no
// focus. The caller then ends the save: nothing is stored.
void refuse_save(rt::ui::Session& session, rt::dw::DataWindowControl& form,
                 const SaveRefusal& refusal);

// `list` (captions each followed by ",") without the first occurrence of `caption` + ",";
// unchanged when it is absent. Positions are GBK bytes, so no character is ever cut.
std::string without_caption(std::string_view list, std::string_view caption);

// Takes `caption` off `modified_table` of the record window after a successful save. Nothing
// happens when no record window is open (null) or it holds no such list.
void remove_saved_caption(rt::ui::Window* record_window, std::string_view caption);

}  // namespace vemo9_vuzo
