// The column save-as dialog: layout, opening, the format, name and heading choices, the
// move-all and clear-all buttons.
#include "vemo9_vuzo/query/w_selitem_saveas.h"

#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/field_pickers.h"
#include "vemo9_vuzo/records/save_file_name.h"

namespace vemo9_vuzo {

RT_WINDOW(w_selitem_saveas);

namespace {

using rt::ui::Rect;

const rt::ui::Font arial{.face = "Arial"};
const rt::ui::Font arial_bold{.face = "Arial", .weight = 700};
const rt::ui::Font song{.face = "宋体"};

template <class C>
C& place(C& control, const char* caption, Rect r, const rt::ui::Font& font = arial) {
    control.text(caption);
    control.geometry(r);
    control.font(font);
    return control;
}

}  // namespace

w_selitem_saveas::w_selitem_saveas(rt::ui::Session& s)
    : Window(s),
      lists(*this, dw_1, dw_selected, field_picker_icons,
            FieldLists::Discard{selitem_saveas_picker.discard_buffer}) {
    kind(rt::ui::WindowKind::Response);
    lay_out();
    expose("fileformat", fileformat);
    expose("id_fileformat", id_fileformat);
    expose("l_header", l_header);
    expose("is_report_type", is_report_type);
    expose("il_prim_lastclicked", lists.left.anchor);
    expose("il_sel_lastclicked", lists.right.anchor);
    expose("ib_prim_ldown", lists.left.pressed);
    expose("ib_sel_ldown", lists.right.pressed);
    expose("ib_already_selected", lists.already_selected);
    expose("il_selected_clicked", lists.selected_clicked);
    open = [this] { open_dialog(); };
    ue_replfilename = [this] {
        sle_filename.text(replace_file_extension(sle_filename.text(), fileformat));
    };
    sle_filename.modified = [this] { ue_replfilename.trigger(); };
    rb_excel.clicked = [this] { choose_format("xls", "Excel!"); };
    rb_text.clicked = [this] { choose_format("txt", "Text!"); };
    rb_dbf.clicked = [this] { choose_format("dbf", "dBASE3!"); };
    cbx_header.clicked = [this] { l_header = cbx_header.checked() ? "true" : "false"; };
    cb_all.clicked = [this] { choose_all(); };
    cb_none.clicked = [this] { clear_all(); };
    cb_1.clicked = [this] { save(); };
    cb_2.clicked = [this] { close(); };
}

void w_selitem_saveas::lay_out() {
    const FieldPicker& picker = selitem_saveas_picker;
    title("选择项目保存");
    background_colour(rt::ui::Colour::Silver);
    geometry({343, 328, 2240, 1820});
    place(gb_4, picker.caption, {14, 28, 2194, 896}, song).text_colour(rt::ui::rgb(0, 0, 255));
    dw_1.geometry({59, 100, 896, 732});
    dw_1.set_data_object(picker.available_object);
    place(cb_all, "全选＞", {1010, 248, 224, 96});
    place(cb_none, "＜全清", {1010, 512, 224, 96});
    dw_selected.geometry({1266, 100, 896, 732});
    dw_selected.set_data_object(picker.chosen_object);
    dw_1.tab_order(picker.chosen_first ? 20 : 10);
    dw_selected.tab_order(picker.chosen_first ? 10 : 20);
    cb_all.tab_order(30);
    cb_none.tab_order(40);
    for (auto* dw : {&dw_1, &dw_selected}) {
        dw->vscroll_bar(true);
        dw->hscroll_bar(false);
        dw->border(rt::ui::Border::Lowered);
    }
    place(st_6, "注：使用Shift+点击鼠标左键可选中多个，然后一起托动。", {69, 848, 1614, 60}, song)
        .text_colour(rt::ui::rgb(255, 0, 0));
    st_6.enabled(false);
    place(gb_1, "请输入存贮文件名：", {165, 944, 1861, 164}, arial_bold);
    sle_filename.geometry({306, 1008, 1669, 72});
    sle_filename.font(arial);
    sle_filename.background_colour(rt::ui::Colour::White);
    sle_filename.tab_order(50);
    place(gb_2, "选择存贮格式：", {133, 1148, 1966, 276}, arial_bold);
    place(rb_excel, "Excel(Microsoft Excel表格式)", {238, 1224, 773, 72}).tab_order(60);
    place(rb_text, "Text(文本文件,用TAB键分隔值)", {238, 1316, 855, 72}).tab_order(70);
    place(rb_dbf, "DBF(Dbase Ⅲ 数据库)", {1221, 1212, 667, 72}).tab_order(80);
    rb_excel.checked(true);
    for (auto* rb : {&rb_excel, &rb_text, &rb_dbf})
        rb->background_colour(rt::ui::Colour::Silver);
    place(cbx_header, "包含列标题", {165, 1508, 425, 72}, arial_bold).tab_order(90);
    cbx_header.background_colour(rt::ui::Colour::Silver);
    place(cb_1, "存贮", {1198, 1544, 407, 108}, arial_bold).tab_order(100);
    place(cb_2, "退出", {1687, 1544, 407, 108}, arial_bold).tab_order(110);
    for (auto* gb : {&gb_4, &gb_1, &gb_2})
        gb->background_colour(rt::ui::Colour::Silver);
    st_6.background_colour(rt::ui::Colour::Silver);
    dw_1_bf.set_data_object(picker.available_object);
    dw_1_bf.visible(false);
    dw_2.visible(false);
}

void w_selitem_saveas::open_dialog() {
    sle_filename.text(session().app<vemo9::Application>().gs_apppath + "untitled.xls");
    is_report_type = "form";
    dw_1.reset();
    dw_selected.reset();
    auto& fields = session().get("w_query").control<rt::ui::DropDownListBox>("ddlb_colname_all");
    for (int i = 1; i <= fields.total_items(); ++i) {
        long row = dw_1.insert_row(0);
        dw_1.set_item(row, "fieldname", fields.text(i));
    }
    dw_1.rows_copy(1, dw_1.row_count(), rt::dw::Buffer::Primary, dw_1_bf, 1,
                   rt::dw::Buffer::Primary);
}

void w_selitem_saveas::choose_format(const char* extension, const char* save_type) {
    fileformat = extension;
    id_fileformat = save_type;
    ue_replfilename.trigger();
}

void w_selitem_saveas::choose_all() {
    dw_selected.reset();
    dw_1_bf.rows_copy(1, dw_1_bf.row_count(), rt::dw::Buffer::Primary, dw_selected, 1,
                      rt::dw::Buffer::Primary);
    dw_1.reset();
}

void w_selitem_saveas::clear_all() {
    dw_1.reset();
    dw_1_bf.rows_copy(1, dw_1_bf.row_count(), rt::dw::Buffer::Primary, dw_1, 1,
                      rt::dw::Buffer::Primary);
    dw_selected.reset();
}

}  // namespace vemo9_vuzo
