// The save-as dialog "Save(存贮)": the file to write, one of three formats and whether the file
// carries a heading row. It writes nothing: it answers a str_saveas to its opener, which saves.
// Choosing a format (or leaving the name field) gives the name the format's extension when it
// ends in a three-byte one.
#include <string>

#include "dataobjects/vemo9_vuzo/str_saveas.h"
#include "runtime/base/strings.h"
#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {
namespace {

// A name longer than four bytes whose fourth byte from the end is "." gets `extension` in
// place of its last three bytes (GBK bytes); any other name stays as it is.
std::string with_extension(const std::string& name, const std::string& extension) {
    const std::int64_t length = rt::len(name);
    if (length <= 4 || rt::mid(name, length - 3, 1) != ".") return name;
    return rt::left(name, length - 3) + extension;
}

}  // namespace

class w_saveas : public rt::ui::Window {
  public:
    explicit w_saveas(rt::ui::Session& s) : Window(s) {
        kind(rt::ui::WindowKind::Response);
        title("Save(存贮)");
        control_menu(false);
        background_colour(rt::ui::rgb(192, 192, 192));
        geometry({672, 264, 1719, 1036});
        const rt::ui::Font plain{.face = "Arial", .size = 9};
        const rt::ui::Font bold{.face = "Arial", .size = 9, .weight = 700};
        place(gb_1, "请输入存贮文件名：", {101, 68, 1394, 220}).font(bold);
        sle_filename.geometry({242, 168, 1161, 72});
        sle_filename.background_colour(rt::ui::Colour::White);
        sle_filename.font(plain);
        place(gb_2, "选择存贮格式：", {59, 348, 1582, 260}).font(bold);
        place(rb_excel, "Excel(Microsoft Excel表格式)", {96, 424, 773, 72}).font(plain);
        place(rb_dbf, "DBF(Dbase Ⅲ 数据库)", {960, 424, 667, 72}).font(plain);
        place(rb_text, "Text(文本文件,用TAB键分隔值)", {96, 516, 855, 72}).font(plain);
        rb_dbf.checked(true);
        place(cbx_header, "包含列标题", {101, 724, 425, 72}).font(bold);
        place(cb_1, "&Save(存贮)", {690, 808, 407, 108}).font(bold);
        cb_1.default_button(true);
        place(cb_2, "&Cancel(放弃)", {1184, 808, 407, 108}).font(bold);
        cb_2.cancel_button(true);
        sle_filename.tab_order(10);
        cb_1.tab_order(20);
        cb_2.tab_order(30);
        for (rt::ui::Control* c :
             {static_cast<rt::ui::Control*>(&rb_excel), static_cast<rt::ui::Control*>(&rb_dbf),
              static_cast<rt::ui::Control*>(&rb_text), static_cast<rt::ui::Control*>(&cbx_header)})
            c->tab_order(0);

        open = [this] {
            sle_filename.text(session().app<vemo9::Application>().gs_apppath + "untitled.dbf");
            l_header = "false";
        };
        rb_dbf.clicked = [this] { choose("dbf", "dBASE3!"); };
        rb_text.clicked = [this] { choose("txt", "Text!"); };
        rb_excel.clicked = [this] { choose("xls", "Excel!"); };
        sle_filename.modified = [this] { ue_replfilename(); };
        cbx_header.clicked = [this] { l_header = cbx_header.checked() ? "true" : "false"; };
        cb_1.clicked = [this] {
            close_with_return(
                rt::ui::Parm::structure(str_saveas{sle_filename.text(), id_fileformat, l_header}));
        };
        cb_2.clicked = [this] {
            close_with_return(rt::ui::Parm::structure(str_saveas{"", "0", ""}));
        };
    }

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::SingleLineEdit sle_filename{*this, "sle_filename"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::RadioButton rb_excel{*this, "rb_excel"};
    rt::ui::RadioButton rb_dbf{*this, "rb_dbf"};
    rt::ui::RadioButton rb_text{*this, "rb_text"};
    rt::ui::CheckBox cbx_header{*this, "cbx_header"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};

  private:
    template <class C>
    static C& place(C& control, const char* caption, rt::ui::Rect r) {
        control.text(caption);
        control.geometry(r);
        return control;
    }

    void choose(const char* extension, const char* format) {
        fileformat = extension;
        id_fileformat = format;
        ue_replfilename();
    }

    void ue_replfilename() {
        const std::string name = sle_filename.text();
        if (!name.empty()) sle_filename.text(with_extension(name, fileformat));
    }

    std::string fileformat = "dbf";
    std::string id_fileformat = "dBASE3!";
    std::string l_header = "false";
};

RT_WINDOW(w_saveas);

}  // namespace vemo9_vuzo
