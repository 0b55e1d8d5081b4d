#pragma once
// The bulletin item choice: the workbench's fields and the four fixed items on the left, the
// chosen items in bulletin order on the right (table gbitem); "确定" stores the right list in
// gbitem, replacing the stored choice. Opened by the query workbench without a parameter,
// which stays open beneath it; nothing is returned. Left only by "确定" and "放弃".
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9_vuzo/records/field_lists.h"

namespace vemo9_vuzo {

class w_sele_gbitem : public rt::ui::Window {
  public:
    explicit w_sele_gbitem(rt::ui::Session& s);

    rt::ui::GroupBox gb_4{*this, "gb_4"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::dw::DataWindowControl dw_selected{*this, "dw_selected"};
    rt::ui::StaticText st_6{*this, "st_6"};
    // Never shown: the whole catalogue as the opening built it, for "重选".
    rt::dw::DataWindowControl dw_1_bf{*this, "dw_1_bf"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};

    FieldLists lists;

  private:
    void lay_out();
    void open_dialog();
    // Appends one catalogue row to the left list, numbered by its row.
    void add_item(const std::string& label, const std::string& code);
    void store();
};

}  // namespace vemo9_vuzo
