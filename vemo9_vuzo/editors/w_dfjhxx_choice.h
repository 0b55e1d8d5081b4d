#pragma once
// The plan class picker: the second-level classes (table dfjhzdxx) of one first-level project
// source, whose two-digit code is the open parameter. A click on a class highlights it and
// makes it the answer, "确定" gives the answer back as name "/" code (null for a class without
// name or code, "" when none was clicked), "放弃" gives "". Split the answer with
// split_plan_class (plan_class_answer.h).
#include "runtime/base/value.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_dfjhxx_choice : public rt::ui::Window {
  public:
    explicit w_dfjhxx_choice(rt::ui::Session& s);

    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_cancel{*this, "cb_cancel"};

    // The answer: the last class clicked, "" before any.
    rt::Value ret = rt::Value("");

  private:
    void lay_out();
    void opened();
    void choose(long row);
};

}  // namespace vemo9_vuzo
