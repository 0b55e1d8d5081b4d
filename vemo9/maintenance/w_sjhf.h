#pragma once
// The database restore: puts a backup file "vemo9.db" in place of the live database. The file
// is checked first (a whole database of the register); the replacement keeps the live database
// as it was until the checked copy is complete.
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_sjhf : public rt::ui::Window {
  public:
    explicit w_sjhf(rt::ui::Session& s);

    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::CommandButton cb_4{*this, "cb_4"};
    rt::ui::CommandButton cb_5{*this, "cb_5"};

  private:
    void choose_file();
    void restore();
    // Is the file at `path` a backup that may replace the database: the name "vemo9.db" (with
    // its letter case), not the live database itself, and a whole database of the register?
    // Shows the refusal otherwise.
    bool accepted(const std::string& path);
    // After a replacement whose connect failed: the start-up's box, and the run ends.
    void end_run(const std::string& reason);
};

}  // namespace vemo9
