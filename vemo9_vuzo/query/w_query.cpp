// The query workbench: layout, opening, user rights, help, exit and the windows it launches.
#include "vemo9_vuzo/query/w_query.h"

#include <string_view>

#include "runtime/sys/ini.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_query);

namespace {

using rt::ui::Rect;

constexpr rt::ui::Colour red = rt::ui::rgb(255, 0, 0);
constexpr rt::ui::Colour blue = rt::ui::rgb(0, 0, 255);
constexpr rt::ui::Colour dark_blue = rt::ui::rgb(0, 0, 128);

const rt::ui::Font bold{.weight = 700};

// A control's caption and place.
template <class C>
C& place(C& control, const char* caption, Rect r) {
    control.text(caption);
    control.geometry(r);
    return control;
}

void prompt(rt::ui::StaticText& label, const char* caption, Rect r) {
    place(label, caption, r);
    label.font(bold);
    label.text_colour(red);
}

}  // namespace

w_query::w_query(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(false);
    control_menu(false);
    geometry({5, 268, 4142, 2036});
    lay_out_top();
    lay_out_result();
    lay_out_filter();
    lay_out_hidden();
    expose("l_cglb", l_cglb);
    expose("rec_count", rec_count);
    expose("cur_row", cur_row);
    open = [this] { open_window(); };
    user_open = [this] { prepare_workbench(); };
    cb_help.clicked = [this] { show_help(); };
    cb_exit.clicked = [this] { close(); };
    // The windows of the query outputs, the cross-tabulation and the export work on this
    // window by name; the buttons only open them.
    struct Launcher {
        rt::ui::CommandButton& button;
        const char* window;
    };
    for (const Launcher& l :
         {Launcher{cb_2, "w_query_sjdc"}, Launcher{cb_saveas, "w_selitem_saveas"},
          Launcher{cb_selefd, "w_sele_gbitem"}, Launcher{cb_gbtxt, "w_gen_gbtxtnew"},
          Launcher{cb_tj, "w_query_tj"}})
        l.button.clicked = [this, window = l.window] { session().open(window); };
    bind_grids();
    bind_retrieval();
    bind_navigation();
    bind_filter();
    bind_batch();
}

void w_query::lay_out_top() {
    place(st_3, "数据查询", {1385, 8, 850, 136});
    st_3.font({.size = 22, .weight = 700});
    st_3.text_colour(dark_blue);
    st_3.border(rt::ui::Border::Box);
    st_3.alignment(rt::ui::Alignment::Center);
    place(sle_1, " 当前记录: 0/0 ", {41, 168, 823, 100});
    sle_1.text_colour(blue);
    sle_1.display_only(true);
    prompt(st_yy, "请选择年份:", {887, 200, 320, 56});
    dw_yy.geometry({1211, 180, 256, 88});
    prompt(st_4, "～", {1467, 192, 78, 76});
    dw_yy1.geometry({1545, 180, 256, 88});
    for (auto* picker : {&dw_yy, &dw_yy1}) {
        picker->set_data_object("d_vemo_year_list");
        picker->border(rt::ui::Border::None);
        picker->vscroll_bar(false);
        picker->hscroll_bar(false);
    }
    prompt(st_1, "请选择成果类型:", {1824, 196, 443, 56});
    ddlb_zblb.geometry({2286, 184, 375, 528});
    ddlb_zblb.sorted(false);
    for (const char* entry : {" ", "应用技术", "软科学", "基础理论"})
        ddlb_zblb.add_item(entry);
    ddlb_zblb.select_item(1);
    place(cb_find, "查找", {2683, 160, 201, 104});
    place(cb_4, "赋登记号", {2894, 160, 265, 104});
    place(cb_tj, "统计", {3168, 160, 201, 108}).enabled(false);
    place(cb_3, "成果归并", {3374, 160, 261, 108});
    place(cb_help, "帮助", {3694, 160, 201, 108});
    place(cb_exit, "退出", {3913, 160, 201, 108});
}

void w_query::lay_out_result() {
    dw_1.geometry({32, 272, 4073, 1168});
    dw_1.vscroll_bar(true);
    dw_1.hscroll_bar(false);
    dw_1.set_data_object("d_vemo_all");
    place(cb_top, "第一页", {46, 1476, 274, 108});
    place(cb_prior, "上一页", {334, 1476, 274, 108});
    place(cb_next, "下一页", {622, 1476, 274, 108});
    place(cb_bott, "最末页", {910, 1476, 274, 108});
    gb_2.geometry({1216, 1428, 530, 168});
    place(rb_add, "全部选择", {1234, 1476, 325, 56});
    place(rb_remove, "去掉全部选择", {1234, 1524, 402, 64});
    for (auto* radio : {&rb_add, &rb_remove}) {
        radio->font({.size = 8});
        radio->text_colour(blue);
    }
    place(cb_2, "生成导出文件", {1760, 1468, 352, 108});
    place(cb_sort, "查询结果排序", {2121, 1468, 352, 108}).enabled(false);
    place(cb_saveas, "保存查询结果", {2482, 1468, 357, 108}).enabled(false);
    place(cb_selefd, "选择公报数据项", {2843, 1468, 411, 108}).enabled(false);
    place(cb_gbtxt, "生成公报文件", {3259, 1468, 347, 108}).enabled(false);
    place(cb_5, "生成项目汇总表", {3611, 1468, 430, 108});
}

void w_query::lay_out_filter() {
    place(gb_1, "组合查询", {9, 1592, 3575, 424}).font(bold);
    ddlb_colname.geometry({283, 1640, 800, 832});
    ddlb_colname.sorted(false);
    ddlb_colname.vscroll(true);
    ddlb_op.geometry({1097, 1640, 210, 832});
    ddlb_op.sorted(false);
    for (const char* op : {"=", "<", ">", "<=", ">=", "<>", "包含"})
        ddlb_op.add_item(op);
    ddlb_op.select_item(1);
    ddlb_data.geometry({1321, 1640, 699, 832});
    ddlb_data.allow_edit(true);
    ddlb_data.vscroll(true);
    place(cb_addbds, "加入", {2048, 1644, 192, 96});
    place(cb_clsbds, "清除", {2245, 1644, 192, 96});
    place(cb_1, "剪切", {2441, 1644, 192, 96});
    place(cb_zkh, "(", {2674, 1660, 87, 80});
    place(cb_ykh, ")", {2775, 1660, 87, 80});
    place(cb_and, "And", {2875, 1660, 119, 80});
    place(cb_or, "Or", {2999, 1660, 119, 80});
    place(cb_not, "Not", {3122, 1660, 119, 80});
    place(cb_query, "查询", {3278, 1648, 274, 108}).enabled(false);
    cb_query.font(bold);
    place(cb_reset, "恢复", {3278, 1760, 274, 108}).font(bold);
    prompt(st_2, "检索条件：", {18, 1764, 297, 76});
    mle_1.geometry({302, 1760, 2962, 244});
    mle_1.display_only(true);
    mle_1.vscroll(true);
    mle_1.background_colour(rt::ui::Colour::White);
}

void w_query::lay_out_hidden() {
    struct Hidden {
        rt::dw::DataWindowControl& grid;
        const char* object;
    };
    // The child grids' objects come with the record package export and import; a name that
    // is not there yet leaves its grid without an object.
    const Hidden hidden[] = {
        {dw_2, "d_vemo_query_item"},
        {dw_3, "d_vemo_all_selfd"},
        {dw_8, "d_vemo_all"},
        {dw_wcr, "d_o_cgwcr"},
        {dw_wcrk, "d_o_cgwcr_k"},
        {dw_wcdw, "d_o_cgwcdw"},
        {dw_wcdwk, "d_o_cgwcdw_k"},
        {dw_jdmd, "d_o_jdwyhmd"},
        {dw_jdmdk, "d_o_jdwyhmd_k"},
        {dw_zlqk, "d_o_zlqk"},
        {dw_zlqkk, "d_o_zlqk_k"},
        {dw_unit, "d_unit_all"},
        {dw_unitexpert, "d_unitexpert_all"},
    };
    for (const Hidden& h : hidden) {
        h.grid.set_data_object(h.object);
        h.grid.visible(false);
    }
    ddlb_colname_all.sorted(false);
    ddlb_colname_all.visible(false);
    sle_retval.visible(false);
}

void w_query::open_window() {
    auto& app = session().app<vemo9::Application>();
    auto ini = app.dirs.ini_file("vemo9.ini");
    if (rt::sys::profile_string(ini, "sjdr", "sjdrid", "0").value == "1") {
        // The counter rebuild runs at once, without asking, when lauto is "1".
        (void)rt::sys::set_profile_string(ini, "sjdr", "lauto", "1");
        session().open("w_jsxh_prompt");
    }
    user_open.post();
}

void w_query::prepare_workbench() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    fill_year_picker(dw_yy);
    fill_year_picker(dw_yy1);
    l_cglb = " ";
    ddlb_zblb.select_item(1);
    for (auto* grid : {&dw_1, &dw_2, &dw_3})
        grid->set_trans_object(sqlca);
    user_locrec.trigger();
    rebuild_filter_columns();
    build_column_list(ddlb_colname_all, dw_3);
    apply_rights();
}

void w_query::fill_year_picker(rt::dw::DataWindowControl& picker) {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    picker.set_trans_object(sqlca);
    auto* years = picker.get_child("yyear");
    years->set_trans_object(sqlca);
    years->retrieve();
    picker.reset();
    picker.insert_row(0);
    if (years->row_count() >= 1) picker.set_item(1, "yyear", years->get_item(1, "year"));
    // The item shown is the one the year text answers (the cross-tabulation reads it).
    picker.set_row(1);
    picker.set_column("yyear");
}

void w_query::apply_rights() {
    const auto& usertype = session().app<vemo9::Application>().gs_usertype;
    bool management = usertype && *usertype == "1";
    for (auto* b : {&cb_4, &cb_tj, &cb_3, &cb_selefd, &cb_gbtxt, &cb_5, &cb_sort, &cb_saveas})
        b->visible(management);
}

void w_query::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                               class_name());
    session().open_with_parm("w_help", app.v_help);
}

}  // namespace vemo9_vuzo
