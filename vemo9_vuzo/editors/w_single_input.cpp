#include "vemo9_vuzo/editors/w_single_input.h"

#include <array>
#include <string_view>
#include <utility>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/unit_copy.h"

namespace vemo9_vuzo {

RT_WINDOW(w_single_input);

namespace {

constexpr std::string_view project_a = "d_vemo_lxpjjl";
constexpr std::string_view project_s = "d_vemo_pjjl_jcll";
constexpr std::string_view property = "d_vemo_zscqcgyy";
constexpr std::string_view first_unit_a = "d_vemo_dywcdw";
constexpr std::string_view first_unit_s = "d_vemo_dywcdw_jcll";
constexpr const char* save_title = "系统信息";
constexpr rt::ui::Colour blue{16711680};

constexpr std::array<std::pair<std::string_view, const char*>, 5> help_keys = {{
    {project_a, "w_vuzo_lxpj"},
    {project_s, "w_vuzo_rj_lxpj"},
    {property, "w_vuzo_zscq"},
    {first_unit_a, "w_vuzo_dywcdw_yy"},
    {first_unit_s, "w_vuzo_dywcdw_rj"},
}};

std::string text_of(const rt::Value& v) {
    return v.is_null() ? std::string() : v.text();
}

std::string f_validation(rt::ui::Session& s, rt::dw::DataWindow& dw, const std::string& form,
                         long row) {
    return rt::ui::function<std::string(rt::ui::Session&, rt::dw::DataWindow&, std::string_view,
                                        long)>("f_validation")(s, dw, form, row);
}

}  // namespace

w_single_input::w_single_input(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(true);
    control_menu(false);
    lay_out();
    expose("l_tag", l_tag);
    expose("dfjh", dfjh);
    expose("yitem_51", yitem_51);
    expose("mitem_32_1", mitem_32_1);
    expose("mtyyyfl", mtyyyfl);

    open = [this] { opened(); };
    dw_1.editchanged = [this](long, const std::string&, const std::string&) { l_tag = 1; };
    dw_1.itemchanged = [this](long row, const std::string&, const std::string&) {
        return item_changed(row);
    };
    dw_1.retrieverow = [this](long row) { return row_read(row); };
    dw_1.itemfocuschanged = [this](long row, const std::string&) { focus_changed(row); };
    // Enter moves on as Tab does, with its checks and events.
    dw_1.processenter = [this] {
        dw_1.send_tab();
        return 1;
    };
    cb_zlqk.clicked = [this] { open_patents(); };
    cb_save.clicked = [this] { save(); };
    cb_help.clicked = [this] { show_help(); };
    cb_close.clicked = [this] { close_section(); };
}

void w_single_input::lay_out() {
    using vemo9::from_pixels;
    geometry(from_pixels(10, 10, 1070, 760));
    gb_1.geometry(from_pixels(790, 2, 270, 44));
    gb_1.tab_order(10);
    cb_zlqk.text("专利详细情况");
    cb_zlqk.geometry(from_pixels(950, 50, 110, 26));
    cb_zlqk.tab_order(20);
    cb_zlqk.visible(false);
    st_2.text("科技成果名称:");
    st_2.text_colour(blue);
    st_2.geometry(from_pixels(10, 16, 100, 20));
    st_2.tab_order(30);
    sle_2.display_only(true);
    sle_2.text_colour(blue);
    sle_2.geometry(from_pixels(110, 12, 600, 24));
    sle_2.tab_order(40);
    dw_1.geometry(from_pixels(4, 80, 1054, 670));
    dw_1.border(rt::ui::Border::Lowered);
    dw_1.live_scroll(true);
    dw_1.tab_order(50);
    cb_save.text("存储");
    cb_help.text("帮助");
    cb_close.text("退出");
    int x = 802;
    int order = 60;
    for (rt::ui::CommandButton* b : {&cb_save, &cb_help, &cb_close}) {
        b->geometry(from_pixels(x, 14, 80, 26));
        b->tab_order(order);
        x += 86;
        order += 10;
    }
    // The section editor prints nothing.
    cb_print.text("打印");
    cb_print.visible(false);
    cb_print.enabled(false);
}

rt::db::Transaction& w_single_input::sqlca() {
    return session().app<vemo9::Application>().sqlca;
}

void w_single_input::opened() {
    lstr_parm = parm().get<str_parm>();
    // One form name for the rules, the save, the close and the help.
    lstr_parm.s_datawindow = rt::trim(lstr_parm.s_datawindow);
    title(lstr_parm.s_title);
    sle_2.text(lstr_parm.s_item_3);
    dw_1.set_data_object(lstr_parm.s_datawindow);
    dw_1.set_trans_object(sqlca());
    long rows = dw_1.retrieve(lstr_parm.s_item_4, lstr_parm.s_item_dqdm);
    // Everything here works on the record's row: without it there is nothing to edit. A
    // failed retrieval has shown the database's report.
    if (rows < 1) {
        if (rows == 0) session().message_box("系统提示", "请先存储，再进入子表！");
        close();
        return;
    }
    if (lstr_parm.s_datawindow == first_unit_a) prefill_first_unit();
    dw_1.set_focus();
}

void w_single_input::prefill_first_unit() {
    if (!dw_1.get_item_string(1, "item_62").is_null()) return;
    const std::string code = rt::trim(text_of(dw_1.get_item_string(1, "outcomebelong")));
    if (!code.empty())
        from_institution(code);
    else
        from_registration();
}

void w_single_input::from_institution(const std::string& code) {
    std::vector<rt::Value> u;
    int rc = sqlca().select_row(
        "SELECT item_37, item_38, item_39, item_40, item_61, item_64, item_420, item_62, "
        "item_60, item_41_3, item_9 FROM unit WHERE unitcode = ?",
        {code}, u);
    if (rc == -1) {
        session().message_box("系统提示",
                              "无法读取单位信息，第一完成单位未能填入：" + sqlca().sqlerrtext(),
                              rt::ui::Icon::StopSign);
        return;
    }
    // An institution no longer registered leaves its attributes empty.
    if (rc == 100) u.assign(11, rt::Value(""));
    const std::string name = text_of(u[10]);
    copy_unit_fields(session(), dw_1, 1,
                     {{"item_37", "详细通讯地址", u[0]},
                      {"item_38", "邮政编码", u[1]},
                      {"item_39", "电话（含区号）", u[2]},
                      {"item_40", "传真（含区号）", u[3]},
                      {"item_61", "电子信箱", u[4]},
                      {"item_64", "单位所在省市", u[5]},
                      {"item_420", "单位法人代码", u[6]},
                      {"item_62", "单位属性", u[7]},
                      {"item_60", "单位网址", u[8]},
                      {"item_41_3", "企业所有制属性", u[9]},
                      {"item_63", "上级主管单位", rt::Value("")}},
                     name.empty() ? code : name);
}

void w_single_input::from_registration() {
    std::vector<rt::Value> r;
    int rc = sqlca().select_row(
        "SELECT unit_level, unit_addr, unit_zip, unit_tel, unit_city, unit_bw, unit_email, "
        "unit_name, unit_code FROM userid",
        {}, r);
    if (rc == -1) {
        session().message_box(
            "系统提示", "无法读取本单位的注册信息，第一完成单位未能填入：" + sqlca().sqlerrtext(),
            rt::ui::Icon::StopSign);
        return;
    }
    // Only a completing unit is the first completing unit of its own records.
    if (rc == 100 || text_of(r[0]) != "2") return;
    const std::string name = text_of(r[7]);
    copy_unit_fields(session(), dw_1, 1,
                     {{"item_37", "详细通讯地址", r[1]},
                      {"item_38", "邮政编码", r[2]},
                      {"item_39", "电话（含区号）", r[3]},
                      {"item_61", "电子信箱", r[6]},
                      {"item_64", "单位所在省市", r[4]},
                      {"item_63", "上级主管单位", r[5]}},
                     name.empty() ? text_of(r[8]) : name);
}

void w_single_input::open_patents() {
    if (dw_1.row_count() < 1) return;
    str_parm patents{"专利详细情况",
                     text_of(dw_1.get_item_string(1, "item_4")),
                     text_of(dw_1.get_item_string(1, "item_dqdm")),
                     "d_vemo_zlqk",
                     sle_2.text(),
                     ""};
    session().open_with_parm("w_multi_input", rt::ui::Parm::structure(patents));
}

void w_single_input::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    for (const auto& [form, key] : help_keys)
        if (lstr_parm.s_datawindow == form)
            rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                                       key);
    session().open_with_parm("w_help", app.v_help);
}

bool w_single_input::section_steps(long row, std::vector<HeldStatement>& held) {
    const std::string& form = lstr_parm.s_datawindow;
    if (form == project_a || form == project_s) {
        if (!project_steps(row)) return false;
    }
    if (form == property) {
        if (!patent_steps(row, held) || !transfer_steps(row)) return false;
    }
    if (form == first_unit_a || form == first_unit_s) {
        if (!first_unit_steps(row)) return false;
    }
    return true;
}

void w_single_input::save_failed(const std::string& db_text) {
    if (!db_text.empty())
        session().message_box(rt::dw::db_error_title, db_text, rt::ui::Icon::StopSign);
    session().message_box(save_title, "数据存盘失败!");
}

void w_single_input::save() {
    if (dw_1.accept_text() != 1) {
        session().message_box(save_title, "数据存盘失败!");
        return;
    }
    const std::string& form = lstr_parm.s_datawindow;
    const long row = dw_1.get_row();
    std::vector<HeldStatement> held;
    if (!section_steps(row, held)) return;
    const std::string missing = f_validation(session(), dw_1, form, row);
    // "": the check could not be made, and has said why.
    if (missing != "null") {
        focus_column(dw_1, missing);
        return;
    }
    dw_1.accept_text();
    auto& db = sqlca();
    // The statements held back and the update of the row are stored together or not at all.
    std::string failure;
    bool stored = false;
    {
        rt::db::Scope tx(db);
        bool ok = tx.ok();
        for (const HeldStatement& statement : held)
            if (ok && statement(db) != 0) ok = false;
        if (!ok) failure = db.sqlerrtext();
        // A failed update has shown the database's report.
        if (ok && dw_1.update(false, false) != 1) ok = false;
        if (ok && tx.commit() != 0) {
            ok = false;
            failure = db.sqlerrtext();
        }
        stored = ok;
    }
    if (!stored) {
        save_failed(failure);
        return;
    }
    dw_1.reset_update();
    l_tag = 0;
    remove_saved_caption(session().window("w_vuzo"), lstr_parm.s_title);
    session().message_box(save_title, "数据存盘成功!");
}

void w_single_input::close_section() {
    const std::string& form = lstr_parm.s_datawindow;
    bool saved = false;
    if (l_tag != 0) {
        int answer = session().message_box(save_title, "数据窗中有尚未存盘的信息，是否存盘？",
                                           rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2);
        if (answer == 1) {
            cb_save.clicked.trigger();
            if (l_tag > 0) return;
            saved = true;
        } else if (form == property) {
            discard_patents();
        }
    }
    if (!saved) {
        const std::string missing = f_validation(session(), dw_1, form, dw_1.get_row());
        if (missing != "null") {
            focus_column(dw_1, missing);
            return;
        }
    }
    if (form == property && !status_reasons_given()) return;
    close();
}

}  // namespace vemo9_vuzo
