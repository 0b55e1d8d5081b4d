#include "vemo9_vuzo/statistics/w_tjbb.h"

#include <string_view>

#include "runtime/base/convert.h"
#include "runtime/sys/ini.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_tjbb);

namespace {
constexpr int bold = 700;
}  // namespace

w_tjbb::w_tjbb(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title("统计报表");
    control_menu(true);
    geometry({5, 268, 3653, 2032});
    lay_out();
    lay_out_buttons();
    expose_variables();

    open = [this] { open_window(); };
    dw_yy.itemchanged = [this](long, const std::string&, const std::string& data) {
        show_year(data);
        return 0;
    };
    dw_1.editchanged = [this](long, const std::string&, const std::string&) {
        enable_report_buttons(true);
    };
    dw_1.dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer, long) {
        db_error_ = text;
        return 1;
    };
    dw_1.clicked = [this](long, const std::string&) { fit_title(dw_1); };
    dw_1.itemfocuschanged = [this](long, const std::string&) { fit_title(dw_1); };
    dw_pr1.clicked = [this](long, const std::string&) { fit_title(dw_pr1); };
    dw_pr2.clicked = [this](long, const std::string&) { fit_title(dw_pr2); };
    cb_exit.clicked = [this] { close(); };
    cb_help.clicked = [this] { show_help(); };
}

void w_tjbb::lay_out() {
    rb_b2.text("表2");
    rb_b2.geometry({603, 1824, 187, 76});
    rb_b1.text("表1");
    rb_b1.geometry({421, 1820, 183, 76});
    rb_1.text("封面");
    rb_1.geometry({210, 1820, 206, 76});
    rb_1.checked(true);
    st_3.text("打印:");
    st_3.geometry({32, 1828, 155, 76});
    dw_3.set_data_object("d_tj_report_result_saveas");
    dw_3.geometry({2231, 548, 494, 360});
    dw_3.visible(false);
    dw_2.set_data_object("d_tj_report");
    dw_2.geometry({2267, 128, 494, 360});
    dw_2.visible(false);
    sle_factor.geometry({1664, 1816, 206, 80});
    st_2.text("%");
    st_2.geometry({1879, 1832, 46, 64});
    st_yy.text("请选择年份:");
    st_yy.geometry({46, 44, 311, 56});
    st_yy.text_colour(rt::ui::rgb(255, 0, 0));
    st_1.text("显示比例：");
    st_1.geometry({1408, 1832, 274, 60});
    dw_yy.set_data_object("d_vemo_year_list");
    dw_yy.geometry({347, 28, 325, 100});
    dw_yy.border(rt::ui::Border::None);
    dw_yy.hscroll_bar(false);
    dw_yy.vscroll_bar(false);
    dw_1.set_data_object("d_tj_report_result");
    dw_1.geometry({37, 128, 3584, 1680});
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    dw_pr2.set_data_object("d_tj_report_pr_yy");
    dw_pr2.geometry({46, 132, 3552, 1676});
    dw_pr2.visible(false);
    dw_pr1.set_data_object("d_tj_report_result");
    dw_pr1.geometry({41, 136, 3547, 1652});
    dw_pr1.visible(false);
    dw_fm.set_data_object("d_tjb_pr");
    dw_fm.geometry({41, 148, 3547, 1640});
    dw_fm.visible(false);
}

void w_tjbb::lay_out_buttons() {
    struct Button {
        rt::ui::CommandButton& button;
        const char* caption;
        rt::ui::Rect at;
        bool bold_caption;
    };
    const Button buttons[] = {
        {cb_save, "保存", {2638, 20, 274, 108}, true},
        {cb_sh, "审核", {2354, 20, 274, 108}, true},
        {cb_help, "帮助", {3049, 20, 274, 108}, true},
        {cb_print, "打印", {873, 1808, 251, 96}, true},
        {cb_saveas, "另存", {3031, 1808, 251, 96}, true},
        {cb_preview, "打印预览", {1129, 1808, 251, 96}, false},
        {cb_prior, "上一页", {2473, 1808, 251, 96}, false},
        {cb_next, "下一页", {2222, 1808, 251, 96}, false},
        {cb_first, "第一页", {1970, 1808, 251, 96}, false},
        {cb_end, "最末页", {2725, 1808, 251, 96}, false},
        {cb_tj, "统计", {2071, 20, 274, 108}, true},
        {cb_sb, "上报", {3287, 1808, 251, 96}, true},
        {cb_exit, "退出", {3323, 20, 274, 108}, true},
    };
    for (const Button& b : buttons) {
        b.button.text(b.caption);
        b.button.geometry(b.at);
        if (b.bold_caption) b.button.weight(bold);
    }
    cb_prior.enabled(false);
    cb_first.enabled(false);
    cb_sh.clicked = [this] { audit_report(); };
    cb_save.clicked = [this] { save_report(); };
    cb_tj.clicked = [this] { compute_report(); };
    cb_saveas.clicked = [this] { save_as_report(); };
    // A report not audited since it changed is audited before the upload dialog opens.
    cb_sb.clicked = [this] {
        if (cb_sh.enabled()) cb_sh.clicked.trigger();
        this->session().open("w_tjbb_sb");
    };
    wire_preview_and_print();
}

void w_tjbb::expose_variables() {
    expose("newid", newid);
    expose("yyxg", yyxg);
    expose("zytj", zytj);
    expose("zhzfzc", zhzfzc);
    expose("dwzhzczc", dwzhzczc);
    expose("zhjlbc", zhjlbc);
    expose("yfryzt", yfryzt);
    expose("v_yyxg", v_yyxg);
    expose("v_zytj", v_zytj);
    expose("v_zhzfzc", v_zhzfzc);
    expose("v_dwzhzczc", v_dwzhzczc);
    expose("v_yyxgc", v_yyxgc);
    expose("v_zytjc", v_zytjc);
    expose("v_zhzfzcc", v_zhzfzcc);
    expose("v_dwzhzczcc", v_dwzhzczcc);
}

void w_tjbb::open_window() {
    auto& app = session().app<vemo9::Application>();
    auto& sqlca = app.sqlca;
    dw_yy.set_trans_object(sqlca);
    rt::dw::DataWindow* years = dw_yy.get_child("yyear");
    years->set_trans_object(sqlca);
    years->retrieve();
    dw_yy.insert_row(0);
    if (years->row_count() >= 1) dw_yy.set_item(1, 1, years->get_item_string(1, "year"));
    std::string year = dw_yy.get_item_string(1, 1).to_text();
    for (rt::dw::DataWindowControl* dw : {&dw_1, &dw_2, &dw_pr1, &dw_pr2, &dw_fm})
        dw->set_trans_object(sqlca);
    year = rt::sys::profile_string(app.dirs.ini_file("vemo9.ini"), "TjReport", "Year", year).value;
    dw_yy.set_item(1, 1, year);
    dw_1.retrieve(year);
    dw_2.retrieve();
    dw_fm.retrieve();
    enable_report_buttons(dw_1.row_count() > 0);
    newid = "0";
}

void w_tjbb::show_year(const std::string& year) {
    dw_1.retrieve(year);
    enable_report_buttons(dw_1.row_count() > 0);
    newid = "0";
}

void w_tjbb::enable_report_buttons(bool on) {
    for (rt::ui::CommandButton* b : {&cb_save, &cb_saveas, &cb_sb, &cb_sh, &cb_print})
        b->enabled(on);
}

void w_tjbb::fit_title(rt::dw::DataWindowControl& dw) {
    long right = rt::to_long(dw.describe("qt_t.x")) + rt::to_long(dw.describe("qt_t.width"));
    dw.set_object_width("title", static_cast<int>(right + 15));
}

void w_tjbb::show_help() {
    auto& app = session().app<vemo9::Application>();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(), "w_tjbb");
    session().open_with_parm("w_help", app.v_help);
}

}  // namespace vemo9_vuzo
