#pragma once
// The login window: reads the registration type into gs_usertype, offers the roles that type
// allows, asks a management organisation for the management password and opens the main
// frame with the chosen role ("1" management, "2" completing unit). A registered completing
// unit passes through without seeing it.
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_login : public rt::ui::Window {
  public:
    explicit w_login(rt::ui::Session& s);

    rt::ui::Picture p_1{*this, "p_1"};
    rt::ui::RadioButton rb_wcdw{*this, "rb_wcdw"};
    rt::ui::PictureHyperlink phl_2{*this, "phl_2"};
    rt::ui::RadioButton rb_gljg{*this, "rb_gljg"};
    rt::ui::PictureHyperlink phl_1{*this, "phl_1"};
    rt::ui::Picture p_2{*this, "p_2"};
    rt::ui::SingleLineEdit sle_userpwd{*this, "sle_userpwd"};
    rt::ui::Picture p_3{*this, "p_3"};
    rt::ui::Picture p_4{*this, "p_4"};
    rt::ui::Picture p_5{*this, "p_5"};

  private:
    // Whether the management password typed in sle_userpwd is the stored one.
    bool password_matches();
};

}  // namespace vemo9
