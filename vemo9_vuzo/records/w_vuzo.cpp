// The record window: layout, opening, exit and help.
#include "vemo9_vuzo/records/w_vuzo.h"

#include <string_view>

#include "runtime/base/datetime.h"
#include "runtime/db/scope.h"
#include "runtime/sys/ini.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_vuzo);

namespace {

using vemo9::from_pixels;

constexpr const char* ini_section = "sjdr";

}  // namespace

w_vuzo::w_vuzo(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(false);
    control_menu(false);
    lay_out();
    lay_out_sections();
    lay_out_buttons();
    expose_variables();
    dw_yy.set_data_object("d_vemo_year_list");
    dw_vuzo.set_data_object("d_vemomain");
    // Failures of the grid's updates are told in the window's own messages.
    dw_vuzo.dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer,
                             long) {
        db_error_ = text;
        return 1;
    };
    open = [this] { open_window(); };
    cb_exit.clicked = [this] { exit_window(); };
    cb_help.clicked = [this] { show_help(); };
    cb_add.clicked = [this] { add_record(); };
    cb_save.clicked = [this] { save_record(); };
    cb_del.clicked = [this] { delete_record(); };
    cb_upyear.clicked = [this] { move_year(); };
    cb_upcglb.clicked = [this] { move_category(); };
    bind_list();
    bind_navigation();
    bind_grid();
    bind_sections();
}

void w_vuzo::lay_out() {
    geometry(from_pixels(0, 0, 1004, 620));
    gb_3.geometry(from_pixels(8, 2, 254, 78));
    st_1.text("请选择成果类型");
    st_1.geometry(from_pixels(16, 20, 100, 20));
    ddlb_zblb.geometry(from_pixels(120, 16, 128, 24));
    ddlb_zblb.sorted(false);
    ddlb_zblb.vscroll(true);
    for (const char* item : {"应用技术", "软科学", "基础理论"})
        ddlb_zblb.add_item(item);
    ddlb_zblb.tab_order(10);
    st_yy.text("请选择年份");
    st_yy.geometry(from_pixels(16, 50, 100, 20));
    // The picker lies under the year field, its arrow to the right of it.
    dw_yy.geometry(from_pixels(120, 46, 84, 24));
    dw_yy.border(rt::ui::Border::None);
    dw_yy.vscroll_bar(false);
    dw_yy.hscroll_bar(false);
    dw_yy.tab_order(0);
    sle_year.geometry(from_pixels(120, 46, 64, 24));
    sle_year.limit(4);
    sle_year.border(rt::ui::Border::Lowered);
    sle_year.tab_order(20);
    sle_1.geometry(from_pixels(8, 88, 254, 24));
    sle_1.display_only(true);
    sle_1.border(rt::ui::Border::Lowered);
    sle_1.tab_order(30);
    sle_clickrow.geometry(from_pixels(200, 88, 40, 24));
    sle_clickrow.text("1");
    sle_clickrow.visible(false);
    st_2.text("数据处理");
    st_2.font({.face = "宋体", .size = 18, .weight = 700});
    st_2.alignment(rt::ui::Alignment::Center);
    st_2.border(rt::ui::Border::Box);
    st_2.geometry(from_pixels(430, 4, 150, 34));
    st_prompt.geometry(from_pixels(760, 12, 236, 22));
    dw_vuzo.geometry(from_pixels(8, 124, 880, 440));
    dw_vuzo.vscroll_bar(true);
    dw_vuzo.hscroll_bar(true);
    dw_vuzo.live_scroll(true);
    dw_vuzo.tab_order(40);
}

void w_vuzo::lay_out_sections() {
    gb_1.text("请选择表单");
    gb_1.geometry(from_pixels(272, 40, 616, 80));
    struct Radio {
        rt::ui::RadioButton& radio;
        const char* caption;
        int x, y, width;
    };
    // Three rows; rb_8 takes rb_2's place and rb_10 rb_5's.
    const Radio radios[] = {
        {rb_1, "成果概况", 284, 56, 100},
        {rb_2, "成果立项、评价情况", 400, 56, 170},
        {rb_8, "课题立项、评价情况", 400, 56, 170},
        {rb_4, "知识产权、成果转移转化情况", 590, 56, 230},
        {rb_5, "第一完成单位情况", 284, 76, 150},
        {rb_10, "第一完成单位情况", 284, 76, 150},
        {rb_6, "合作完成单位情况", 450, 76, 150},
        {rb_7, "成果完成人员名单", 620, 76, 150},
        {rb_3, "评价委员会名单", 284, 96, 150},
        {rb_jdzs, "评价证书内容", 450, 96, 150},
    };
    int order = 100;
    for (const auto& r : radios) {
        r.radio.text(r.caption);
        r.radio.geometry(from_pixels(r.x, r.y, r.width, 20));
        r.radio.tab_order(order += 10);
    }
    rb_1.checked(true);
    rb_8.visible(false);
}

void w_vuzo::lay_out_buttons() {
    gb_2.geometry(from_pixels(896, 120, 100, 308));
    struct Button {
        rt::ui::CommandButton& button;
        const char* caption;
        bool enabled;
    };
    const Button right[] = {
        {cb_upyear, "改数据年", false}, {cb_upcglb, "改成果类型", false}, {cb_add, "增加", true},
        {cb_del, "删除", false},        {cb_save, "存储", false},         {cb_sort, "排序", false},
        {cb_exit, "退出", true},
    };
    int y = 136;
    int order = 200;
    for (const auto& b : right) {
        b.button.text(b.caption);
        b.button.enabled(b.enabled);
        b.button.geometry(from_pixels(906, y, 80, 30));
        b.button.tab_order(order += 10);
        y += 42;
    }
    struct Bottom {
        rt::ui::CommandButton& button;
        const char* caption;
        bool enabled;
        int width;
    };
    const Bottom bottom[] = {
        {cb_locate, "定位", false, 64},
        {cb_top, "第一页", true, 64},
        {cb_prior, "上一页", true, 64},
        {cb_next, "下一页", true, 64},
        {cb_bott, "最末页", true, 64},
        {cb_help, "帮助", true, 64},
        {cb_print, "打印登记表", false, 96},
        {cb_cgzs, "打印成果证书", false, 104},
        {cb_printzs, "打印评价证书", false, 104},
        {cb_3, "增加单位信息", true, 104},
    };
    int x = 8;
    for (const auto& b : bottom) {
        b.button.text(b.caption);
        b.button.enabled(b.enabled);
        b.button.geometry(from_pixels(x, 576, b.width, 30));
        b.button.tab_order(order += 10);
        x += b.width + 8;
    }
    cb_sort1.text("none");
    cb_sort1.visible(false);
    cb_sort1.geometry(from_pixels(906, 440, 80, 30));
    cb_1.text("none");
    cb_1.visible(false);
    cb_1.geometry(from_pixels(906, 476, 80, 30));
    cb_1.clicked = [this] { session().open("w_item4"); };
}

void w_vuzo::expose_variables() {
    expose("l_tag", l_tag);
    expose("modified_table", modified_table);
    expose("modified_row", modified_row);
    expose("datawindow_name", datawindow_name);
    expose("l_cglb", l_cglb);
    expose("oldzblb", oldzblb);
    expose("oldyy", oldyy);
    expose("l_dqdm", l_dqdm);
    expose("unit_lrbzs", unit_lrbzs);
    expose("cur_row", cur_row);
    expose("rec_count", rec_count);
    expose("pre_row", pre_row);
    expose("old_item4", old_item4);
    expose("old_itemdqdm", old_itemdqdm);
    expose("oldcgmc", oldcgmc);
    expose("cmaxdjh", cmaxdjh);
    expose("scroll_id", scroll_id);
    expose("ifunitchanged", ifunitchanged);
    expose("unitname", unitname);
    struct Field {
        const char* name;
        std::string& value;
    };
    for (const Field& f :
         {Field{"vitem_420", vitem_420}, Field{"vitem_37", vitem_37}, Field{"vitem_38", vitem_38},
          Field{"vitem_60", vitem_60}, Field{"vitem_62", vitem_62}, Field{"vitem_163", vitem_163},
          Field{"vitem_41_3", vitem_41_3}, Field{"vitem_64", vitem_64}, Field{"vitem_39", vitem_39},
          Field{"vitem_40", vitem_40}, Field{"vitem_41", vitem_41}, Field{"vitem_41_2", vitem_41_2},
          Field{"vitem_61", vitem_61}})
        expose(f.name, f.value);
}

void w_vuzo::open_window() {
    auto& app = session().app<vemo9::Application>();
    // The counter rebuild asked for by the installation's ini file runs before anything else.
    auto ini = app.dirs.ini_file("vemo9.ini");
    if (rt::sys::profile_string(ini, ini_section, "sjdrid", "0").value == "1") {
        auto written = rt::sys::set_profile_string(ini, ini_section, "lauto", "1");
        if (!written.ok())
            session().message_box("系统提示", "无法写入设置文件 vemo9.ini：" + written.message);
        session().open("w_jsxh_prompt");
    }
    scroll_id = "0";
    unit_lrbzs = 0;
    rebuild_userlist_lr();
    prepare_year_picker();
    dw_vuzo.set_trans_object(app.sqlca);
    datawindow_name = "d_vemo_cggk";
    l_cglb = "1";
    ddlb_zblb.select_item(1);
    rb_10.visible(false);
    oldzblb = ddlb_zblb.text();
    modified_table = " ";
    // The first retrieval runs after the opening, with every setting above.
    sle_year.modified.post();
    dw_vuzo.set_row_focus_indicator(rt::dw::DataWindow::FocusIndicator::Hand);
}

void w_vuzo::rebuild_userlist_lr() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    // The whole rebuild takes effect, or the table stays as it was.
    rt::db::Scope tx(sqlca);
    rt::Value code, name;
    sqlca.select_into("SELECT unit_code, unit_name FROM userid", {}, code, name);
    if (sqlca.sqlcode() == 0 && code.is_null()) code = name = rt::Value(" ");
    l_dqdm = code.is_null() ? "" : code.text();
    rt::Value count;
    sqlca.select_into("SELECT count(*) FROM userlist WHERE unit_lrbz = '1'", {}, count);
    unit_lrbzs = count.is_null() ? 0 : count.as_long();

    bool ok = tx.ok() && sqlca.execute("DELETE FROM userlist_lr") == 0;
    if (ok && unit_lrbzs > 0)
        ok = sqlca.execute("INSERT INTO userlist_lr (unit_code, unit_name) VALUES (?, ?)",
                           {rt::Value(l_dqdm), name.is_null() ? rt::Value("") : name}) == 0 &&
             sqlca.execute(
                 "INSERT INTO userlist_lr (unit_code, unit_name) SELECT unit_code, unit_name "
                 "FROM userlist WHERE unit_lrbz = '1'") == 0;
    if (ok && tx.commit() == 0) return;
    std::string reason = sqlca.sqlerrtext();
    if (tx.active()) tx.rollback();
    session().message_box("系统提示", "录入单位列表未能更新：" + reason);
}

void w_vuzo::prepare_year_picker() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    dw_yy.set_trans_object(sqlca);
    dwc = dw_yy.get_child("yyear");
    dwc->set_trans_object(sqlca);
    dwc->retrieve();
    dw_yy.insert_row(0);
    std::string year = dwc->row_count() < 1 ? std::to_string(rt::today().year)
                                            : dwc->get_item(1, "year").to_text();
    dw_yy.set_item(1, "yyear", year);
    sle_year.text(dw_yy.get_item(1, "yyear").to_text());
    oldyy = sle_year.text();
}

void w_vuzo::exit_window() {
    if (!modified_table.empty() && modified_table != " ") {
        session().message_box("系统提示", "第" + std::to_string(modified_row) + "条" +
                                              modified_table + "尚未输入！不能退出！");
        dw_vuzo.set_focus();
        dw_vuzo.scroll_to_row(modified_row);
        return;
    }
    if (l_tag > 0) {
        if (session().message_box("系统信息", "数据窗中尚有未存盘的信息，是否存盘？",
                                  rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) == 1) {
            cb_save.clicked.trigger();
            if (l_tag > 0) return;
        }
    }
    close();
}

void w_vuzo::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                               class_name());
    session().open_with_parm("w_help", app.v_help);
}

}  // namespace vemo9_vuzo
