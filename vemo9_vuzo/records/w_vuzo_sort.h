#pragma once
// The sort order of the record window's grid, built from five columns dragged from the
// available list into the chosen one, each ascending or not. Opened without a parameter; the
// answer is the sort criteria ("item_9 A, item_3 D") on "确定", "0" on "放弃".
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9_vuzo/records/field_lists.h"

namespace vemo9_vuzo {

class w_vuzo_sort : public rt::ui::Window {
  public:
    explicit w_vuzo_sort(rt::ui::Session& s);

    rt::ui::GroupBox gb_4{*this, "gb_4"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::dw::DataWindowControl dw_selected{*this, "dw_selected"};
    rt::ui::StaticText st_6{*this, "st_6"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    // The available list as first built, for "重选".
    rt::dw::DataWindowControl dw_1_bf{*this, "dw_1_bf"};

    FieldLists lists{*this,
                     dw_1,
                     dw_selected,
                     {.idle = "c:\\vemo\\row.ico",
                      .row = "c:\\vemo6.0\\row.ico",
                      .rows = "c:\\vemo6.0\\rows.ico"}};

  private:
    void lay_out();
    void open_dialog();
};

}  // namespace vemo9_vuzo
