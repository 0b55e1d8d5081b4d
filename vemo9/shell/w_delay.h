#pragma once
// The note "打包完成!" that the packers of record packages show once the package has been
// written. Opening it makes the application directory current again (the packers make the
// target folder current while they pack); being modal, it holds the packer's next step until
// the user confirms.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_delay : public rt::ui::Window {
  public:
    explicit w_delay(rt::ui::Session& s);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
};

}  // namespace vemo9
