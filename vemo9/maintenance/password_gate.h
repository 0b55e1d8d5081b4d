#pragma once
// The system administrator password in front of the backup and the restore of the database:
// a small modal gate that checks the password and, when it matches, closes and opens the
// window behind it; a wrong password shows a warning and closes the gate. The two gates
// differ only in what GateText holds.
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

struct GateText {
    bool title_bar;          // the backup gate has one, titled "口令验证"
    const char* prompt;      // the text of st_1
    const char* next;        // the window opened once the password matched
    const char* wrong_text;  // the warning on a wrong password
};

class PasswordGate : public rt::ui::Window {
  public:
    PasswordGate(rt::ui::Session& s, const GateText& text);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
};

}  // namespace vemo9
