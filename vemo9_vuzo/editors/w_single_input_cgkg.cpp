#include "vemo9_vuzo/editors/w_single_input_cgkg.h"

#include <array>

#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/editors/keywords.h"
#include "vemo9_vuzo/editors/overview_groups.h"

namespace vemo9_vuzo {

RT_WINDOW(w_single_input_cgkg);

namespace {

constexpr const char* form_a = "d_vemo_cggk";
constexpr const char* form_s = "d_vemo_cggk_jcll";
constexpr std::array<const char*, 5> keyword_fields = {"ztc1", "ztc2", "ztc3", "ztc4", "ztc5"};
constexpr rt::ui::Colour dark_red{128};
constexpr rt::ui::Colour blue{16711680};

const str_multifl library_levels{"d_cdxx_ztflh1", "d_cdxx_ztflh2", "d_cdxx_ztflh3", "d_cdxx_ztflh4",
                                 "中图分类号"};
const str_multifl discipline_levels{"d_cdxx_xkfl1", "d_cdxx_xkfl2", "d_cdxx_xkfl3", "d_cdxx_xkfl4",
                                    "学科分类"};

rt::ui::Rect pixels(int x, int y, int width, int height) {
    auto across = [](int p) {
        return p * rt::ui::units_across_per_pixels.units / rt::ui::units_across_per_pixels.pixels;
    };
    auto down = [](int p) {
        return p * rt::ui::units_down_per_pixels.units / rt::ui::units_down_per_pixels.pixels;
    };
    return {across(x), down(y), across(width), down(height)};
}

int keyword_index(const std::string& column) {
    for (std::size_t i = 0; i < keyword_fields.size(); ++i)
        if (column == keyword_fields[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

w_single_input_cgkg::w_single_input_cgkg(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title_bar(true);
    control_menu(false);
    lay_out();
    expose("l_tag", l_tag);
    dw_13_1.set_data_object("d_vemo_cggk_13_1");
    dw_13.set_data_object("d_vemo_cggk_13");

    open = [this] { opened(); };
    tab_1.selectionchanged = [this](int index) { page_selected(index); };
    dw_1.editchanged = [this](long, const std::string&, const std::string&) { l_tag = 1; };
    dw_1.itemchanged = [this](long row, const std::string&, const std::string& data) {
        return item_changed(row, data);
    };
    dw_1.retrieverow = [this](long row) { return row_read(row); };
    dw_1.itemfocuschanged = [this](long row, const std::string&) { item_focus_changed(row); };
    // Enter moves on as Tab does, with its checks and events.
    dw_1.processenter = [this] {
        dw_1.send_tab();
        return 1;
    };
    for (rt::dw::DataWindowControl* page : {&dw_13_1, &dw_13}) {
        // Each keystroke on a page is in the shared row at once.
        page->editchanged = [this, page](long, const std::string&, const std::string&) {
            l_tag = 1;
            page->accept_text();
        };
        page->itemchanged = [this](long, const std::string&, const std::string&) {
            l_tag = 1;
            return 0;
        };
    }
    cb_help.clicked = [this] { show_help(); };
    cb_save.clicked = [this] { save(); };
    cb_close.clicked = [this] { close_editor(); };
}

void w_single_input_cgkg::lay_out() {
    geometry(pixels(10, 10, 1070, 760));
    gb_1.geometry(pixels(790, 2, 270, 44));
    gb_1.tab_order(10);
    sle_retval.visible(false);
    sle_retval.tab_order(20);
    st_2.text("科技成果名称:");
    st_2.text_colour(blue);
    st_2.geometry(pixels(10, 16, 100, 20));
    st_2.tab_order(30);
    sle_2.display_only(true);
    sle_2.text_colour(blue);
    sle_2.geometry(pixels(110, 12, 600, 24));
    sle_2.tab_order(40);
    dw_1.geometry(pixels(4, 52, 1054, 484));
    dw_1.border(rt::ui::Border::Lowered);
    dw_1.live_scroll(true);
    dw_1.tab_order(50);
    tab_1.geometry(pixels(4, 540, 1054, 210));
    tab_1.tab_order(60);
    tabpage_13_1.text("成果简介   ");
    tabpage_13.text("成果公报内容");
    for (rt::ui::TabPage* page : {&tabpage_13_1, &tabpage_13})
        page->tab_text_colour(dark_red);
    for (rt::dw::DataWindowControl* page : {&dw_13_1, &dw_13}) {
        page->geometry(pixels(4, 4, 1034, 174));
        page->border(rt::ui::Border::None);
        page->tab_order(10);
    }
    cb_save.text("存储");
    cb_help.text("帮助");
    cb_close.text("退出");
    int x = 802;
    int order = 70;
    for (rt::ui::CommandButton* b : {&cb_save, &cb_help, &cb_close}) {
        b->geometry(pixels(x, 14, 80, 26));
        b->tab_order(order);
        x += 86;
        order += 10;
    }
    cb_print.text("打印");
    cb_print.visible(false);
    cb_print.enabled(false);
}

std::string w_single_input_cgkg::overview_form() const {
    std::string form = rt::trim(lstr_parm.s_datawindow);
    return form == form_a || form == form_s ? form : std::string();
}

void w_single_input_cgkg::opened() {
    lstr_parm = parm().get<str_parm>();
    title(lstr_parm.s_title);
    sle_2.text(lstr_parm.s_item_3);
    dw_1.set_data_object(lstr_parm.s_datawindow);
    dw_1.set_trans_object(session().app<vemo9::Application>().sqlca);
    long rows = dw_1.retrieve(lstr_parm.s_item_4, lstr_parm.s_item_dqdm, " ");
    // Every rule works on the record's row: without it there is nothing to edit.
    if (rows < 1) {
        if (rows == 0) session().message_box("系统提示", "请先存储，再进入子表！");
        close();
        return;
    }
    if (lstr_parm.s_datawindow == form_s) {
        dw_13.set_data_object("d_vemo_cggk_13_jcll");
        dw_13_1.set_data_object("d_vemo_cggk_13_1_jcll");
    }
    dw_1.share_data(dw_13);
    dw_1.share_data(dw_13_1);
    dw_1.set_focus();
}

void w_single_input_cgkg::page_selected(int index) {
    if (index != 2) return;
    rt::Value summary = dw_13_1.get_item_string(1, "item_13_1");
    rt::Value bulletin = dw_13.get_item_string(1, "item_13");
    bool has_summary = !summary.is_null() && !summary.text().empty();
    bool no_bulletin = bulletin.is_null() || bulletin.text().empty();
    if (has_summary && no_bulletin) dw_13.set_item(1, "item_13", summary);
}

int w_single_input_cgkg::item_changed(long row, const std::string& data) {
    l_tag = 1;
    if (overview_form().empty()) return 0;
    const std::string column = dw_1.get_column_name();
    if (column == "item_1" && (data == "2" || data == "3" || data == "4"))
        session().message_box("提示", "对于涉密的成果最好不要使用本系统，请按照科技保密规定处理！");
    if (int edited = keyword_index(column); edited >= 0) {
        KeywordFields fields;
        for (std::size_t i = 0; i < keyword_fields.size(); ++i)
            fields[i] = static_cast<int>(i) == edited
                            ? rt::Value(data)
                            : dw_1.get_item_string(row, keyword_fields[i]);
        rt::Value joined = join_keywords(fields);
        // Keywords that item_14 cannot hold are refused with the field's message, not lost.
        if (!joined.is_null() && rt::len(joined.text()) > keywords_width) return 1;
        dw_1.set_item(row, "item_14", joined.is_null() ? rt::Value::null(rt::Type::Text) : joined);
    }
    setitem_124_1(row);
    setitem_125(row);
    setitem_200(row);
    return 0;
}

void w_single_input_cgkg::setitem_124_1(long row) {
    keep_single_choice(dw_1, row, high_tech_group);
}

void w_single_input_cgkg::setitem_125(long row) {
    keep_single_choice(dw_1, row, industry_group);
}

void w_single_input_cgkg::setitem_200(long row) {
    keep_single_choice(dw_1, row, social_goal_group);
}

int w_single_input_cgkg::row_read(long row) {
    const std::string form = overview_form();
    if (form.empty()) return 0;
    if (dw_1.get_item_string(row, "item_1").is_null()) dw_1.set_item(row, "item_1", "1");
    KeywordFields pieces = split_keywords(dw_1.get_item_string(row, "item_14"));
    for (std::size_t i = 0; i < keyword_fields.size(); ++i)
        dw_1.set_item(row, keyword_fields[i], pieces[i]);
    tick_stored_codes(dw_1, row, dw_1.get_item_string(row, "item_125"), industry_group);
    if (form == form_a) {
        tick_stored_codes(dw_1, row, dw_1.get_item_string(row, "item_124_1"), high_tech_group);
        // An embodiment stored in the old multi-choice form keeps its first code.
        rt::Value embodiment = dw_1.get_item_string(row, "item_123");
        if (!embodiment.is_null() && embodiment.text().find(';') != std::string::npos)
            dw_1.set_item(row, "item_123", rt::leftw(embodiment.text(), 1));
    } else {
        tick_stored_codes(dw_1, row, dw_1.get_item_string(row, "item_200"), social_goal_group);
    }
    return 0;
}

void w_single_input_cgkg::item_focus_changed(long row) {
    std::string column = dw_1.get_column_name();
    if (column == "ztflh1" || column == "ztflh2") {
        const char* code = column == "ztflh1" ? "item_12" : "item_12_1";
        pick(row, library_levels, code, code);
    }
    // Read again: the library pick has moved on to its code column.
    column = dw_1.get_column_name();
    if (column == "xkfl1" || column == "xkfl2")
        pick(row, discipline_levels, column == "xkfl1" ? "item_15" : "item_15_1", "item_12");
}

void w_single_input_cgkg::pick(long row, const str_multifl& levels, const char* code_column,
                               const char* next) {
    rt::ui::Parm answer = session().open_with_parm("w_selectfl", rt::ui::Parm::structure(levels));
    sle_retval.text(answer.text_or("null"));
    const std::string code = sle_retval.text();
    if (code != "null" && !rt::trim(code).empty()) {
        if (dw_1.set_item(row, code_column, rt::Value(code)) == 1)
            l_tag = 1;
        else
            session().message_box(title(),
                                  "所选分类代码“" + code + "”超出了该项所能接受的长度，未填入！",
                                  rt::ui::Icon::Exclamation);
    }
    dw_1.set_column(next);
}

void w_single_input_cgkg::show_help() {
    auto& app = session().app<vemo9::Application>();
    app.v_help.clear();
    auto f_open_title = rt::ui::function<void(rt::ui::Session&, std::string_view)>("f_open_title");
    f_open_title(session(), dw_1.data_object() == form_a ? "w_vuzo_yy_cggk" : "w_vuzo_rj_cggk");
    session().open_with_parm("w_help", app.v_help);
}

}  // namespace vemo9_vuzo
