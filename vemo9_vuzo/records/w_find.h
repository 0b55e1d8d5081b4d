#pragma once
// The locate dialog of the record window: finds the next row of the record grid whose value
// in one of three columns contains a text, without regard to letter case, downwards, upwards
// or from the top, and makes it the grid's current and only selected row. Works on the record
// window's controls by name; opened without a parameter, returns nothing.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_find : public rt::ui::Window {
  public:
    explicit w_find(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::DropDownListBox ddlb_c{*this, "ddlb_c"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::DropDownListBox ddlb_r{*this, "ddlb_r"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};

    // The criteria as they were when their control last got the focus.
    std::string is_text_ddlb_c, is_text_sle_1, is_text_ddlb_r;
    // The grid column searched: "2", "3" or "4".
    std::string ddlb_c_cow = "2";
    // 1 when a criterion changed since the last search.
    int i_bz = 0;
    // The row the last search ended on; at opening the row last clicked in the grid.
    long ll_found_row = 0;

  private:
    void lay_out();
    void open_dialog();
    void track_changes();
    void find_next();
    void show_help();
    // The first row from `start` to the grid's last row that matches, paging on while the
    // grid holds fewer rows than the list; 0 when none does.
    long find_down(rt::dw::DataWindowControl& grid, const std::string& expr, long start,
                   long records);
};

}  // namespace vemo9_vuzo
