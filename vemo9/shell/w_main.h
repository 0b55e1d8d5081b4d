#pragma once
// The main frame: carries the main menu and shows the items that fit the registration and
// the user type, in its open event and again each time it becomes the active window (so a
// registration saved in a window opened from the menu shows its menu as soon as that window
// closes). With no registration type yet it opens the registration window with the role
// chosen at login. Closing it ends the run.
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9/shell/m_main.h"

namespace vemo9 {

class w_main : public rt::ui::Window {
  public:
    explicit w_main(rt::ui::Session& s);

    m_main main_menu{*this};
    rt::ui::MdiClient mdi_1{*this, "mdi_1"};
    rt::ui::Picture p_1{*this, "p_1"};
    // Invisible: counts the registration rows.
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};

  private:
    // Shows and hides the menu items by registration and user type.
    void menu_rules();
};

}  // namespace vemo9
