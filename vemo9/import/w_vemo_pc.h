#pragma once
// The stored records that the last search of the import window copied into `vemo_pc`: a child
// window inside the import window, not modal, closed by the next search, by its button and
// with the import window.
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_vemo_pc : public rt::ui::Window {
  public:
    explicit w_vemo_pc(rt::ui::Session& s);

    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
};

}  // namespace vemo9
