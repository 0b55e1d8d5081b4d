#pragma once
// The editor of the second-level plan classes: the classes of one plan at a time are added,
// named, deleted and saved. A save numbers the named classes of the plan by their places in
// the grid (plan code followed by the place) and rebuilds their copies in ktly_gjjh, all in
// one transaction; it asks first when records carry a code that the save would give to
// another class or drop. The export and import of the plan-class package open from here.
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_dfjhxx : public rt::ui::Window {
  public:
    explicit w_dfjhxx(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_add{*this, "cb_add"};
    rt::ui::CommandButton cb_del{*this, "cb_del"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::CommandButton cb_export{*this, "cb_export"};
    rt::ui::CommandButton cb_import{*this, "cb_import"};

    // The code of the chosen plan; empty until one is chosen.
    std::string dfjh;
    // 1 while the grid holds changes not saved.
    int l_tag = 0;

  private:
    void lay_out();
    void fill_plans();
    void choose_plan(int index);
    void add_class();
    void delete_class();
    void exit();
    // Asks whether to save unsaved changes and saves on Yes.
    void offer_save();
    void save();
    // The codes stored for classes of the plan that a save numbering the grid as `codes` (the
    // new code of each row, "" for a row it drops) would give to another class or drop.
    std::vector<std::string> codes_moved(const std::vector<std::string>& codes) const;
    // The number of records naming one of `codes`; -1 when it could not be counted.
    long records_naming(const std::vector<std::string>& codes);
    // Writes the grid and rebuilds the copies of the classes; the reason when it failed (and
    // nothing changed).
    std::string store();

    std::string db_error_;
};

}  // namespace vemo9
