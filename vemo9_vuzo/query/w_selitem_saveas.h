#pragma once
// The column save-as dialog of the query outputs: the workbench's fields dragged from the left
// list into the right one, in saving order; the file name, format (Excel, tab-separated text,
// dBASE III) and heading row; "存贮" writes the chosen columns of every row of the workbench's
// result grid, codes as their names. Opened by the query workbench without a parameter, which
// stays open beneath it; nothing is returned. The layout, opening and buttons are in
// w_selitem_saveas.cpp, the save in w_selitem_saveas_save.cpp.
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/event.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9_vuzo/records/field_lists.h"

namespace vemo9_vuzo {

class w_selitem_saveas : public rt::ui::Window {
  public:
    explicit w_selitem_saveas(rt::ui::Session& s);

    rt::ui::GroupBox gb_4{*this, "gb_4"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_all{*this, "cb_all"};
    rt::ui::CommandButton cb_none{*this, "cb_none"};
    rt::dw::DataWindowControl dw_selected{*this, "dw_selected"};
    rt::ui::StaticText st_6{*this, "st_6"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::SingleLineEdit sle_filename{*this, "sle_filename"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::RadioButton rb_excel{*this, "rb_excel"};
    rt::ui::RadioButton rb_text{*this, "rb_text"};
    rt::ui::RadioButton rb_dbf{*this, "rb_dbf"};
    rt::ui::CheckBox cbx_header{*this, "cbx_header"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    // Never shown: the complete field list in the workbench's order, and the working table.
    rt::dw::DataWindowControl dw_1_bf{*this, "dw_1_bf"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};

    // The chosen format as its extension and its save type name, the heading choice
    // ("true"/"false") and the working table's presentation style.
    std::string fileformat = "xls";
    std::string id_fileformat = "Excel!";
    std::string l_header = "false";
    std::string is_report_type;

    FieldLists lists;

    rt::ui::Event<void()> ue_replfilename{*this, "ue_replfilename"};

    // Writes `dwindow` to `filename` as the save type `saveastype` names, with a heading row
    // when `idheader` is "true" (any letter case): 1 written, -1 failed, 0 for a name that is
    // no save type (nothing written).
    int wf_saveas(const std::string& filename, const std::string& saveastype,
                  const std::string& idheader, rt::dw::DataWindow& dwindow);

  private:
    void lay_out();
    void open_dialog();
    void choose_format(const char* extension, const char* save_type);
    void choose_all();
    void clear_all();
    void save();
    // The column names of the chosen fields, in their order.
    std::vector<std::string> chosen_columns() const;
    // The rows of the workbench's result grid in the chosen columns, converted; `dw_2` is
    // created from `def`, its text columns widened to the values, and receives them.
    void build_working_table(rt::dw::Definition def);
};

}  // namespace vemo9_vuzo
