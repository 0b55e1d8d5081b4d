#pragma once
// The print-options dialog: copies, collation, all pages or a typed range of them (all, even
// or odd pages of it), a print file in place of the printer, and the printer itself through
// the printer set-up. Opened by name with an s_print_attribute, it answers the same structure
// (copies "0": cancelled; its close box answers null) and prints nothing: the caller applies
// the answer to its DataWindow with apply_print_attribute before it prints.
#include <string>

#include "dataobjects/vemo9_vuzo/s_print_attribute.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/sys/app_dirs.h"
#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/edit_mask.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_print_page : public rt::ui::Window {
  public:
    explicit w_print_page(rt::ui::Session& session);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::StaticText st_printer{*this, "st_printer"};  // the run's current printer
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::EditMask em_copies{*this, "em_copies"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::RadioButton rb_all{*this, "rb_all"};
    rt::ui::RadioButton rb_range{*this, "rb_range"};
    rt::ui::SingleLineEdit sle_range{*this, "sle_range"};
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::StaticText st_4{*this, "st_4"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};  // all, even or odd pages
    rt::ui::CommandButton cb_print{*this, "cb_print"};
    rt::ui::CommandButton cb_cancel{*this, "cb_cancel"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};  // the printer set-up
    rt::ui::CheckBox cbx_filename{*this, "cbx_filename"};
    rt::ui::SingleLineEdit sle_filename{*this, "sle_filename"};
    rt::ui::CheckBox cbx_collate{*this, "cbx_collate"};

    // The working copy of the request: every event writes into it, and it is the answer.
    s_print_attribute s_attr_print;

  private:
    void lay_out();
    void open_dialog();
    void show_printer();
    void file_ticked();
};

// Applies an answer of w_print_page to the print settings of `dw`: collation on for "YES" in
// any letter case; the whole number of copies (a text that is no whole number of at least 1
// prints one copy); the page range as typed, blank meaning every page; all, even or odd pages
// ("0", "1", "2"; another text leaves the setting); the file name trimmed, blank meaning the
// printer, any other resolved against the current directory of `dirs` (the file is a PDF
// whatever its extension). An answer with copies "0" is a cancel: the caller prints nothing.
void apply_print_attribute(rt::dw::DataWindow& dw, const s_print_attribute& answer,
                           const rt::sys::AppDirs& dirs);

}  // namespace vemo9_vuzo
