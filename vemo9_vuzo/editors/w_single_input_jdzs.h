#pragma once
// The certificate-content editor: the evaluation certificate's number, date and four long
// texts of the record's one row of `vemo`. The top form dw_1 (d_vemo_jdzsnr) holds the number
// and the date in three parts; the four tab pages show one text each in forms that share
// dw_1's row. The save composes the date from its parts and stores the row's changed columns;
// the editor touches nothing of the window that opened it.
#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/event.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_single_input_jdzs : public rt::ui::Window {
  public:
    explicit w_single_input_jdzs(rt::ui::Session& s);

    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::Tab tab_1{*this, "tab_1"};
    rt::ui::TabPage tabpage_13_2{tab_1, "tabpage_13_2"};
    rt::dw::DataWindowControl dw_13_2{tabpage_13_2, "dw_13_2"};
    rt::ui::TabPage tabpage_13_3{tab_1, "tabpage_13_3"};
    rt::dw::DataWindowControl dw_13_3{tabpage_13_3, "dw_13_3"};
    rt::ui::TabPage tabpage_133{tab_1, "tabpage_133"};
    rt::dw::DataWindowControl dw_133{tabpage_133, "dw_133"};
    rt::ui::TabPage tabpage_303{tab_1, "tabpage_303"};
    rt::dw::DataWindowControl dw_303{tabpage_303, "dw_303"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::ui::CommandButton cb_close{*this, "cb_close"};

    // Enter in the window: the focus moves on as Tab moves it.
    rt::ui::Event<void()> ue_enter{*this, "ue_enter"};

    // The parameter the editor was opened with.
    str_parm lstr_parm;
    // 1 once anything changed since the window opened or was last saved.
    int l_tag = 0;

  private:
    void lay_out();
    void opened();
    void save();
    // item_302 from the three date parts; false when they form no calendar date (shown).
    bool compose_date();
    void close_editor();
    void show_help();
};

}  // namespace vemo9_vuzo
