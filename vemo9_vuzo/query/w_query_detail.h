#pragma once
// The record detail view: one record of the register shown section by section for reading.
// The query workbench opens it with a str_parm carrying the record's key, name and category
// (in s_title). A radio button picks the section; its form is put into dw_1 (or, for the
// certificate content, into dw_2) and retrieved; the long texts show on the tab pages, whose
// grids share the form's row. Nothing is ever written back: typing stays in the buffers and
// is dropped with the next section or the close.
#include <string>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/event.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_query_detail : public rt::ui::Window {
  public:
    explicit w_query_detail(rt::ui::Session& s);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::RadioButton rb_1{*this, "rb_1"};
    rt::ui::RadioButton rb_2{*this, "rb_2"};
    rt::ui::RadioButton rb_8{*this, "rb_8"};
    rt::ui::RadioButton rb_4{*this, "rb_4"};
    rt::ui::RadioButton rb_9{*this, "rb_9"};
    rt::ui::RadioButton rb_7{*this, "rb_7"};
    rt::ui::RadioButton rb_3{*this, "rb_3"};
    rt::ui::RadioButton rb_5{*this, "rb_5"};
    rt::ui::RadioButton rb_5_jcll{*this, "rb_5_jcll"};
    rt::ui::RadioButton rb_6{*this, "rb_6"};
    rt::ui::RadioButton rb_jdzs{*this, "rb_jdzs"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::CommandButton cb_close{*this, "cb_close"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    // Declared after dw_1: it lies in front of the form's lower part.
    rt::ui::Tab tab_1{*this, "tab_1"};
    rt::ui::TabPage tabpage_13_1{tab_1, "tabpage_13_1"};
    rt::dw::DataWindowControl dw_13_1{tabpage_13_1, "dw_13_1"};
    rt::ui::TabPage tabpage_13{tab_1, "tabpage_13"};
    rt::dw::DataWindowControl dw_13{tabpage_13, "dw_13"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};
    rt::ui::Tab tab_2{*this, "tab_2"};
    rt::ui::TabPage tabpage_13_2{tab_2, "tabpage_13_2"};
    rt::dw::DataWindowControl dw_13_2{tabpage_13_2, "dw_13_2"};
    rt::ui::TabPage tabpage_13_3{tab_2, "tabpage_13_3"};
    rt::dw::DataWindowControl dw_13_3{tabpage_13_3, "dw_13_3"};
    rt::ui::TabPage tabpage_133{tab_2, "tabpage_133"};
    rt::dw::DataWindowControl dw_133{tabpage_133, "dw_133"};
    rt::ui::TabPage tabpage_303{tab_2, "tabpage_303"};
    rt::dw::DataWindowControl dw_303{tabpage_303, "dw_303"};

    // Shows the form named in dwn for the record; posted by the open event and the buttons.
    rt::ui::Event<void()> ue_dwretrieve{*this, "ue_dwretrieve"};

    // The parameter, the record's category and the form the next display puts up.
    str_parm lstr_parm;
    std::string l_cglb;
    std::string dwn;

  private:
    void lay_out();
    void opened();
    void show_section();
    // The overview form of the record's category.
    std::string overview_form() const;
    // A radio button: the form it shows, displayed once its click has ended.
    void choose(std::string form);
};

}  // namespace vemo9_vuzo
