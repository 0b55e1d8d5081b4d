// The single-row pages of the registration form's Word export: their columns in order, the
// types Describe gives them, the computed date parts, copies and year, the mixed-case columns
// read by lower-case names, and the feeding columns placed before the rules that read them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "tests/vemo9_vuzo/printing/printing_fixture.h"

using namespace printingtest;

// Checks the page definitions first, without a connection, then retrieves one record of each
// category to see the computed columns filled, and last compares column positions.
TEST(DjbWordPages, DescribedTypesAndComputedColumns) {
    Pages p;
    p.store_records();
    // The applied record gets a date whose month and day have one digit, and a value in the
    // mixed-case column TLinkMan that is read back below as tlinkman.
    p.sql(
        "UPDATE vemo SET item_121 = '2003-07-05', item_13_1 = '长文本', TLinkMan = '王工' "
        "WHERE item_4 = ?",
        {applied});
    // The theory record gets no date, for the null side of the date parts.
    p.sql("UPDATE vemo SET item_121 = NULL WHERE item_4 = ?", {theory});
    struct Case {
        const char* page;
        int columns;
        std::vector<std::pair<const char*, const char*>> types;
    };
    // The counts pin the whole column list of each page, while the types are checked for chosen
    // columns only. A column added to a page must be counted here too.
    const Case cases[] = {
        {"d_djbnew_pr1_w", 4, {{"item_8", "char(22)"}, {"item_121", "date"}}},
        {"d_djbnew_pr2_w",
         43,
         {{"item_13_1", "char(32766)"},
          {"item_142", "decimal(2)"},
          {"djrq_yy", "long"},
          {"nf", "char(4)"},
          {"item_120a", "char(30)"}}},
        {"d_djbnew_pr2_jcll_w", 41, {{"djrq_dd", "long"}, {"item_4", "char(10)"}}},
        {"d_djbnew_pr3_w", 45, {{"item_45", "long"}, {"item_150", "decimal(0)"}}},
        {"d_djbnew_pr3_jcll_w", 5, {{"item_33", "char(1)"}}},
        {"d_djbnew_pr4_w", 23, {{"tlinkman", "char(50)"}, {"tyshxydm", "char(36)"}}},
        {"d_djbnew_pr4_jcll_w", 19, {{"tlinkmanemail", "char(80)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        rt::dw::DataWindow dw(c.page);
        ASSERT_TRUE(dw.has_object());
        EXPECT_EQ(dw.column_count(), c.columns);
        for (const auto& [column, type] : c.types)
            EXPECT_EQ(dw.describe(std::string(column) + ".ColType"), type) << column;
    }
    // The date's parts as whole numbers (null for a null date), the copies and the year.
    rt::dw::DataWindow pr2("d_djbnew_pr2_w");
    pr2.set_trans_object(p.sqlca);
    // Asserted to be exactly one row, since everything after it reads row 1.
    ASSERT_EQ(pr2.retrieve(std::string(applied), std::string(dqdm)), 1);
    // 2003-07-05 splits into the numbers 2003, 7 and 5, without leading zeros.
    EXPECT_EQ(pr2.get_item(1, "djrq_yy").as_long(), 2003);
    EXPECT_EQ(pr2.get_item(1, "djrq_mm").as_long(), 7);
    EXPECT_EQ(pr2.get_item(1, "djrq_dd").as_long(), 5);
    // The year comes from elsewhere than item_121: it stays 2017 although that date now lies in
    // 2003.
    EXPECT_EQ(pr2.get_item_string(1, "nf").text(), "2017");
    EXPECT_EQ(pr2.get_item_string(1, "item_120a").text(), "9112017Y0001");
    EXPECT_EQ(pr2.get_item_string(1, "item_128a").text(), "北京市科学技术委员会");
    rt::dw::DataWindow pr2j("d_djbnew_pr2_jcll_w");
    pr2j.set_trans_object(p.sqlca);
    ASSERT_EQ(pr2j.retrieve(std::string(theory), std::string(dqdm)), 1);
    // A null date must give a null part rather than 0, so that the export can leave the bookmark
    // unwritten.
    EXPECT_TRUE(pr2j.get_item(1, "djrq_yy").is_null());
    rt::dw::DataWindow pr4("d_djbnew_pr4_w");
    pr4.set_trans_object(p.sqlca);
    ASSERT_EQ(pr4.retrieve(std::string(applied), std::string(dqdm)), 1);
    EXPECT_EQ(pr4.get_item_string(1, "tlinkman").text(), "王工");
    // The rules read columns that stand before them.
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, const char*>>>>
        before = {
            {"d_djbnew_pr2_w",
             {{"ktly_qt_sm", "item_126"},
              {"gjkjjh_qt_sm", "item_126"},
              {"gjkjjh", "item_126"},
              {"yjxs_qt_sm", "item_201"},
              {"cgtxxs_qt_sm_yy", "item_123"}}},
            {"d_djbnew_pr2_jcll_w", {{"cgtxxs_qt_sm_rj", "item_210"}, {"gjkjjh", "item_126"}}},
            {"d_djbnew_pr3_w",
             {{"tyyyfl2", "tyyyfl"}, {"item_160", "item_32_1"}, {"zytj_qt_sm", "zytj"}}},
            {"d_djbnew_pr4_w", {{"item_41_3", "item_62"}, {"dwsx_qt_sm", "item_62"}}},
            {"d_djbnew_pr4_jcll_w", {{"item_41_3", "item_62"}, {"dwsx_qt_sm", "item_62"}}},
        };
    // The first name of each pair feeds the second. The export writes a page in column order, so a
    // feeder moved behind its rule would not have been met yet when the rule's text is composed;
    // gjkjjh, for example, has to come before item_126.
    for (const auto& [page, pairs] : before) {
        rt::dw::DataWindow dw(page);
        for (const auto& [feeder, rule] : pairs)
            EXPECT_LT(dw.column_index(feeder), dw.column_index(rule)) << page << " " << feeder;
    }
}
