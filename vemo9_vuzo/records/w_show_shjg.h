#pragma once
// The text report viewer: the lines of the required-section check's report while data
// reorganisation is open, else those of the statistics audit, both from the application
// directory, shown verbatim one row each and printable. Opened without a parameter.
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_show_shjg : public rt::ui::Window {
  public:
    explicit w_show_shjg(rt::ui::Session& s);

    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_print{*this, "cb_print"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};

  private:
    void lay_out();
    void load();
};

}  // namespace vemo9_vuzo
