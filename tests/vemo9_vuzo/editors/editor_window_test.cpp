// The overview section editor as the record window opens it: its forms and pages, the page
// copy, the modified flag, help, and a record without a stored row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overview_fixture.h"

namespace {

using namespace overviewtest;
using rt::Value;
using rt::ui::Window;
using vemo9_vuzo::w_single_input_cgkg;
using vemo9test::AppRun;

std::vector<std::string> tab_names(const rt::dw::DataWindowControl& dw) {
    std::vector<std::string> names;
    for (int c : dw.column_tab_order())
        names.push_back(dw.column(c).name);
    return names;
}

std::vector<std::string> numbered(const char* stem, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.push_back(stem + std::to_string(i));
    return names;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> industry_tabs =
    numbered("hydm", 1, 5) +
    std::vector<std::string>{"hydm7", "hydm20", "hydm8", "hydm21", "hydm9", "hydm10"} +
    numbered("hydm", 22, 30);

TEST(OverviewEditor, OpensTheFormsOfTheRecordsCategory) {
    struct Case {
        const char* key;
        const char* page_13_1;
        const char* page_13;
        const char* help_key;
        std::vector<std::string> tabs;
    };
    const std::vector<Case> cases = {
        {key_a, "d_vemo_cggk_13_1", "d_vemo_cggk_13", "w_vuzo_yy_cggk",
         std::vector<std::string>{"item_120",   "item_128", "yy",        "mm",      "dd",
                                  "yy_s",       "mm_s",     "yy_e",      "mm_e",    "item_1",
                                  "item_125_1", "ztc1",     "ztc2",      "ztc3",    "item_123",
                                  "item_16",    "item_2",   "item_201",  "xkfl1",   "xkfl2",
                                  "item_12",    "ztflh1",   "item_12_1", "ztflh2",  "zlxxxcy",
                                  "gxjsdm1",    "gxjsdm12", "gxjsdm3",   "gxjsdm13"} +
             numbered("gxjsdm", 5, 11) + industry_tabs +
             std::vector<std::string>{"ztc4", "ztc5", "yjxs_qt_sm", "cgtxxs_qt_sm_yy"}},
        {key_s, "d_vemo_cggk_13_1_jcll", "d_vemo_cggk_13_jcll", "w_vuzo_rj_cggk",
         std::vector<std::string>{"item_120",  "item_128", "yy",     "mm",       "dd",
                                  "yy_s",      "mm_s",     "yy_e",   "mm_e",     "item_1",
                                  "ztc1",      "ztc2",     "ztc3",   "item_210", "item_2",
                                  "item_201",  "xkfl1",    "xkfl2",  "item_12",  "ztflh1",
                                  "item_12_1", "ztflh2",   "zlxxxcy"} +
             numbered("shjjmb", 1, 13) + industry_tabs +
             std::vector<std::string>{"cgtxxs_qt_sm_rj", "ztc4", "ztc5", "yjxs_qt_sm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        AppRun r;
        start_with_records(r);
        std::string help =
            r.value("select help from window_h_t where windowname = ?", {std::string(c.help_key)})
                .to_text();
        ASSERT_FALSE(help.empty());
        with_editor(r, c.key, [&](w_single_input_cgkg& w) {
            EXPECT_EQ(w.title(), "成果概况");
            EXPECT_FALSE(w.closable_by_user());
            EXPECT_EQ(w.sle_2.text(), std::string(c.key) == key_a ? "成果A" : "成果S");
            EXPECT_TRUE(w.sle_2.display_only());
            EXPECT_EQ(w.dw_1.data_object(), form_of(c.key));
            EXPECT_EQ(w.dw_13_1.data_object(), c.page_13_1);
            EXPECT_EQ(w.dw_13.data_object(), c.page_13);
            EXPECT_EQ(tab_names(w.dw_1), c.tabs);
            EXPECT_EQ(w.tab_1.selected_tab(), 1);
            EXPECT_EQ(w.tabpage_13_1.text(), "成果简介   ");
            EXPECT_EQ(w.tabpage_13.text(), "成果公报内容");
            EXPECT_TRUE(w.cb_save.enabled());
            EXPECT_FALSE(w.cb_print.visible());
            EXPECT_FALSE(w.cb_print.enabled());
            EXPECT_TRUE(w.dw_1.has_focus());
            EXPECT_EQ(w.var("l_tag").as_long(), 0);
            // The pages edit the form's row: the same columns, names, types and order.
            for (auto* page : {&w.dw_13_1, &w.dw_13}) {
                ASSERT_EQ(page->column_count(), w.dw_1.column_count());
                for (int i = 0; i < page->column_count(); ++i) {
                    EXPECT_EQ(page->column(i).name, w.dw_1.column(i).name);
                    EXPECT_EQ(page->column(i).type.kind, w.dw_1.column(i).type.kind);
                    EXPECT_EQ(page->column(i).type.width, w.dw_1.column(i).type.width);
                }
                EXPECT_EQ(page->row_count(), 1);
                EXPECT_EQ(w.dw_1.share_data(*page), 1);
            }
            r.d.expect_window("w_help", [&](Window& h) {
                EXPECT_EQ(h.parm().text(), help);
                h.close();
            });
            r.d.at("w_single_input_cgkg").click("cb_help");
        });
    }
}

}  // namespace
