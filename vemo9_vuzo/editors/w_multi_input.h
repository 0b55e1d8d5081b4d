#pragma once
// The multi-row editor: one child list of a record in the grid dw_1, in the form that the
// opener names in s_datawindow: the completing persons (d_vemo_zyyzry), the evaluation
// committee (d_vemo_jdwyhmd) and the co-operating units (d_vemo_hzwcdw), opened by the record
// window, and the patents (d_vemo_zlqk), opened by the section editor. Rows are added at the
// end and deleted without a question; the save (w_multi_input_save.cpp) drops empty rows,
// checks, orders and numbers the rest and stores them in one unit of work, with the patent
// figures of the record for the patent list; the window is left only through "退出".
#include <string>
#include <string_view>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_multi_input : public rt::ui::Window {
  public:
    explicit w_multi_input(rt::ui::Session& s);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_mc{*this, "sle_mc"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_add{*this, "cb_add"};
    rt::ui::CommandButton cb_del{*this, "cb_del"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};

    // The parameter the window was opened with, its form name trimmed.
    str_parm lstr_parm;
    // 1 once the grid changed since the window opened or was last saved.
    int l_tag = 0;
    // The record's patents in status "1" (accepted) and "2" (granted), as the last save of
    // the patent list counted them.
    long patent_num_ap = 0;
    long patent_num_au = 0;

    // Removes the rows of `dw_n` in which nothing but the row number, the record key, the
    // role's sort code and the study-abroad flag has a value.
    void delline(rt::dw::DataWindow& dw_n);
    // The committee in the order of its roles' sort codes, then of its row numbers.
    void sortbyitem_191();

  private:
    void lay_out();
    void opened();
    // The persons' study-abroad flag: "0" wherever it is not "1", stored at once.
    void normalise_persons();
    void add_row();
    void delete_row();
    int item_changed(long row, const std::string& column, const std::string& data);
    void changed();
    void show_help();
    void exit();

    // The save (w_multi_input_save.cpp).
    void save();
    void birth_dates();
    bool rows_complete();
    void order_rows();
    // The grid's update and, for the patent list, the record's patent figures, as one unit
    // of work; false when any of it failed (shown).
    struct PatentFigures;
    bool store(PatentFigures& figures);
    // The record's patent figures counted from its stored rows and written into its row of
    // `vemo`: "" or the reason it failed.
    std::string store_patent_figures(PatentFigures& figures);
    // The figures into row 1 of the section form that opened the patent list, which then
    // counts as changed.
    void show_patent_figures(const PatentFigures& figures);

    // The grid's row-number column: the first column of its form.
    std::string number_column() const;
    bool is_form(std::string_view form) const { return lstr_parm.s_datawindow == form; }
    rt::db::Transaction& sqlca();
};

}  // namespace vemo9_vuzo
