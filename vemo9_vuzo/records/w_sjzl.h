#pragma once
// Data reorganisation: the counter table rebuild on request, and the check of the stored
// records of one year (or of all years) for sections never filled, written to vemocheck.txt in
// the application directory and shown in the text report viewer. Opened by the main menu
// without a parameter; returns nothing.
#include <optional>
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_sjzl : public rt::ui::Window {
  public:
    explicit w_sjzl(rt::ui::Session& s);

    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::StaticText st_yy{*this, "st_yy"};
    rt::dw::DataWindowControl dw_yy{*this, "dw_yy"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::CommandButton cb_jsxh{*this, "cb_jsxh"};
    rt::ui::CommandButton cb_check{*this, "cb_check"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};

  private:
    void lay_out();
    void open_window();
    void rebuild_counters();
    void check_required();
    // Writes the report of the records whose number begins with `year`; the number of records
    // reported, or nullopt when the check failed (shown).
    std::optional<long> write_report(const std::string& year);
};

}  // namespace vemo9_vuzo
