#pragma once
// The export of the plan-class package: writes every second-level plan class, as the table
// held them when the window opened, as `dfjhxx.zip` (with its member file beside it) into a
// folder the user types, picks from the drive list or chooses with the folder chooser.
#include <string>

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_dfjhxxdc : public rt::ui::Window {
  public:
    explicit w_dfjhxxdc(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::ListBox lb_2{*this, "lb_2"};  // the drives
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::CommandButton cb_4{*this, "cb_4"};
    // The rows of dfjhzdxx, read when the window opens.
    rt::dw::DataStore dw_1{"d_cdxx_dfjhxx_export"};

    // The drive last chosen in the drive list, ending with "/".
    std::string dir;

  private:
    void show_drives();
    void drive_chosen();
    void choose_folder();
    void export_package();
    // Writes the member and the archive into the folder `typed` names (ending with '/'); the
    // reason when something could not be written.
    std::string write_package(const std::string& typed);

    // Why reading the plan classes at open failed; empty when they were read.
    std::string read_error_;
};

}  // namespace vemo9
