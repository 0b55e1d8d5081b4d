#pragma once
// The database backup: writes a copy of the live database, as "vemo9.db", into a folder the
// user picks from the drives and the folder chooser. The copy is taken while the connection
// stays open and replaces an earlier backup there only once it is whole.
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_sjbf : public rt::ui::Window {
  public:
    explicit w_sjbf(rt::ui::Session& s);

    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::ListBox lb_2{*this, "lb_2"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::CommandButton cb_4{*this, "cb_4"};
    rt::ui::CommandButton cb_5{*this, "cb_5"};

    // The chosen drive, with one trailing '/'.
    std::string dir;

  private:
    void show_drives();
    void choose_drive(int index);
    void choose_folder();
    void back_up();
};

}  // namespace vemo9
