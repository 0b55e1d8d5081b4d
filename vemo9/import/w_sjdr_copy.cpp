#include "vemo9/import/w_sjdr_copy.h"

#include <initializer_list>

#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/store_refusal.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_sjdr_copy);

namespace {

constexpr rt::ui::Colour red = rt::ui::rgb(255, 0, 0);
constexpr rt::ui::Colour blue = rt::ui::rgb(0, 0, 255);
constexpr rt::ui::Colour navy = rt::ui::rgb(0, 0, 128);
const rt::ui::Font arial_bold{.face = "Arial", .size = 9, .weight = 700};
const rt::ui::Font arial{.face = "Arial", .size = 9};

void progress_text(rt::ui::Control& c, const char* text, rt::ui::Colour colour,
                   const rt::ui::Rect& place) {
    c.text(text);
    c.text_colour(colour);
    c.background_colour(rt::ui::Colour::Silver);
    c.geometry(place);
    c.visible(false);
}

void hidden_state(rt::ui::StaticText& st, const char* initial) {
    st.text(initial);
    st.visible(false);
}

}  // namespace

w_sjdr_copy::w_sjdr_copy(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(false);
    control_menu(false);
    background_colour(rt::ui::Colour::Silver);
    lay_out();

    dw_1.set_data_object("d_i_vemo");
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    dw_2.set_data_object("d_i_cgwcdw");
    dw_3.set_data_object("d_i_cgwcr");
    dw_4.set_data_object("d_i_jdwyhmd");
    dw_5.set_data_object("d_i_zlqk");
    dw_unit.set_data_object("d_unit_ready");
    dw_unitexpert.set_data_object("d_unitexpert_all");
    dw_sort.set_data_object("d_vemo_sort1");
    dw_cgmpc.set_data_object("d_vemo_pc1");
    dw_cgmpc3.set_data_object("d_vemo_pc3");
    for (rt::dw::DataWindowControl* dw :
         {&dw_2, &dw_3, &dw_4, &dw_5, &dw_unit, &dw_unitexpert, &dw_sort, &dw_cgmpc, &dw_cgmpc3})
        dw->visible(false);

    hidden_state(st_currpath, "");
    hidden_state(st_drwjjb, "");
    hidden_state(st_jgdm, "");
    hidden_state(st_jgmc, "none");
    hidden_state(st_wcdw, "");

    expose("zlqk_exist", zlqk_exist);
    expose("dwsx", dwsx);
    expose("importjgdm", importjgdm);

    open = [this] { open_window(); };
    cb_1.clicked = [this] { choose_package(); };
    cb_dr.clicked = [this] { load_package(); };
    cb_upyear.clicked = [this] { change_year(); };
    cb_3.clicked = [this] { search(); };
    cb_pc.clicked = [this] { check_duplicates(); };
    cb_del.clicked = [this] { delete_record(); };
    cb_save.clicked = [this] { store(false); };
    cb_tmfg.clicked = [this] { store(true); };
    cb_help.clicked = [this] { help(); };
    cb_2.clicked = [this] { exit(); };
    ddlb_pccol.selectionchanged = [this](int) {
        if (unstored_rows()) cb_pc.enabled(true);
    };
    dw_1.clicked = [this](long row, const std::string&) { show_row(row); };
    dw_1.itemfocuschanged = [this](long row, const std::string&) { show_row(row); };
    struct Writer {
        rt::dw::DataWindowControl& dw;
        const char* text;
    };
    for (const Writer& w :
         {Writer{dw_1, "正在存储科技成果主表数据         "},
          Writer{dw_2, "正在存储成果完成单位数据"}, Writer{dw_3, "正在存储成果完成人数据"},
          Writer{dw_4, "正在存储鉴定委员会人员数据"}}) {
        const char* text = w.text;
        w.dw.updatestart = [this, text] {
            show_writer(text);
            return 0;
        };
        w.dw.updateend = [this](long, long, long) { sle_3.visible(false); };
    }
    // A failed write is told in the store's own message.
    for (rt::dw::DataWindowControl* dw :
         {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5, &dw_unit, &dw_unitexpert, &dw_cgmpc3})
        dw->dberror = [this, dw](long, const std::string& text, const std::string&,
                                 rt::dw::Buffer buffer, long row) {
            db_error_ = store_refusal(*dw, text, buffer, row);
            return 1;
        };
}

void w_sjdr_copy::lay_out() {
    geometry({18, 216, 3730, 2464});
    st_1.text("数据导入");
    st_1.font({.face = "宋体", .size = 22, .weight = 700});
    st_1.text_colour(navy);
    st_1.border(rt::ui::Border::Box);
    st_1.geometry({1499, 16, 590, 160});
    gb_2.geometry({105, 160, 1253, 180});
    cb_1.text("请选择要导入文件");
    cb_1.geometry({146, 212, 494, 104});
    sle_1.geometry({690, 220, 599, 92});
    sle_1.background_colour(rt::ui::Colour::White);
    sle_1.border(rt::ui::Border::Lowered);
    gb_3.geometry({1495, 172, 2007, 164});
    struct Step {
        rt::ui::CommandButton& cb;
        const char* text;
        rt::ui::Rect place;
        bool enabled;
    };
    for (const Step& b : {Step{cb_dr, "导入", {1527, 220, 247, 96}, false},
                          Step{cb_pc, "排重", {1787, 220, 247, 96}, false},
                          Step{cb_del, "删除", {2048, 220, 247, 96}, false},
                          Step{cb_save, "存储", {2313, 220, 247, 96}, false},
                          Step{cb_tmfg, "同名覆盖", {2651, 220, 274, 96}, false},
                          Step{cb_2, "退出", {2962, 220, 247, 96}, true},
                          Step{cb_help, "帮助", {3241, 220, 247, 96}, true},
                          Step{cb_3, "搜索", {1765, 408, 160, 104}, true},
                          Step{cb_upyear, "更改年份", {3291, 416, 256, 96}, false}}) {
        b.cb.text(b.text);
        b.cb.geometry(b.place);
        b.cb.enabled(b.enabled);
    }
    gb_4.text("当前搜索项");
    gb_4.font(arial_bold);
    gb_4.text_colour(red);
    gb_4.geometry({110, 364, 1842, 168});
    ddlb_pccol.font(arial);
    ddlb_pccol.background_colour(rt::ui::Colour::White);
    ddlb_pccol.allow_edit(true);
    ddlb_pccol.vscroll(true);
    ddlb_pccol.sorted(true);
    ddlb_pccol.geometry({146, 424, 773, 928});
    st_2.text("搜索内容:");
    st_2.font(arial_bold);
    st_2.text_colour(red);
    st_2.geometry({951, 432, 265, 76});
    sle_ss.font(arial);
    sle_ss.text_colour(blue);
    sle_ss.background_colour(rt::ui::Colour::White);
    sle_ss.geometry({1253, 420, 466, 92});
    dw_1.geometry({73, 544, 3657, 1760});
    for (rt::ui::SingleLineEdit* sle : {&sle_4, &sle_2}) {
        sle->text_colour(red);
        sle->background_colour(rt::ui::Colour::White);
    }
    sle_4.geometry({105, 2316, 1216, 92});
    sle_2.geometry({1321, 2316, 2258, 92});

    progress_text(st_dr, "正在导入，请稍候......", red, {2464, 32, 768, 76});
    progress_text(st_save, "正在进行数据存储，请稍候......", red, {2409, 24, 873, 88});
    progress_text(st_cc, "正在查重，请稍候......", blue, {2245, 52, 594, 56});
    progress_text(st_3, "", blue, {2857, 36, 247, 76});
    progress_text(st_ss, "正在搜索，请稍候......", blue, {2235, 96, 859, 76});
    progress_text(st_del1, "正在查找附表中相应的成果值并将其删除...... ", blue,
                  {2181, 68, 1125, 76});
    progress_text(st_del2, "", blue, {3328, 68, 293, 76});
    progress_text(sle_3, "", blue, {2409, 84, 1166, 80});
    sle_3.border(rt::ui::Border::None);

    int order = 0;
    for (rt::ui::Control* c : std::initializer_list<rt::ui::Control*>{
             &cb_dr, &cb_save, &cb_del, &cb_2, &cb_pc, &cb_1, &sle_ss, &cb_3, &cb_upyear,
             &ddlb_pccol, &sle_2, &sle_4, &dw_1, &cb_help, &cb_tmfg})
        c->tab_order(order += 10);
}

void w_sjdr_copy::open_window() {
    auto& sqlca = session().app<Application>().sqlca;
    for (rt::dw::DataWindowControl* dw : {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5, &dw_unit,
                                          &dw_unitexpert, &dw_sort, &dw_cgmpc, &dw_cgmpc3})
        dw->set_trans_object(sqlca);
    // The searchable columns, "tag", 56 blanks, "/" and the column's name; the list sorts them.
    for (int col = dw_sort.column_count(); col >= 1; --col) {
        std::string c = "#" + std::to_string(col);
        ddlb_pccol.insert_item(dw_sort.describe(c + ".tag") + std::string(56, ' ') + "/" +
                                   dw_sort.describe(c + ".name"),
                               1);
    }
    ddlb_pccol.text("成果名称" + std::string(40, ' ') + "/item_3");
}

void w_sjdr_copy::show_row(long row) {
    dw_1.scroll_to_row(row);
    sle_4.text("当前记录: " + std::to_string(row));
}

void w_sjdr_copy::show_writer(const char* text) {
    sle_3.visible(true);
    sle_3.text("");
    sle_3.text(text);
    session().repaint();
}

void w_sjdr_copy::help() {
    auto& app = session().app<Application>();
    app.v_help.clear();
    rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title")(session(),
                                                                               "w_sjdr_copy");
    session().open_with_parm("w_help", app.v_help);
}

void w_sjdr_copy::exit() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    close();
}

void w_sjdr_copy::tell(const std::string& text) {
    session().message_box("提示信息", text, rt::ui::Icon::Exclamation);
}

}  // namespace vemo9
