#pragma once
// The system initialisation: behind the system administrator password it drops the record
// tables and creates them empty again, and empties the registers that hang on the records (the
// subordinate units, the units and their experts, the import's working tables, the statistics
// results, the second-level plan classes), all as one transaction. The registration, both
// passwords and the code tables stay. It is also where that password is changed.
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_ini : public rt::ui::Window {
  public:
    explicit w_ini(rt::ui::Session& s);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::CommandButton cb_4{*this, "cb_4"};
    rt::ui::StaticText st_2{*this, "st_2"};

  private:
    // The initialisation itself, once the password and the question have passed: empty when
    // it was committed, otherwise why it failed (and nothing was changed).
    std::string initialise();
};

}  // namespace vemo9
