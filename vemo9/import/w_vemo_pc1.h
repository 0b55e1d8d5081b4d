#pragma once
// The stored records of the same name and first completing unit as one loaded record, listed
// by the duplicate check; the user may delete the chosen one from the database, with its
// child rows, its export-log rows and the step-back of its counter, in one unit of work.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

// The open parameter: the loaded record's trimmed name and trimmed first completing unit.
struct str_same_name {
    std::string name;
    std::string unit;
};

class w_vemo_pc1 : public rt::ui::Window {
  public:
    explicit w_vemo_pc1(rt::ui::Session& s);

    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};

    // The name part of the open parameter.
    std::string scgmc;

  private:
    void delete_stored();
};

}  // namespace vemo9
