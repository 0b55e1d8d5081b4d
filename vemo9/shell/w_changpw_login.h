#pragma once
// The change of the management login password (`vemoadm`.`adm_pwd`), opened by the login
// window with the password typed there. After a change it writes the new password into the
// login's password field, so that the login can follow at once.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_changpw_login : public rt::ui::Window {
  public:
    explicit w_changpw_login(rt::ui::Session& s);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_4{*this, "sle_4"};  // the old password
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};  // the new password
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::SingleLineEdit sle_3{*this, "sle_3"};  // its confirmation
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};  // hidden, unused
    rt::ui::StaticText st_pw{*this, "st_pw"};      // hidden, unused
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
};

}  // namespace vemo9
