#pragma once
// A one-off conversion window that nothing opens: every row's number as a text of twenty digits
// with leading zeros, the grid written as the text file "vemogmjj.txt" in the application
// directory. Its grid has external columns that nothing fills and no update table.
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_vemogmjj : public rt::ui::Window {
  public:
    explicit w_vemogmjj(rt::ui::Session& s);

    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};

  private:
    void convert();
};

}  // namespace vemo9
