#pragma once
// The column-value picker "统计报表宾栏选择：": the value list of the column field chosen in
// w_query_tj, whose values the user marks with the mouse (Ctrl and Shift as in a list box);
// "确定" copies at most twenty of them, ordered, into w_query_tj's dw_bl, reached by name.
// Opened with the whole field entry as its parameter; returns nothing. Closing it by its
// close box copies nothing.
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_select_bl : public rt::ui::Window {
  public:
    explicit w_select_bl(rt::ui::Session& s);

    rt::ui::CommandButton cb_all{*this, "cb_all"};
    rt::ui::CommandButton cb_none{*this, "cb_none"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::StaticText st_6{*this, "st_6"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_ok{*this, "cb_ok"};

    // The anchor of the marking (0: none), and a click on a marked row waiting for the
    // release of the button.
    long lastclickedrow = 0;
    bool ib_action_on_buttonup = false;

    // Marks the rows from the anchor to the clicked row after removing every mark; nothing
    // without an anchor. Returns 1.
    int wf_shift_highlight(long al_aclickedrow, rt::dw::DataWindow& dw_highlight,
                           long il_lastclickedrow);

  private:
    void open_list();
    void row_clicked(long row);
    void ue_lbuttonup();
    void confirm();
};

}  // namespace vemo9_vuzo
