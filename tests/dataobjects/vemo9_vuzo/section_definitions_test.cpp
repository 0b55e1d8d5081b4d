// What the section forms read and write: the derived columns after retrieval, the columns the
// update writes, the tab order, the codes of the radio buttons and the rows of the code lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/dw/registry.h"
#include "section_forms_fixture.h"

namespace {

using rt::Value;
using rt::dw::DataWindow;
using sectiontest::SectionForms;
using Names = std::vector<std::string>;

Names sorted(Names v) {
    std::sort(v.begin(), v.end());
    return v;
}

Names numbered(const std::string& stem, std::initializer_list<int> numbers) {
    Names out;
    for (int n : numbers)
        out.push_back(stem + std::to_string(n));
    return out;
}

TEST(SectionRetrieval, DerivedColumnsHoldTheirCopiesAndParts) {
    SectionForms f;
    const Names ktly = numbered("ktly", {1, 2, 3, 5, 6, 7, 8, 9, 10, 19});
    struct Case {
        const char* record;
        Value item_126;
        Value yy, mm, dd;
    } cases[] = {
        {sectiontest::filled, Value("02;"), Value("2005"), Value("03"), Value("07")},
        {sectiontest::empty, Value::null(rt::Type::Text), Value::null(rt::Type::Text),
         Value::null(rt::Type::Text), Value::null(rt::Type::Text)},
    };
    for (const char* form : {"d_vemo_lxpjjl", "d_vemo_pjjl_jcll"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form) + " " + c.record);
            DataWindow& dw = f.open(form, c.record);
            EXPECT_EQ(dw.get_item(1, "pjrq_yy"), c.yy);
            EXPECT_EQ(dw.get_item(1, "pjrq_mm"), c.mm);
            EXPECT_EQ(dw.get_item(1, "pjrq_dd"), c.dd);
            for (const auto& k : ktly)
                EXPECT_EQ(dw.get_item(1, k), c.item_126) << k;
            EXPECT_EQ(dw.get_item(1, "dfjhxs"), Value(""));
            EXPECT_EQ(dw.get_item(1, "dfjhbs"), Value(" "));
            EXPECT_EQ(dw.get_item(1, "rechoice"), Value(""));
        }
    }
    // The IP form: copies of the stored reason category and method, one blank elsewhere.
    DataWindow& ip = f.open("d_vemo_zscqcgyy");
    Names copies_32_1 = numbered("nouse", {1, 2, 3, 4, 5, 9});
    Names copies_161 = numbered("tgxs", {1, 2, 3, 4, 5, 9});
    Names blanks = numbered("zscqxz", {1, 2, 3, 5, 6});
    for (const auto& group :
         {numbered("nouse2_", {1, 2, 3, 4, 5}), numbered("hzzhfs", {1, 2, 3, 4}),
          numbered("yyxg", {1, 2, 3, 4}), numbered("zytj", {1, 2, 3, 4}),
          numbered("zhzfzc", {1, 2, 3, 4, 5}), numbered("dwzhzczc", {1, 2, 3, 4})})
        blanks.insert(blanks.end(), group.begin(), group.end());
    EXPECT_EQ(copies_32_1.size() + copies_161.size() + blanks.size(), 43u);
    for (const auto& c : copies_32_1)
        EXPECT_EQ(ip.get_item(1, c), Value("2;")) << c;
    for (const auto& c : copies_161)
        EXPECT_EQ(ip.get_item(1, c), Value("6")) << c;
    for (const auto& c : blanks)
        EXPECT_EQ(ip.get_item(1, c), Value(" ")) << c;
    for (const char* form : {"d_vemo_dywcdw", "d_vemo_dywcdw_jcll"}) {
        DataWindow& unit = f.open(form);
        for (const auto& c : numbered("dwsx", {1, 2, 3, 4, 5}))
            EXPECT_EQ(unit.get_item(1, c), Value("0")) << form << " " << c;
        EXPECT_EQ(unit.get_item(1, "kyzzqy1"), Value("0")) << form;
        EXPECT_EQ(unit.get_item(1, "kyzzqy2"), Value("0")) << form;
    }
}

// The names of the columns the update writes, and of the columns in tab order.
Names updatable(const DataWindow& dw) {
    Names out;
    for (int c : dw.definition().update.columns)
        out.push_back(dw.column(c).name);
    return out;
}
Names tab_order(const DataWindow& dw) {
    Names out;
    for (int c : dw.tab_order())
        out.push_back(dw.column(c).name);
    return out;
}

const Names project_updatable = {
    "item_126", "item_149",     "item_141",   "item_142",   "item_143",   "item_144",
    "item_145", "item_21",      "item_130",   "item_34",    "item_22",    "item_300",
    "item_304", "item_306",     "item_305",   "item_142_1", "item_142_2", "item_142_3",
    "item_148", "item_140",     "item_243",   "item_244",   "item_41_1",  "item_127_1",
    "gjkjjh",   "gjkjjh_qt_sm", "ktly_qt_sm", "item_127",   "ktlydw"};
const Names project_inputs = {
    "gjkjjh",     "gjkjjh_qt_sm", "ktly1",      "ktly2",    "ktly3",    "ktly5",      "ktly6",
    "ktly9",      "ktly7",        "ktly8",      "ktly10",   "ktly19",   "ktly_qt_sm", "rechoice",
    "ktlydw",     "item_127",     "item_127_1", "item_141", "item_148", "item_142_1", "item_142_2",
    "item_142_3", "item_143",     "item_144",   "item_243", "item_244", "item_145",   "item_21",
    "item_130",   "pjrq_yy",      "pjrq_mm",    "pjrq_dd",  "item_22"};
const Names ip_updatable = {
    "item_52",      "item_32",   "item_150",  "item_153",  "item_154",  "item_45",
    "item_46",      "item_47",   "item_32_1", "item_51_2", "item_51_3", "item_151_1",
    "item_152_1",   "item_161",  "item_51_1", "item_162",  "item_160",  "patent_type",
    "zscqxs_qt_sm", "tyyyfl",    "tyyyfl2",   "item_33",   "item_53",   "hzzhfs",
    "hzzhfs_qt_sm", "item_51",   "zwzhxyzsr", "hzzhsr",    "jirgzj",    "item_52_a",
    "item_52_b",    "item_53_a", "item_53_b", "yyxg",      "zytj",      "zytj_qt_sm",
    "zhzfzc",       "dwzhzczc",  "zhjlbc",    "yfryzt"};
const Names ip_inputs = {
    "item_52",    "item_53",   "item_32",   "item_45",   "item_150",  "item_162",   "item_151_1",
    "item_152_1", "item_153",  "item_154",  "item_160",  "zscqxz1",   "zscqxz2",    "zscqxz3",
    "tyyyfl2",    "hzzhfs1",   "hzzhfs2",   "hzzhfs3",   "zwzhxyzsr", "hzzhsr",     "jirgzj",
    "item_161",   "item_52_a", "item_52_b", "item_53_a", "item_53_b", "zytj_qt_sm", "zhjlbc",
    "yfryzt",     "yyxg1",     "yyxg2",     "yyxg3",     "yyxg4",     "zytj1",      "zytj2",
    "zytj3",      "zytj4",     "zhzfzc1",   "zhzfzc2",   "zhzfzc3",   "zhzfzc4",    "zhzfzc5",
    "dwzhzczc1",  "dwzhzczc2", "dwzhzczc3", "dwzhzczc4", "hzzhfs4"};
const Names unit_updatable = {"item_9",   "item_37",     "item_38",       "item_39",    "item_40",
                              "item_62",  "item_163",    "item_64",       "item_63",    "item_60",
                              "item_41",  "item_61",     "item_41_2",     "item_41_3",  "item_420",
                              "tlinkman", "tlinkmantel", "tlinkmanemail", "dwsx_qt_sm", "item_33",
                              "zhxqyx",   "ncqzhfs",     "ncqzhfs_qt",    "tyshxydm"};

TEST(SectionDefinitions, UpdatableColumnsAndTabOrderAreTheFormsLists) {
    SectionForms f;
    Names jcll_inputs = project_inputs;
    jcll_inputs.erase(std::find(jcll_inputs.begin(), jcll_inputs.end(), "ktlydw"));
    jcll_inputs.push_back("ktlydw");
    Names unit_jcll_updatable = unit_updatable;
    for (const char* applied_only : {"zhxqyx", "ncqzhfs", "ncqzhfs_qt"})
        unit_jcll_updatable.erase(
            std::find(unit_jcll_updatable.begin(), unit_jcll_updatable.end(), applied_only));
    struct Case {
        const char* form;
        const Names* update;
        Names tabs;
        std::size_t columns;
    } cases[] = {
        {"d_vemo_lxpjjl", &project_updatable, project_inputs, 0},
        {"d_vemo_pjjl_jcll", &project_updatable, jcll_inputs, 0},
        {"d_vemo_zscqcgyy", &ip_updatable, ip_inputs, 0},
        {"d_vemo_dywcdw",
         &unit_updatable,
         {"zhxqyx",        "item_33", "ncqzhfs_qt", "ncqzhfs", "tlinkman", "tlinkmantel",
          "tlinkmanemail", "item_9",  "item_420",   "item_38", "item_37",  "item_60",
          "item_40",       "item_41", "item_41_2",  "item_61", "dwsx1",    "dwsx2",
          "dwsx3",         "dwsx4",   "item_41_3",  "dwsx5",   "kyzzqy1",  "kyzzqy2",
          "dwsx_qt_sm",    "item_64", "item_63",    "tyshxydm"},
         34},
        {"d_vemo_dywcdw_jcll",
         &unit_jcll_updatable,
         {"item_420",  "item_37",  "item_38",     "item_60",       "item_40",    "item_41",
          "item_41_2", "item_61",  "dwsx1",       "dwsx2",         "dwsx3",      "dwsx4",
          "item_41_3", "dwsx5",    "kyzzqy1",     "kyzzqy2",       "dwsx_qt_sm", "item_64",
          "item_63",   "tlinkman", "tlinkmantel", "tlinkmanemail", "item_33",    "tyshxydm"},
         31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        DataWindow& dw = f.open(c.form);
        EXPECT_EQ(sorted(updatable(dw)), sorted(*c.update));
        EXPECT_EQ(tab_order(dw), c.tabs);
        if (c.columns) {  // the first-unit forms give their count of columns
            EXPECT_EQ(dw.column_count(), static_cast<int>(c.columns));
        }
        const auto& key = dw.definition().update.key;
        ASSERT_EQ(key.size(), 2u);
        EXPECT_EQ(dw.column(key[0]).name, "item_4");
        EXPECT_EQ(dw.column(key[1]).name, "item_dqdm");
        EXPECT_EQ(dw.definition().update.table, "vemo");
    }
}

Names radio_codes(const DataWindow& dw, const char* column) {
    Names out;
    for (const auto& code : dw.column(dw.column_index(column)).edit.codes)
        out.push_back(code.data);
    return out;
}

TEST(SectionDefinitions, RadioButtonsOfferTheCodesInTheirOrder) {
    SectionForms f;
    const Names plans = {"01", "04", "07", "10", "13", "16", "19", "99", "02", "05", "08", "11",
                         "14", "17", "20", " ",  "03", "06", "09", "12", "15", "18", "21"};
    const Names reasons = {"11", "21", "31", "51", "41", "12", "22", "32", "52", "42", "13", "23",
                           "33", "53", "43", "14", "24", "34", "54", " ",  "15", "25", "35", "55"};
    const Names ownership = {"01", "05", "09", "02", "06", "10", "03", "07", "11", "04", "08"};
    struct Case {
        const char* form;
        const char* column;
        const Names* codes;
        int columns;
    } cases[] = {
        {"d_vemo_lxpjjl", "gjkjjh", &plans, 3},
        {"d_vemo_pjjl_jcll", "gjkjjh", &plans, 3},
        {"d_vemo_zscqcgyy", "item_160", &reasons, 5},
        {"d_vemo_zscqcgyy", "tyyyfl2", &reasons, 5},
        {"d_vemo_dywcdw", "item_41_3", &ownership, 4},
        {"d_vemo_dywcdw_jcll", "item_41_3", &ownership, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.column);
        DataWindow& dw = f.open(c.form);
        EXPECT_EQ(radio_codes(dw, c.column), *c.codes);
        EXPECT_EQ(dw.column(dw.column_index(c.column)).edit.columns, c.columns);
    }
    // The clearing entry and the name of code 43 differ between the forms.
    auto shown = [&](const char* form, const char* column, const char* code) {
        DataWindow& dw = f.open(form);
        for (const auto& e : dw.column(dw.column_index(column)).edit.codes)
            if (e.data == code) return e.display;
        return std::string("?");
    };
    EXPECT_EQ(shown("d_vemo_lxpjjl", "gjkjjh", " "), "清除选择 ");
    EXPECT_EQ(shown("d_vemo_pjjl_jcll", "gjkjjh", " "), "");
    EXPECT_EQ(shown("d_vemo_zscqcgyy", "item_160", "43"), "其它");
    EXPECT_EQ(shown("d_vemo_zscqcgyy", "tyyyfl2", "43"), "其他");
}

TEST(SectionDefinitions, CodeListsSelectAndOrderTheirRows) {
    SectionForms f;
    // The award grades below stand in place of the shipped ones.
    f.r.sql("delete from zdxx where zddm = 'item_300'");
    f.r.sql(
        "insert into zdxx (zddm, xxdm, xxmc, sort) values ('item_21', '9', '其他', '06'), "
        "('item_21_l', '9', '其他', '05'), ('item_161', '8', '*停用的方式', '00'), "
        "('item_33', '1', '*旧代码', '00'), ('item_300', '2', '二等奖', '02'), "
        "('item_300', '1', '一等奖', '01')");
    f.r.sql("delete from lsbw");
    f.r.sql("insert into lsbw (bwdm, bwmc) values ('902', '乙部'), ('901', '甲部')");
    f.r.sql(
        "insert into dfjhzdxx (item_126, item_41_1, xxmc) values ('02', '0201', '部门甲计划'), "
        "('03', '0301', '地方乙计划')");
    struct Case {
        const char* object;
        const char* column;
        Names values;
    } cases[] = {
        {"d_cdxx_pjxs", "xxdm", {"1", "2", "3", "5", "8"}},
        {"d_cdxx_pjxs_l", "xxdm", {"2", "4", "6", "8"}},
        {"d_cdxx_jljb", "xxdm", {"2", "1"}},  // table order
        {"d_cdxx_zrfw", "xxdm", {"2", "3", "4", "5"}},
        {"d_cdxx_tgxs_n", "xxdm", {"1", "6", "7"}},
        {"d_cdxx_yyzt", "xxdm", {"1", "4", "5", "2", "3"}},
        {"d_cdxx_zhxqyx", "xxdm", {"0", "1"}},
        {"d_cdxx_ncqzhfs", "xxdm", {"1", "2", "3", "4", "5", "6", "9"}},
        {"d_cdxx_zhjlbc", "xxdm", {"1", "2", "3"}},
        {"d_cdxx_yfryzt", "xxdm", {"1", "2", "3", "4"}},
        {"d_lsbw", "bwdm", {"901", "902"}},
        {"d_cdxx_dfjhxxx", "item_41_1", {"0201", "0301"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        DataWindow dw(c.object);
        dw.set_trans_object(f.sqlca);
        ASSERT_GE(dw.retrieve(), 0);
        Names got;
        for (long row = 1; row <= dw.row_count(); ++row)
            got.push_back(dw.get_item(row, c.column).to_text());
        EXPECT_EQ(got, c.values);
    }
    DataWindow provinces("d_province_up");
    provinces.set_trans_object(f.sqlca);
    EXPECT_EQ(provinces.retrieve(), f.r.value("select count(*) from province").as_long());
    EXPECT_EQ(provinces.get_item(1, "province_id"),
              f.r.value("select province_id from province order by rowid limit 1"));
}

}  // namespace
