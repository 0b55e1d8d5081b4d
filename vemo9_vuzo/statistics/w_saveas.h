#pragma once
// The save-as dialog of the report windows: the file name, the format (Excel worksheet,
// tab-separated text, dBASE III table) and the heading row. Opened by name without a
// parameter, it writes nothing and answers a str_saveas (l_format "0": cancelled); it is
// left only by its two buttons.
#include <string>

#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/event.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_saveas : public rt::ui::Window {
  public:
    explicit w_saveas(rt::ui::Session& session);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::SingleLineEdit sle_filename{*this, "sle_filename"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::RadioButton rb_excel{*this, "rb_excel"};
    rt::ui::RadioButton rb_dbf{*this, "rb_dbf"};
    rt::ui::RadioButton rb_text{*this, "rb_text"};
    rt::ui::CheckBox cbx_header{*this, "cbx_header"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};  // Save
    rt::ui::CommandButton cb_2{*this, "cb_2"};  // Cancel

    // The chosen format as its extension and its save type name, and the heading choice
    // ("true"/"false").
    std::string fileformat = "dbf";
    std::string id_fileformat = "dBASE3!";
    std::string l_header = "false";

    // Gives the typed name the extension of the chosen format.
    rt::ui::Event<void()> ue_replfilename{*this, "ue_replfilename"};

  private:
    void lay_out();
    void choose_format(const char* extension, const char* save_type);
};

}  // namespace vemo9_vuzo
