#include "vemo9_vuzo/statistics/w_saveas.h"

#include "dataobjects/vemo9_vuzo/str_saveas.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/save_file_name.h"

namespace vemo9_vuzo {

RT_WINDOW(w_saveas);

namespace {

const rt::ui::Font arial{.face = "Arial", .size = 9};
const rt::ui::Font arial_bold{.face = "Arial", .size = 9, .weight = 700};

template <class C>
C& place(C& control, const char* caption, rt::ui::Rect r, const rt::ui::Font& font, int tab = 0) {
    control.text(caption);
    control.geometry(r);
    control.font(font);
    control.tab_order(tab);
    return control;
}

}  // namespace

w_saveas::w_saveas(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title("Save(存贮)");
    control_menu(false);
    background_colour(rt::ui::Colour::Silver);
    lay_out();
    expose("fileformat", fileformat);
    expose("id_fileformat", id_fileformat);
    expose("l_header", l_header);

    open = [this] {
        sle_filename.text(this->session().app<vemo9::Application>().gs_apppath + "untitled.dbf");
        l_header = "false";
    };
    ue_replfilename = [this] {
        sle_filename.text(replace_file_extension(sle_filename.text(), fileformat));
    };
    sle_filename.modified = [this] { ue_replfilename.trigger(); };
    rb_dbf.clicked = [this] { choose_format("dbf", "dBASE3!"); };
    rb_text.clicked = [this] { choose_format("txt", "Text!"); };
    rb_excel.clicked = [this] { choose_format("xls", "Excel!"); };
    cbx_header.clicked = [this] { l_header = cbx_header.checked() ? "true" : "false"; };
    cb_1.clicked = [this] {
        close_with_return(
            rt::ui::Parm::structure(str_saveas{sle_filename.text(), id_fileformat, l_header}));
    };
    cb_2.clicked = [this] { close_with_return(rt::ui::Parm::structure(str_saveas{"", "0", ""})); };
}

void w_saveas::lay_out() {
    geometry({672, 264, 1719, 1036});
    place(gb_1, "请输入存贮文件名：", {101, 68, 1394, 220}, arial_bold);
    place(sle_filename, "", {242, 168, 1161, 72}, arial, 10);
    sle_filename.background_colour(rt::ui::Colour::White);
    place(gb_2, "选择存贮格式：", {59, 348, 1582, 260}, arial_bold);
    place(rb_excel, "Excel(Microsoft Excel表格式)", {96, 424, 773, 72}, arial);
    place(rb_dbf, "DBF(Dbase Ⅲ 数据库)", {960, 424, 667, 72}, arial);
    place(rb_text, "Text(文本文件,用TAB键分隔值)", {96, 516, 855, 72}, arial);
    rb_dbf.checked(true);
    place(cbx_header, "包含列标题", {101, 724, 425, 72}, arial_bold);
    place(cb_1, "&Save(存贮)", {690, 808, 407, 108}, arial_bold, 20);
    place(cb_2, "&Cancel(放弃)", {1184, 808, 407, 108}, arial_bold, 30);
    cb_1.default_button(true);
    cb_2.cancel_button(true);
    for (rt::ui::Control* c : std::initializer_list<rt::ui::Control*>{
             &gb_1, &gb_2, &rb_excel, &rb_dbf, &rb_text, &cbx_header})
        c->background_colour(rt::ui::Colour::Silver);
}

void w_saveas::choose_format(const char* extension, const char* save_type) {
    fileformat = extension;
    id_fileformat = save_type;
    ue_replfilename.trigger();
}

}  // namespace vemo9_vuzo
