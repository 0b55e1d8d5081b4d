#include "vemo9/certificates/w_cgzs_print.h"

#include <vector>

#include "runtime/print/zoom.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_cgzs_print);

namespace {

constexpr int bold = 700;
constexpr int most_units = 6;
const char* const notice = "系统提示信息";

}  // namespace

w_cgzs_print::w_cgzs_print(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title("打印成果证书");
    control_menu(true);
    expose("item4", item4);
    expose("dqdm", dqdm);
    expose("item9", item9);
    expose("item3", item3);
    expose("item120", item120);
    expose("unitname", unitname);
    expose("cityname", cityname);
    expose("wordprint", wordprint);
    lay_out();

    open = [this] { open_window(); };
    rb_1.clicked = [this] { switch_kind(); };
    rb_2.clicked = [this] { rb_1.clicked.trigger(); };
    p_1.clicked = [this] { press_list_button(); };
    cbx_1.clicked = [this] { select_all(); };
    ddlb_wcr.selectionchanged = [this](int) { choose_person(); };
    sle_factor.modified = [this] { apply_zoom(); };
    cb_print.clicked = [this] { print_certificate(); };
    cb_word.clicked = [this] { make_word_document(); };
    dw_2.retrieveend = [this](long) { fill_word_document(); };
    cb_1.clicked = [this] { close(); };
}

void w_cgzs_print::lay_out() {
    // The window's own layout units.
    geometry({18, 216, 3790, 2168});
    struct Place {
        rt::ui::Control& control;
        const char* text;
        rt::ui::Rect at;
        int tab;
    };
    const Place places[] = {
        {gb_1, "请选择打印对象", {46, 52, 1477, 152}, 0},
        {rb_1, "科技成果证书", {233, 116, 453, 76}, 10},
        {rb_2, "科技成果完成人证书", {823, 120, 631, 76}, 20},
        {gb_2, "请选择完成单位", {1554, 52, 1266, 152}, 0},
        {sle_wcdw, "", {1595, 100, 887, 80}, 30},
        {p_1, "", {2487, 100, 87, 76}, 0},
        {lb_wcdw, "", {1595, 184, 882, 716}, 40},
        {cbx_1, "全选", {2597, 100, 210, 76}, 50},
        {ddlb_wcr, "", {1595, 100, 896, 720}, 60},
        {st_1, "显示比例:", {2949, 100, 261, 68}, 0},
        {sle_factor, "100", {3205, 80, 160, 76}, 70},
        {st_2, "%", {3365, 88, 50, 76}, 0},
        {dw_1, "", {50, 216, 3232, 1572}, 80},
        {gb_3, "", {3328, 192, 402, 1088}, 0},
        {cb_print, "打印", {3383, 260, 247, 100}, 90},
        {cb_word, "生成word文档", {3346, 452, 357, 96}, 100},
        {cb_1, "退出", {3387, 624, 247, 100}, 110},
    };
    for (const Place& p : places) {
        p.control.text(p.text);
        p.control.geometry(p.at);
        p.control.tab_order(p.tab);
    }
    gb_1.weight(bold);
    rb_1.weight(bold);
    rb_2.weight(bold);
    gb_2.weight(bold);
    cbx_1.weight(bold);
    gb_1.text_colour(rt::ui::rgb(255, 0, 0));
    gb_2.text_colour(rt::ui::rgb(255, 0, 0));
    cbx_1.text_colour(rt::ui::rgb(0, 0, 255));
    rb_1.checked(true);
    sle_wcdw.display_only(true);
    lb_wcdw.visible(false);
    lb_wcdw.multi_select(true);
    ddlb_wcr.visible(false);
    ddlb_wcr.sorted(true);
    ddlb_wcr.vscroll(true);
    lb_1.visible(false);
    st_1.enabled(false);
    st_2.enabled(false);
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    for (rt::dw::DataWindowControl* dw : {&dw_cgzs_wcdw, &dw_cgzs_wcr, &dw_2})
        dw->visible(false);
    dw_1.set_data_object("d_cgzs1_a");
    dw_cgzs_wcdw.set_data_object("d_cgzs_wcdw");
    dw_cgzs_wcr.set_data_object("d_cgzs_wcr");
}

void w_cgzs_print::open_window() {
    auto& sqlca = session().app<Application>().sqlca;
    p_1.picture_name(session().app<Application>().gs_apppath + "butxjt.bmp");
    dw_1.set_trans_object(sqlca);
    dw_1.print_settings().preview = true;
    dw_cgzs_wcr.set_trans_object(sqlca);
    dw_cgzs_wcdw.set_trans_object(sqlca);

    rt::ui::Window* records = session().window("w_vuzo");
    rt::Value row = records ? records->var("cur_row") : rt::Value();
    auto* grid = records ? &records->control<rt::dw::DataWindowControl>("dw_vuzo") : nullptr;
    // No current record (none, or not a row of the grid): an empty window that prints nothing.
    has_record_ =
        !row.is_null() && row.as_long() >= 1 && grid && row.as_long() <= grid->row_count();
    cb_print.enabled(has_record_);
    cb_word.enabled(has_record_);
    if (!has_record_) return;

    std::string code;
    sqlca.select_into("SELECT unit_code , unit_name FROM userid", {}, code, unitname);
    const long r = row.as_long();
    item4 = grid->get_item_string(r, "item_4").to_text();
    dqdm = grid->get_item_string(r, "item_dqdm").to_text();
    item9 = grid->get_item_string(r, "item_9").to_text();
    item3 = grid->get_item_string(r, "item_3").to_text();
    item120 = grid->get_item_string(r, "item_120");
    fill_lists();

    // The place name: the province of the organisation code, else its ministry, else none.
    cityname = "*";
    sqlca.select_into("SELECT province_name FROM province WHERE province_id = ?", {code}, cityname);
    if (cityname == "*")
        sqlca.select_into("SELECT bwmc FROM lsbw WHERE bwdm = ?", {code}, cityname);
    if (cityname == "*") cityname.clear();
    retrieve_units(dw_1);
}

void w_cgzs_print::fill_lists() {
    dw_cgzs_wcdw.retrieve(item4, dqdm);
    dw_cgzs_wcr.retrieve(item4, dqdm);
    lb_wcdw.add_item(item9);
    for (long i = 1; i <= dw_cgzs_wcdw.row_count(); ++i)
        lb_wcdw.add_item(dw_cgzs_wcdw.get_item_string(i, "item_170").to_text());
    for (long i = 1; i <= dw_cgzs_wcr.row_count(); ++i)
        ddlb_wcr.add_item(dw_cgzs_wcr.get_item_string(i, "item_180").to_text(),
                          dw_cgzs_wcr.get_item_number(i, "item_187"));
}

void w_cgzs_print::switch_kind() {
    const bool units = rb_1.checked();
    gb_2.text(units ? "请选择完成单位" : "请选择完成人");
    sle_wcdw.visible(units);
    ddlb_wcr.visible(!units);
    cbx_1.visible(units);
    p_1.visible(units);
    lb_wcdw.visible(false);
    p_1.picture_name(session().app<Application>().gs_apppath + "butxjt.bmp");
    dw_1.set_data_object(units ? "d_cgzs1_a" : "d_cgzs2");
    dw_1.print_settings().preview = true;
}

void w_cgzs_print::press_list_button() {
    const std::string& apppath = session().app<Application>().gs_apppath;
    const bool opening = !lb_wcdw.visible();
    lb_wcdw.visible(opening);
    p_1.picture_name(apppath + (opening ? "foldmark.bmp" : "butxjt.bmp"));
    if (lb_wcdw.total_selected() > most_units) {
        session().message_box(notice, "完成单位的选择一次不得超过6个");
        lb_wcdw.visible(true);
        p_1.picture_name(apppath + "foldmark.bmp");
        return;
    }
    apply_units();
    retrieve_units(dw_1);
}

void w_cgzs_print::select_all() {
    dw_1.set_trans_object(session().app<Application>().sqlca);
    if (lb_wcdw.total_items() > most_units) {
        session().message_box(notice, "成果完成单位总计超过6个，不能进行全选");
        cbx_1.checked(!cbx_1.checked());
        return;
    }
    const bool all = cbx_1.checked();
    p_1.visible(!all);
    lb_wcdw.visible(false);
    p_1.picture_name(session().app<Application>().gs_apppath + "butxjt.bmp");
    for (int i = 1; i <= lb_wcdw.total_items(); ++i)
        lb_wcdw.set_state(i, all);
    apply_units();
    retrieve_units(dw_1);
}

void w_cgzs_print::apply_units() {
    std::string joined;
    lb_1.reset();
    for (int i = 1; i <= lb_wcdw.total_items(); ++i) {
        if (lb_wcdw.state(i) != 1) continue;
        if (!joined.empty()) joined += ";";
        joined += lb_wcdw.text(i);
        lb_1.add_item(lb_wcdw.text(i));
    }
    sle_wcdw.text(joined);
}

void w_cgzs_print::retrieve_units(rt::dw::DataWindowControl& dw) {
    std::vector<std::string> units(most_units);
    if (sle_wcdw.text().empty())
        units[0] = item9;
    else
        for (int i = 1; i <= most_units; ++i)
            units[static_cast<std::size_t>(i - 1)] = lb_1.text(i);
    dw.set_trans_object(session().app<Application>().sqlca);
    dw.retrieve(item4, dqdm, units[0], units[1], units[2], units[3], units[4], units[5], unitname,
                cityname);
}

void w_cgzs_print::choose_person() {
    const int chosen = ddlb_wcr.selected_index();
    // The chosen entry's own sequence number: two persons of one name stay apart.
    const std::string rank = chosen > 0 ? ddlb_wcr.item_data(chosen).to_text() : "";
    // The number of main completing persons is the number of the record's persons.
    const std::string count = std::to_string(dw_cgzs_wcr.row_count());
    const std::string name = chosen > 0 ? ddlb_wcr.text(chosen) : "";
    auto retrieve = [&](rt::dw::DataWindowControl& dw) {
        dw.set_trans_object(session().app<Application>().sqlca);
        dw.retrieve(item4, dqdm, cityname, item120, item3, item9, unitname, name, rank, count);
    };
    retrieve(dw_1);
    if (wordprint) retrieve(dw_2);
}

void w_cgzs_print::apply_zoom() {
    if (auto zoom = rt::print::typed_zoom(sle_factor.text()))
        dw_1.print_settings().preview_zoom = *zoom;
}

void w_cgzs_print::print_certificate() {
    if (!has_record_) return;
    if (!rb_1.checked() && ddlb_wcr.selected_index() < 1) {
        session().message_box(notice, "请先选择完成人！");
        return;
    }
    dw_1.set_trans_object(session().app<Application>().sqlca);
    dw_1.print_settings().preview = true;
    apply_zoom();
    if (rb_1.checked()) dw_1.print_settings().orientation = 1;
    dw_1.print();  // a failure is shown by the runtime's own box
}

}  // namespace vemo9
