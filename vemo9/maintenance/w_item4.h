#pragma once
// The renumbering of the records of one year and organisation code: taken from the highest
// registration number down, they get the consecutive serials from a start serial up, so that
// they keep their order, together with their rows in the four child tables. One run is one unit
// of work that also rebuilds the counter table; a failure leaves every table as it was. The
// export log keeps the old numbers. A modeless window, closed with the window it was opened
// from; its grid is display-only.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_item4 : public rt::ui::Window {
  public:
    explicit w_item4(rt::ui::Session& s);

    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};
    rt::ui::SingleLineEdit sle_1_1{*this, "sle_1_1"};
    rt::ui::SingleLineEdit sle_3{*this, "sle_3"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};

  private:
    void renumber();
    // The run over the retrieved rows inside the open unit of work: "" when done, otherwise the
    // database's reason.
    std::string move_records(const std::string& yy, long start, const std::string& tdqdm);
};

}  // namespace vemo9
