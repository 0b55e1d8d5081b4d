#pragma once
// The certificate print window: for the record current in the record window, the
// achievement certificate (up to six of its completing units, chosen from a list) or the
// certificate of one completing person, in print preview, zoomed and printed. It reads the
// record window's current row once while it opens and writes nothing; either certificate
// can also be written into a Word document made from its template (w_cgzs_print_word.cpp).
#include <string>

#include "runtime/base/value.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/office/document.h"
#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_cgzs_print : public rt::ui::Window {
  public:
    explicit w_cgzs_print(rt::ui::Session& session);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::RadioButton rb_1{*this, "rb_1"};  // the achievement certificate
    rt::ui::RadioButton rb_2{*this, "rb_2"};  // the completing-person certificate
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::SingleLineEdit sle_wcdw{*this, "sle_wcdw"};   // the applied units, joined by ";"
    rt::ui::Picture p_1{*this, "p_1"};                    // opens and closes lb_wcdw
    rt::ui::CheckBox cbx_1{*this, "cbx_1"};               // 全选
    rt::ui::DropDownListBox ddlb_wcr{*this, "ddlb_wcr"};  // persons; each keeps its item_187
    rt::ui::ListBox lb_1{*this, "lb_1"};                  // the applied units, hidden
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_factor{*this, "sle_factor"};  // zoom percent
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};  // the certificate in print preview
    rt::ui::GroupBox gb_3{*this, "gb_3"};
    rt::ui::CommandButton cb_print{*this, "cb_print"};
    rt::ui::CommandButton cb_word{*this, "cb_word"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::dw::DataWindowControl dw_cgzs_wcdw{*this, "dw_cgzs_wcdw"};
    rt::dw::DataWindowControl dw_cgzs_wcr{*this, "dw_cgzs_wcr"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};  // the Word documents' data source
    // Declared last so that it is drawn over the controls below it.
    rt::ui::ListBox lb_wcdw{*this, "lb_wcdw"};  // the candidate units

    std::string item4;
    std::string dqdm;
    std::string item9;
    std::string item3;
    rt::Value item120;  // null kept: the person certificate prints 16 blanks for it
    std::string unitname;
    std::string cityname;
    bool wordprint = false;
    // The Word document while cb_word makes it; dw_2's retrieveend writes into it.
    rt::office::Document* myword = nullptr;

  private:
    void lay_out();
    void open_window();
    void fill_lists();
    void switch_kind();
    void press_list_button();
    void select_all();
    // Fills sle_wcdw and lb_1 with the selected entries of lb_wcdw, in list order.
    void apply_units();
    // Retrieves `dw` with d_cgzs1_a's arguments: the applied units, else item9 alone.
    void retrieve_units(rt::dw::DataWindowControl& dw);
    void choose_person();
    void print_certificate();
    void apply_zoom();
    void make_word_document();
    // dw_2's retrieveend: the twelve bookmarks of the certificate that dw_2 holds.
    void fill_word_document();
    // What the last fill of myword came to: not run (a failed retrieve), no row, or the
    // outcome of its first failed write (ok when all were written).
    struct WordFill {
        bool ran = false;
        bool no_row = false;
        rt::office::Outcome outcome;
    };
    WordFill word_fill_;
    bool has_record_ = false;
};

}  // namespace vemo9
