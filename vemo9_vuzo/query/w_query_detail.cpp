#include "vemo9_vuzo/query/w_query_detail.h"

#include <utility>

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/coded_choices.h"

namespace vemo9_vuzo {

RT_WINDOW(w_query_detail);

namespace {

constexpr rt::ui::Colour red{255};
constexpr rt::ui::Colour dark_red{128};
constexpr rt::ui::Colour blue{16711680};

}  // namespace

w_query_detail::w_query_detail(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("查询结果详细显示");
    title_bar(true);
    lay_out();
    expose("l_cglb", l_cglb);
    expose("dwn", dwn);

    open = [this] { opened(); };
    ue_dwretrieve = [this] { show_section(); };
    dw_1.retrieverow = [this](long row) {
        show_coded_choices(dw_1, row, dwn);
        return 0;
    };
    // The overview editor opens the classification picker from these two; here the cursor
    // goes on to the code they stand for.
    dw_1.itemfocuschanged = [this](long, const std::string&) {
        const std::string column = dw_1.get_column_name();
        if (column == "ztflh1")
            dw_1.set_column("item_12");
        else if (column == "ztflh2")
            dw_1.set_column("item_12_1");
    };
    for (rt::dw::DataWindowControl* page : {&dw_13, &dw_13_1})
        page->editchanged = [page](long, const std::string&, const std::string&) {
            page->accept_text();
        };
    // Enter moves on as Tab does.
    dw_2.processenter = [this] {
        dw_2.send_tab();
        return 1;
    };

    rb_1.clicked = [this] { choose(overview_form()); };
    rb_2.clicked = [this] { choose("d_vemo_lxpjjl_query"); };
    rb_8.clicked = [this] {
        tab_1.visible(false);
        tab_2.visible(false);
        choose("d_vemo_pjjl_jcll_query");
    };
    rb_4.clicked = [this] { choose("d_vemo_zscqcgyy"); };
    rb_9.clicked = [this] { choose("d_vemo_zlqk"); };
    rb_7.clicked = [this] { choose("d_vemo_zyyzry"); };
    rb_3.clicked = [this] { choose("d_vemo_jdwyhmd"); };
    rb_5.clicked = [this] { choose("d_vemo_dywcdw"); };
    rb_5_jcll.clicked = [this] { choose("d_vemo_dywcdw_jcll"); };
    rb_6.clicked = [this] { choose("d_vemo_hzwcdw"); };
    rb_jdzs.clicked = [this] { choose("d_vemo_jdzsnr"); };
    cb_close.clicked = [this] { close(); };
}

void w_query_detail::lay_out() {
    geometry({5, 12, 4256, 2656});
    background_colour(rt::ui::Colour::Silver);
    gb_1.text("请选择表单:");
    gb_1.text_colour(red);
    gb_1.geometry({37, 28, 2775, 216});
    struct Place {
        rt::ui::RadioButton& rb;
        const char* caption;
        rt::ui::Rect at;
    };
    const Place buttons[] = {{rb_1, "成果概况", {69, 80, 325, 72}},
                             {rb_2, "成果立项、评价情况", {402, 80, 795, 76}},
                             {rb_8, "课题立项及评价情况", {393, 64, 608, 92}},
                             {rb_4, "知识产权及成果应用情况", {1211, 80, 709, 80}},
                             {rb_9, "专利情况", {1929, 80, 315, 76}},
                             {rb_7, "主要研制人员名单", {2267, 80, 526, 80}},
                             {rb_3, "评价委员会名单", {69, 156, 489, 72}},
                             {rb_5, "第一完成单位情况", {887, 156, 553, 80}},
                             {rb_5_jcll, "第一完成单位情况", {887, 156, 553, 80}},
                             {rb_6, "合作完成单位列表", {1486, 156, 553, 80}},
                             {rb_jdzs, "评价证书内容", {2075, 156, 544, 80}}};
    int order = 10;
    for (const Place& p : buttons) {
        p.rb.text(p.caption);
        p.rb.geometry(p.at);
        p.rb.tab_order(order);
        order += 10;
    }
    rb_1.checked(true);
    rb_8.visible(false);
    gb_2.geometry({3218, 64, 439, 160});
    cb_close.text("退出");
    cb_close.geometry({3328, 112, 256, 96});
    cb_close.tab_order(order);
    st_2.text("科技成果名称");
    st_2.text_colour(blue);
    st_2.enabled(false);
    st_2.geometry({128, 284, 343, 76});
    sle_2.text_colour(blue);
    sle_2.display_only(true);
    sle_2.geometry({485, 268, 2990, 84});
    sle_2.tab_order(order + 10);
    dw_1.geometry({0, 352, 4233, 2224});
    dw_1.vscroll_bar(true);
    dw_1.hscroll_bar(true);
    dw_1.tab_order(order + 20);
    dw_1.set_data_object("d_vemo_cggk");
    tab_1.geometry({9, 1856, 4133, 724});
    tab_1.tab_order(order + 30);
    tabpage_13_1.text("简要技术说明与应用前景");
    tabpage_13.text("成果公报内容");
    for (rt::ui::TabPage* page : {&tabpage_13_1, &tabpage_13})
        page->tab_text_colour(dark_red);
    for (rt::dw::DataWindowControl* grid : {&dw_13_1, &dw_13}) {
        grid->geometry({9, 16, 4087, 580});
        grid->tab_order(10);
    }
    dw_2.geometry({101, 380, 3296, 312});
    dw_2.visible(false);
    dw_2.tab_order(order + 40);
    dw_2.set_data_object("d_vemo_jdzsnr");
    tab_2.geometry({101, 704, 3296, 1472});
    tab_2.visible(false);
    tab_2.tab_order(order + 50);
    tabpage_13_2.text("推广应用前景与措施");
    tabpage_13_3.text("主要技术文件目录及来源");
    tabpage_133.text("鉴定委员会专家测试报告");
    tabpage_303.text("鉴定意见");
    for (rt::dw::DataWindowControl* grid : {&dw_13_2, &dw_13_3, &dw_133, &dw_303}) {
        grid->geometry({9, 16, 3250, 1330});
        grid->tab_order(10);
    }
    dw_13_2.set_data_object("d_vemo_jdzs_13_2");
    dw_13_3.set_data_object("d_vemo_jdzs_13_3");
    dw_133.set_data_object("d_vemo_jdzs_133");
    dw_303.set_data_object("d_vemo_jdzs_303");
}

std::string w_query_detail::overview_form() const {
    return l_cglb == "1" ? "d_vemo_cggk" : "d_vemo_cggk_jcll";
}

void w_query_detail::opened() {
    lstr_parm = parm().get<str_parm>();
    l_cglb = lstr_parm.s_title;
    const bool applied = l_cglb == "1";
    for (rt::ui::RadioButton* rb : {&rb_2, &rb_4, &rb_5, &rb_9})
        rb->visible(applied);
    for (rt::ui::RadioButton* rb : {&rb_5_jcll, &rb_8})
        rb->visible(!applied);
    dwn = overview_form();
    dw_13.set_data_object(applied ? "d_vemo_cggk_13" : "d_vemo_cggk_13_jcll");
    dw_13_1.set_data_object(applied ? "d_vemo_cggk_13_1" : "d_vemo_cggk_13_1_jcll");
    sle_2.text(lstr_parm.s_item_3);
    ue_dwretrieve.post();
}

void w_query_detail::choose(std::string form) {
    dwn = std::move(form);
    ue_dwretrieve.post();
}

// No outcome is tested: a record deleted since the query ran shows empty forms.
void w_query_detail::show_section() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    if (!rb_jdzs.checked()) {
        dw_1.visible(true);
        dw_2.visible(false);
        tab_2.visible(false);
        dw_1.set_data_object(dwn);
        dw_1.set_trans_object(sqlca);
        // The overview forms take the blank as the first value of their display columns; the
        // others declare two arguments and ignore it.
        dw_1.retrieve(lstr_parm.s_item_4, lstr_parm.s_item_dqdm, " ");
        // Only the overview forms have the text pages' result set; with any other the shares
        // do not take.
        dw_1.share_data(dw_13);
        dw_1.share_data(dw_13_1);
        dw_1.set_focus();
        tab_1.visible(rb_1.checked());
        return;
    }
    dw_1.visible(false);
    tab_1.visible(false);
    dw_2.visible(true);
    tab_2.visible(true);
    dw_2.set_data_object(dwn);
    dw_2.set_trans_object(sqlca);
    dw_2.retrieve(lstr_parm.s_item_4, lstr_parm.s_item_dqdm);
    for (rt::dw::DataWindowControl* page : {&dw_13_2, &dw_13_3, &dw_133, &dw_303})
        dw_2.share_data(*page);
    dw_2.set_focus();
}

}  // namespace vemo9_vuzo
