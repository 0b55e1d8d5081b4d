#pragma once
// The progress box of the query retrieval: the count of the rows read so far and an
// invisible "中止检索" that Enter and Esc press. A popup without a control menu, opened and
// closed by the query window; its abort clears ib_cancelbut_open, and the retrieval stops at
// its next row.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_cancel_button : public rt::ui::Window {
  public:
    explicit w_cancel_button(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::StaticText st_count{*this, "st_count"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
};

}  // namespace vemo9_vuzo
