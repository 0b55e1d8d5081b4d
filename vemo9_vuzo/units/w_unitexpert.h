#pragma once
// The experts (学术带头人, 技术专家) of one unit or sub-unit, opened with the unit's code, "%"
// and its name. Adds, deletions and edits stay in the list until "存储" writes them in one
// update; serials follow the rows (1 to n, in serial order). `l_tag` (unsaved changes) and
// `unitcode` are exposed by name.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_unitexpert : public rt::ui::Window {
  public:
    explicit w_unitexpert(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_add{*this, "cb_add"};
    rt::ui::CommandButton cb_del{*this, "cb_del"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};

    int l_tag = 0;
    std::string unitcode;

  private:
    void lay_out();
    void open_list();
    void add();
    void remove();
    void save();
    void exit();
    // The birth date of every row from its year and month, as stored: "yyyy.mm".
    void compose_birth_dates();
    // The first row with a required column empty is current with that column (true), or the
    // check could not be made (true); false when every row passes.
    bool required_missing();

    std::string db_error_;
};

}  // namespace vemo9_vuzo
