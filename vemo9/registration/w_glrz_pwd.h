#pragma once
// Asks for the management login password before a registration as management organisation is
// saved in a run that did not pass that password at login. Closes with "1" once the typed
// password matches (the login's check); cancelling closes with nothing.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_glrz_pwd : public rt::ui::Window {
  public:
    explicit w_glrz_pwd(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_userpwd{*this, "sle_userpwd"};
    rt::ui::CommandButton cb_ok{*this, "cb_ok"};
    rt::ui::CommandButton cb_cancel{*this, "cb_cancel"};
};

}  // namespace vemo9
