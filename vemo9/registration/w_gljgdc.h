#pragma once
// The export of the registration package: writes the own organisation and the register of
// subordinate units, as they were when the window opened, as `jgb.zip` (with its two member
// files beside it) into a folder the user types or picks with the folder chooser.
#include <string>

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_gljgdc : public rt::ui::Window {
  public:
    explicit w_gljgdc(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::CommandButton cb_4{*this, "cb_4"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    // The rows of userid and userlist, read when the window opens.
    rt::dw::DataStore dw_1{"d_userid"};
    rt::dw::DataStore dw_2{"d_userlist"};

  private:
    void choose_folder();
    void export_package();
    // Writes the members and the archive into the folder `typed` names (its absolute form,
    // ending with '/', into `folder`); the reason when something could not be written.
    std::string write_package(const std::string& typed, std::string& folder);

    // Why reading the registration at open failed; empty when it was read.
    std::string read_error_;
};

}  // namespace vemo9
