#pragma once
// The sort keys of the query result, "选择排序项目": the fields of the workbench's filter
// column list dragged from the left list into the right one, each ascending ("升序" ticked)
// or not. Opened by w_query without a parameter; it reads the workbench's ddlb_colname by
// name. The answer is the sort criteria ("item_3 A, item_9 D") on "确定", "0" on "放弃" and
// null on the close box.
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9_vuzo/records/field_lists.h"

namespace vemo9_vuzo {

class w_selitem_sort : public rt::ui::Window {
  public:
    explicit w_selitem_sort(rt::ui::Session& s);

    rt::ui::GroupBox gb_4{*this, "gb_4"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::dw::DataWindowControl dw_selected{*this, "dw_selected"};
    rt::ui::StaticText st_6{*this, "st_6"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    // The left list as first built, for "重选".
    rt::dw::DataWindowControl dw_1_bf{*this, "dw_1_bf"};

    // The drag icons are the pictures the set-up lays out in the application directory.
    FieldLists lists{
        *this, dw_1, dw_selected, {.idle = "row.ico", .row = "row.ico", .rows = "rows.ico"}};

  private:
    void lay_out();
    void open_dialog();
};

}  // namespace vemo9_vuzo
