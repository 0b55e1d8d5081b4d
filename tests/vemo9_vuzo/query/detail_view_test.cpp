// The record detail view: the controls of each category, the first display of the overview
// with its two text pages, the certificate mode and back, the sections' grids, the focus out
// of the classification fields, Enter in the certificate form, typing into the text pages,
// and that nothing of it reaches the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detail_fixture.h"

namespace {

using namespace detailtest;
using vemo9test::AppRun;

const Columns long_texts = {{"item_13", Value("公报内容")},   {"item_13_1", Value("技术说明")},
                            {"item_13_2", Value("推广措施")}, {"item_13_3", Value("文件目录")},
                            {"item_133", Value("测试报告")},  {"item_303", Value("鉴定意见内容")},
                            {"item_301", Value("证书0001")},  {"item_302", Value("2005.05.07")}};

std::string shown_radios(w_query_detail& w) {
    std::string out;
    for (const char* rb : {"rb_1", "rb_2", "rb_8", "rb_4", "rb_9", "rb_7", "rb_3", "rb_5",
                           "rb_5_jcll", "rb_6", "rb_jdzs"})
        if (w.control(rb).visible()) out += std::string(out.empty() ? "" : " ") + rb;
    return out;
}

TEST(DetailView, TheCategoryDecidesTheButtonsTheFormsAndTheFirstDisplay) {
    struct Case {
        std::string category;
        std::string radios, overview, text_13, text_13_1;
    };
    const std::string soft = "rb_1 rb_8 rb_7 rb_3 rb_5_jcll rb_6 rb_jdzs";
    const std::vector<Case> cases = {
        {"1", "rb_1 rb_2 rb_4 rb_9 rb_7 rb_3 rb_5 rb_6 rb_jdzs", "d_vemo_cggk", "d_vemo_cggk_13",
         "d_vemo_cggk_13_1"},
        {"2", soft, "d_vemo_cggk_jcll", "d_vemo_cggk_13_jcll", "d_vemo_cggk_13_1_jcll"},
        {"3", soft, "d_vemo_cggk_jcll", "d_vemo_cggk_13_jcll", "d_vemo_cggk_13_1_jcll"},
        {"", soft, "d_vemo_cggk_jcll", "d_vemo_cggk_13_jcll", "d_vemo_cggk_13_1_jcll"}};
    AppRun r;
    for (std::size_t i = 0; i < cases.size(); ++i)
        store(r, int(i) + 1, cases[i].category.empty() ? "2" : cases[i].category, long_texts);
    r.start();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("category '" + c.category + "'");
        in_view(r, int(i) + 1, c.category, [&](w_query_detail& w) {
            EXPECT_EQ(w.title(), "查询结果详细显示");
            EXPECT_EQ(shown_radios(w), c.radios);
            EXPECT_TRUE(w.rb_1.checked());
            EXPECT_EQ(w.var("l_cglb").to_text(), c.category);
            EXPECT_EQ(w.var("dwn").to_text(), c.overview);
            EXPECT_EQ(w.sle_2.text(), "成果" + std::to_string(i + 1));
            EXPECT_TRUE(w.sle_2.display_only());
            EXPECT_EQ(w.dw_1.data_object(), c.overview);
            EXPECT_EQ(w.dw_13.data_object(), c.text_13);
            EXPECT_EQ(w.dw_13_1.data_object(), c.text_13_1);
            ASSERT_EQ(w.dw_1.row_count(), 1);
            EXPECT_EQ(item(w.dw_13, "item_13"), "公报内容");
            EXPECT_EQ(item(w.dw_13_1, "item_13_1"), "技术说明");
            EXPECT_TRUE(w.dw_1.visible());
            EXPECT_TRUE(w.tab_1.visible());
            EXPECT_EQ(w.tab_1.selected_page(), &w.tabpage_13_1);
            EXPECT_FALSE(w.dw_2.visible());
            EXPECT_FALSE(w.tab_2.visible());
            EXPECT_TRUE(w.dw_1.has_focus());
        });
    }
}

TEST(DetailView, TheCertificateModeAndBackAndTheOtherSections) {
    AppRun r;
    store(r, 1, "1", long_texts, 2);
    r.start();
    in_view(r, 1, "1", [&](w_query_detail& w) {
        pick(r, "rb_jdzs");
        EXPECT_FALSE(w.dw_1.visible());
        EXPECT_FALSE(w.tab_1.visible());
        EXPECT_TRUE(w.dw_2.visible());
        EXPECT_TRUE(w.tab_2.visible());
        EXPECT_EQ(w.tab_2.selected_page(), &w.tabpage_13_2);
        EXPECT_EQ(item(w.dw_2, "item_301"), "证书0001");
        EXPECT_EQ(item(w.dw_2, "jd_yy") + item(w.dw_2, "jd_mm") + item(w.dw_2, "jd_dd"),
                  "20050507");
        EXPECT_EQ(item(w.dw_13_2, "item_13_2"), "推广措施");
        EXPECT_EQ(item(w.dw_13_3, "item_13_3"), "文件目录");
        EXPECT_EQ(item(w.dw_133, "item_133"), "测试报告");
        EXPECT_EQ(item(w.dw_303, "item_303"), "鉴定意见内容");
        EXPECT_TRUE(w.dw_2.has_focus());

        pick(r, "rb_1");
        EXPECT_TRUE(w.dw_1.visible());
        EXPECT_TRUE(w.tab_1.visible());
        EXPECT_FALSE(w.dw_2.visible());
        EXPECT_FALSE(w.tab_2.visible());
        EXPECT_EQ(w.dw_1.data_object(), "d_vemo_cggk");
        EXPECT_EQ(item(w.dw_13, "item_13"), "公报内容");

        struct Section {
            const char* radio;
            const char* form;
            long rows;
        };
        for (const Section& s :
             {Section{"rb_2", "d_vemo_lxpjjl_query", 1}, Section{"rb_4", "d_vemo_zscqcgyy", 1},
              Section{"rb_9", "d_vemo_zlqk", 2}, Section{"rb_7", "d_vemo_zyyzry", 0},
              Section{"rb_3", "d_vemo_jdwyhmd", 0}, Section{"rb_5", "d_vemo_dywcdw", 1},
              Section{"rb_6", "d_vemo_hzwcdw", 0}}) {
            SCOPED_TRACE(s.radio);
            pick(r, s.radio);
            EXPECT_EQ(w.dw_1.data_object(), s.form);
            EXPECT_EQ(w.dw_1.row_count(), s.rows);
            EXPECT_TRUE(w.dw_1.visible());
            EXPECT_FALSE(w.tab_1.visible());
            EXPECT_FALSE(w.dw_2.visible());
        }
    });
}

TEST(DetailView, TheSoftScienceProjectSectionHidesBothTabsAtOnce) {
    AppRun r;
    store(r, 1, "2", long_texts);
    r.start();
    in_view(r, 1, "2", [&](w_query_detail& w) {
        r.s.user_action([&] {
            w.rb_8.clicked.trigger();
            // At once, before the posted display has run.
            EXPECT_FALSE(w.tab_1.visible());
            EXPECT_FALSE(w.tab_2.visible());
            EXPECT_EQ(w.dw_1.data_object(), "d_vemo_cggk_jcll");
        });
        EXPECT_EQ(w.dw_1.data_object(), "d_vemo_pjjl_jcll_query");
        pick(r, "rb_8");
        EXPECT_EQ(w.dw_1.data_object(), "d_vemo_pjjl_jcll_query");
        pick(r, "rb_5_jcll");
        EXPECT_EQ(w.dw_1.data_object(), "d_vemo_dywcdw_jcll");
        pick(r, "rb_1");
        EXPECT_EQ(w.dw_1.data_object(), "d_vemo_cggk_jcll");
        EXPECT_TRUE(w.tab_1.visible());
    });
}

TEST(DetailView, FocusEnterAndTypingOnThePages) {
    AppRun r;
    store(r, 1, "1", long_texts);
    r.start();
    in_view(r, 1, "1", [&](w_query_detail& w) {
        grid(r, "dw_1").click(1, "ztflh1");
        EXPECT_EQ(w.dw_1.get_column_name(), "item_12");
        grid(r, "dw_1").click(1, "ztflh2");
        EXPECT_EQ(w.dw_1.get_column_name(), "item_12_1");

        // Each keystroke on a text page is in the overview's row at once.
        grid(r, "dw_13_1").type(1, "item_13_1", "改过的说明");
        EXPECT_EQ(item(w.dw_1, "item_13_1"), "改过的说明");
        r.d.at("w_query_detail").select_tab("tab_1", 2);
        grid(r, "dw_13").type(1, "item_13", "改过的公报");
        EXPECT_EQ(item(w.dw_1, "item_13"), "改过的公报");

        pick(r, "rb_jdzs");
        grid(r, "dw_2").click(1, "item_301");
        const std::string before = w.dw_2.get_column_name();
        grid(r, "dw_2").enter();
        EXPECT_NE(w.dw_2.get_column_name(), before);
        EXPECT_TRUE(w.dw_2.has_focus());

        r.d.at("w_query_detail").click("cb_close");
        EXPECT_FALSE(w.is_open());
    });
}

TEST(DetailView, NothingReachesTheDatabase) {
    AppRun r;
    Columns columns = long_texts;
    columns.insert(columns.end(), {{"item_14", Value("甲;乙")},
                                   {"item_51", Value("2")},
                                   {"item_62", Value("9")},
                                   {"item_126", Value("02;")}});
    store(r, 1, "1", columns, 1);
    const std::string before = r.value(
                                    "select item_13 || item_14 || item_51 || ifnull(item_1, "
                                    "'~') || item_126 from vemo")
                                   .to_text();
    for (const char* table : {"vemo", "zlqk", "cgwcr", "jdwyhmd", "cgwcdw"})
        for (const char* op : {"insert", "update", "delete"})
            r.sql(std::string("create trigger no_") + op + "_" + table + " before " + op + " on " +
                  table + " begin select raise(abort, 'read only'); end");
    r.start();
    in_view(r, 1, "1", [&](w_query_detail&) {
        grid(r, "dw_1").type(1, "item_128", "改过的推荐单位");
        grid(r, "dw_13_1").type(1, "item_13_1", "改过");
        for (const char* rb : {"rb_2", "rb_4", "rb_9", "rb_7", "rb_3", "rb_5", "rb_6", "rb_jdzs"}) {
            pick(r, rb);
            if (std::string(rb) == "rb_jdzs") {
                grid(r, "dw_2").type(1, "item_301", "新证书");
                grid(r, "dw_13_2").type(1, "item_13_2", "新措施");
                r.d.at("w_query_detail").select_tab("tab_2", 4);
                grid(r, "dw_303").type(1, "item_303", "新意见");
            }
        }
        pick(r, "rb_9");
        grid(r, "dw_1").type(1, "patent_name", "新专利");
        r.d.at("w_query_detail").click("cb_close");
    });
    EXPECT_EQ(r.value("select item_13 || item_14 || item_51 || ifnull(item_1, '~') || item_126 "
                      "from vemo")
                  .to_text(),
              before);
    EXPECT_EQ(
        r.value(
             "select count(*) from vemo where item_128 = '改过的推荐单位' or item_301 = '新证书'")
            .as_long(),
        0);
}

}  // namespace
