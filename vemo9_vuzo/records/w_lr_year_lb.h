#pragma once
// The year and category of a new record, asked by the record window before it adds one.
// Opened without a parameter; the answer is the category's position (1 to 3), "%" and the
// year on OK, "***" on cancel. The year field is an edit over the left part of a one-row
// drop-down of the years in use, so the two read as one combo box.
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/event.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_lr_year_lb : public rt::ui::Window {
  public:
    explicit w_lr_year_lb(rt::ui::Session& s);

    rt::ui::StaticText st_lx{*this, "st_lx"};
    rt::ui::DropDownListBox ddlb_zblb{*this, "ddlb_zblb"};
    rt::ui::StaticText st_yy{*this, "st_yy"};
    rt::dw::DataWindowControl dw_yy{*this, "dw_yy"};
    // Declared after dw_yy, so that it is drawn in front of the drop-down's field.
    rt::ui::SingleLineEdit sle_year{*this, "sle_year"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};

    // The year list of dw_yy's drop-down.
    rt::dw::DataWindow* dwc = nullptr;
    // Position of the chosen category, 1 to 3; 0 until first set.
    int ddlb_index = 0;

  private:
    void lay_out();
    void open_dialog();
    void year_typed();
    void accept();

    // The focus goes back into the year field once the refusing script has ended, so that a
    // click on cancel that took the focus still runs.
    rt::ui::Event<void()> ue_refocus{*this, "ue_refocus"};
    // A refusal shown in the current user action, which OK does not repeat.
    bool refused_ = false;
};

}  // namespace vemo9_vuzo
