#pragma once
// The project summary table, "项目汇总表": the stored records with their approved numbers,
// names, units, discipline names and completers, narrowed by the completing and recommending
// unit (parts of the name), the year range and the approval date range, saved as xmhz.xls in
// the application directory. A modeless window opened by the query workbench's "生成项目汇总表"
// without a parameter; it reads nothing of the workbench and writes nothing to the database.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_achievesum : public rt::ui::Window {
  public:
    explicit w_achievesum(rt::ui::Session& s);

    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_wcdw{*this, "sle_wcdw"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_tjdw{*this, "sle_tjdw"};
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::SingleLineEdit sle_year1{*this, "sle_year1"};
    rt::ui::StaticText st_4{*this, "st_4"};
    rt::ui::SingleLineEdit sle_year2{*this, "sle_year2"};
    rt::ui::StaticText st_5{*this, "st_5"};
    rt::ui::SingleLineEdit sle_djdate1{*this, "sle_djdate1"};
    rt::ui::StaticText st_6{*this, "st_6"};
    rt::ui::StaticText st_7{*this, "st_7"};
    rt::ui::SingleLineEdit sle_djdate2{*this, "sle_djdate2"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};

  private:
    void lay_out();
    void build();
    // The filter of the six fields, "" when a date field holds no date (the box is shown).
    bool conditions(std::string& expression);
    // Serials, discipline names and completers of the rows in the table.
    void fill_rows();
    void save();
};

}  // namespace vemo9_vuzo
