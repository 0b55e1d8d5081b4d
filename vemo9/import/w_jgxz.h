#pragma once
// The institution picker of the record package import: the installation's own organisation
// above the units registered below it, the sender highlighted when it is found. The choice is
// written into the hidden texts `st_jgdm` and `st_jgmc` (an organisation's package) or
// `st_wcdw` (a completing unit's package) of the open `w_sjdr_copy`; "取消" and the close box
// empty all three.
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_jgxz : public rt::ui::Window {
  public:
    explicit w_jgxz(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};

  private:
    void open_list();
    void highlight_current();
    void confirm();
    // Empties the three texts of the import window.
    void empty_texts();
    void cancel();
    void write(const char* text, const std::string& value);

    bool answered_ = false;
};

}  // namespace vemo9
