#include "vemo9/export/w_sjdc.h"

#include <initializer_list>

#include "runtime/base/strings.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/f_open_title.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_sjdc);

namespace {

constexpr rt::ui::Colour red = rt::ui::rgb(255, 0, 0);
constexpr rt::ui::Colour blue = rt::ui::rgb(0, 0, 255);
const rt::ui::Font arial{"Arial", 9, 400};

void paint(rt::ui::Control& c, rt::ui::Colour colour, bool bold) {
    c.text_colour(colour);
    if (bold) c.weight(700);
}

}  // namespace

w_sjdc::w_sjdc(rt::ui::Session& s)
    : Window(s),
      area_1_{sle_1, cb_1, cb_2, lb_2, false},
      area_2_{sle_1_1, cb_1_1, cb_2_1, lb_2_1, true} {
    kind(rt::ui::WindowKind::Response);
    title_bar(false);
    control_menu(false);
    lay_out();
    dw_1.set_data_object("d_o_vemo");
    dw_sm.set_data_object("d_o_vemo_sm");
    dw_sort.set_data_object("d_vemo_sort");
    bind_page_1();
    bind_folders();
    bind_page_2();
    open = [this] { open_window(); };
    cb_dc.clicked = [this] { export_records(); };
    cb_4.clicked = [this] { help(); };
    cb_exit.clicked = [this] { exit(); };
    cb_exit2.clicked = [this] { exit(); };
}

void w_sjdc::lay_out() {
    geometry({0, 0, 3648, 2236});
    background_colour(rt::ui::Colour::Silver);
    st_2.text("数据导出");
    st_2.font({"Arial", 24, 700});
    st_2.text_colour(rt::ui::rgb(0, 0, 128));
    st_2.border(rt::ui::Border::Box);
    st_2.alignment(rt::ui::Alignment::Center);
    st_2.geometry(from_pixels(299, 4, 200, 36));
    tab_1.geometry(from_pixels(4, 44, 790, 466));
    for (auto* page : {&tabpage_1, &tabpage_2}) {
        page->tab_text_colour(red);
        page->background_colour(rt::ui::Colour::Silver);
    }
    tabpage_1.text("   未导出成果   ");
    tabpage_2.text("   已导出成果   ");
    cb_4.text("帮助");
    cb_4.font(arial);
    cb_4.geometry(from_pixels(700, 513, 80, 24));
    sle_5.font(arial);
    sle_5.text_colour(red);
    sle_5.background_colour(rt::ui::Colour::White);
    sle_5.auto_hscroll(false);
    sle_5.geometry(from_pixels(0, 540, 798, 19));
    dw_sort.visible(false);
    lay_out_page_1();
    lay_out_page_2();
}

void w_sjdc::lay_out_page_1() {
    st_1.text("请选择导出文件目录");
    paint(st_1, red, true);
    st_1.geometry(from_pixels(8, 9, 150, 18));
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.text_colour(blue);
    sle_1.background_colour(rt::ui::Colour::White);
    sle_1.geometry(from_pixels(160, 6, 300, 22));
    cb_1.text("选择驱动器");
    cb_1.geometry(from_pixels(466, 5, 90, 24));
    cb_2.text("选择目录");
    cb_2.geometry(from_pixels(560, 5, 80, 24));
    lb_2.sorted(true);
    lb_2.visible(false);
    lb_2.geometry(from_pixels(466, 30, 240, 80));
    cb_dc.text("导出");
    cb_dc.geometry(from_pixels(650, 5, 60, 24));
    cb_exit.text("退出");
    cb_exit.geometry(from_pixels(714, 5, 60, 24));

    gb_1.text("选择排序项");
    paint(gb_1, red, true);
    gb_1.geometry(from_pixels(8, 34, 300, 52));
    ddlb_sortcol.sorted(true);
    ddlb_sortcol.vscroll(true);
    ddlb_sortcol.font(arial);
    ddlb_sortcol.geometry(from_pixels(16, 54, 168, 22));
    rb_asc.text("升序");
    paint(rb_asc, red, true);
    rb_asc.geometry(from_pixels(192, 56, 52, 20));
    rb_desc.text("降序");
    paint(rb_desc, red, true);
    rb_desc.checked(true);
    rb_desc.geometry(from_pixels(248, 56, 52, 20));

    gb_2.text("导出范围");
    paint(gb_2, red, true);
    gb_2.geometry(from_pixels(316, 34, 458, 52));
    rb_3.text("全部");
    paint(rb_3, red, true);
    rb_3.geometry(from_pixels(322, 56, 50, 20));
    rb_4.text("按年份");
    paint(rb_4, red, true);
    rb_4.geometry(from_pixels(374, 56, 64, 20));
    st_3.text("年份");
    st_3.geometry(from_pixels(440, 58, 28, 18));
    st_4.text("=");
    st_4.font(arial);
    st_4.geometry(from_pixels(468, 58, 10, 18));
    ddlb_year.sorted(true);
    ddlb_year.vscroll(true);
    ddlb_year.geometry(from_pixels(480, 54, 62, 22));
    for (auto* c : std::initializer_list<rt::ui::Control*>{&st_3, &st_4, &ddlb_year})
        c->visible(false);
    rb_5.text("去掉所有选择");
    paint(rb_5, blue, true);
    rb_5.geometry(from_pixels(548, 56, 104, 20));
    rb_6.text("去掉所有涉密成果");
    paint(rb_6, blue, true);
    rb_6.geometry(from_pixels(654, 56, 118, 20));

    dw_1.geometry(from_pixels(8, 92, 766, 344));
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    dw_1.border(rt::ui::Border::Lowered);
    dw_sm.visible(false);
    st_7.text_colour(blue);
    st_7.visible(false);
    st_7.alignment(rt::ui::Alignment::Center);
    st_7.geometry(from_pixels(200, 240, 380, 20));
    st_status.text_colour(red);
    st_status.visible(false);
    st_status.alignment(rt::ui::Alignment::Center);
    st_status.geometry(from_pixels(200, 264, 380, 20));
    int order = 0;
    for (rt::ui::Control* c : std::initializer_list<rt::ui::Control*>{
             &cb_1, &cb_2, &cb_dc, &cb_exit, &ddlb_sortcol, &rb_asc, &rb_desc, &rb_3, &rb_4,
             &ddlb_year, &rb_5, &rb_6, &dw_1})
        c->tab_order(order += 10);
}

void w_sjdc::lay_out_page_2() {
    st_1_1.text("请选择导出文件目录");
    paint(st_1_1, red, true);
    st_1_1.geometry(from_pixels(8, 9, 150, 18));
    sle_1_1.border(rt::ui::Border::Lowered);
    sle_1_1.text_colour(blue);
    sle_1_1.background_colour(rt::ui::Colour::White);
    sle_1_1.geometry(from_pixels(160, 6, 300, 22));
    cb_1_1.text("选择驱动器");
    cb_1_1.geometry(from_pixels(466, 5, 90, 24));
    cb_2_1.text("选择目录");
    cb_2_1.geometry(from_pixels(560, 5, 80, 24));
    lb_2_1.sorted(true);
    lb_2_1.visible(false);
    lb_2_1.geometry(from_pixels(466, 30, 240, 80));

    gb_3.text("导出范围");
    paint(gb_3, red, true);
    gb_3.geometry(from_pixels(8, 34, 620, 52));
    st_5.text("导出年份=");
    st_5.weight(700);
    st_5.geometry(from_pixels(16, 58, 72, 18));
    ddlb_1.sorted(true);
    ddlb_1.allow_edit(true);
    ddlb_1.vscroll(true);
    ddlb_1.geometry(from_pixels(90, 54, 80, 22));
    st_6.text("批次=");
    st_6.weight(700);
    st_6.geometry(from_pixels(182, 58, 40, 18));
    sle_pc.background_colour(rt::ui::Colour::White);
    sle_pc.geometry(from_pixels(224, 54, 200, 22));
    p_1.picture_name(session().app<Application>().gs_apppath + "butxjt.bmp");
    p_1.geometry(from_pixels(426, 54, 22, 22));
    lb_pc.sorted(true);
    lb_pc.multi_select(true);
    lb_pc.visible(false);
    lb_pc.geometry(from_pixels(224, 78, 200, 120));
    lb_3.sorted(true);
    lb_3.visible(false);
    rb_7.text("去掉所有选择");
    paint(rb_7, blue, true);
    rb_7.enabled(false);
    rb_7.geometry(from_pixels(470, 56, 110, 20));
    cb_3.text("导出");
    cb_3.geometry(from_pixels(650, 50, 60, 24));
    cb_exit2.text("退出");
    cb_exit2.geometry(from_pixels(714, 50, 60, 24));
    dw_2.set_data_object("d_vemo_dcqk");
    dw_2.geometry(from_pixels(8, 92, 766, 344));
    dw_2.vscroll_bar(true);
    dw_2.border(rt::ui::Border::Lowered);
    st_status_1.text("正在进行数据导出，请稍候......");
    st_status_1.text_colour(blue);
    st_status_1.visible(false);
    st_status_1.alignment(rt::ui::Alignment::Center);
    st_status_1.geometry(from_pixels(200, 240, 380, 20));

    // The sort group of this page is laid out but never offered.
    gb_1_1.text("选择排序项");
    gb_1_1.geometry(from_pixels(8, 34, 300, 52));
    ddlb_sortcol_1.sorted(true);
    ddlb_sortcol_1.font(arial);
    ddlb_sortcol_1.geometry(from_pixels(16, 54, 168, 22));
    rb_asc_1.text("升序");
    rb_asc_1.checked(true);
    rb_asc_1.geometry(from_pixels(192, 56, 52, 20));
    rb_desc_1.text("降序");
    rb_desc_1.geometry(from_pixels(248, 56, 52, 20));
    for (auto* c :
         std::initializer_list<rt::ui::Control*>{&gb_1_1, &ddlb_sortcol_1, &rb_asc_1, &rb_desc_1})
        c->visible(false);
    int order = 0;
    for (rt::ui::Control* c : std::initializer_list<rt::ui::Control*>{
             &cb_1_1, &cb_2_1, &ddlb_1, &sle_pc, &rb_7, &cb_3, &cb_exit2, &dw_2})
        c->tab_order(order += 10);
}

void w_sjdc::open_window() {
    auto& app = session().app<Application>();
    cb_2.enabled(false);
    tabpage_2.visible(app.gs_usertype && *app.gs_usertype == "1");
    cb_2_1.enabled(false);
    fill_sort_columns();
    fill_years();
    dw_1.set_trans_object(app.sqlca);
    dw_sm.set_trans_object(app.sqlca);
    dwsyntax = "d_vemo_dcqk_pc";
}

void w_sjdc::fill_sort_columns() {
    const long columns = std::atol(dw_sort.describe("DataWindow.Column.Count").c_str());
    std::string entry;
    for (long n = columns; n >= 1; --n) {
        std::string id = "#" + std::to_string(n);
        std::string name = dw_sort.describe(id + ".Name");
        std::string tag = dw_sort.describe(id + ".Tag");
        // A column without a tag shows its name.
        if (tag.empty() || tag == "?") tag = name;
        entry = tag + std::string(40, ' ') + "/" + name;
        ddlb_sortcol.insert_item(entry, 1);
    }
    ddlb_sortcol.text(entry);
}

void w_sjdc::fill_years() {
    rt::dw::DataStore years("d_vemo_year");
    years.set_trans_object(session().app<Application>().sqlca);
    const long rows = years.retrieve();
    ddlb_year.reset();
    for (long row = 1; row <= rows; ++row)
        ddlb_year.add_item(years.get_item(row, "year").to_text());
}

void w_sjdc::help() {
    auto& app = session().app<Application>();
    app.v_help.clear();
    f_open_title(session(), "w_sjdc");
    session().open_with_parm("w_help", app.v_help);
}

void w_sjdc::exit() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    close();
}

}  // namespace vemo9
