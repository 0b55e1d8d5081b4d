// The validation rules of the section forms, typed into a retrieved record as a user types:
// the value a rule refuses keeps the column's old value and shows the rule's message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "section_forms_fixture.h"

namespace {

using rt::Value;
using sectiontest::SectionForms;

const char* const amounts[] = {"item_141", "item_148", "item_142_1", "item_142_2", "item_142_3",
                               "item_143", "item_144", "item_243",   "item_244",   "item_145"};

const std::string rule_a =
    "为负数或者超出了库中所能接受的最大值或者是它们之和超出了总计所能接受的最大值，请重新修改！";
const std::string rule_b =
    "超出了库中所能接受的最大值或者是它们之和超出了总计所能接受的最大值，请重新修改！";
const std::string rule_m = "为负数或者超出了库中所能接受的最大值，请重新修改！";

// The message a refused amount shows, with the typed text inside.
std::string amount_message(const std::string& column, const std::string& text) {
    if (column == "item_144") return "所输入的值" + text + rule_b;
    if (column == "item_243") return "输入的值不符合“银行贷款（万元）”的要求，请重新输入！";
    if (column == "item_244") return "输入的值不符合“国外资金（万元）”的要求，请重新输入！";
    return "所输入的值" + text + rule_a;
}

struct Case {
    std::string column;
    std::string text;
    std::string message;  // "" when the entry is accepted
};

// Types each case into row 1 of `form`, whose column holds `old` before it.
void run(SectionForms& f, const std::string& form, const std::vector<Case>& cases) {
    rt::dw::DataWindow& dw = f.open(form);
    for (const auto& c : cases) {
        SCOPED_TRACE(form + " " + c.column + " '" + c.text + "'");
        Value before = dw.get_item(1, c.column);
        int rc = f.type(c.column, c.text);
        std::vector<std::string> shown = f.messages();
        if (c.message.empty()) {
            EXPECT_EQ(rc, 1);
            EXPECT_EQ(shown, std::vector<std::string>{});
            EXPECT_EQ(dw.display_text(1, c.column), c.text);  // amounts shown with "0"
            dw.set_item(1, c.column, before);
        } else {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(shown, std::vector<std::string>{c.message});
            EXPECT_EQ(dw.get_item(1, c.column), before);
        }
    }
}

TEST(SectionRules, AmountsRefuseNegativeTooLargeAndNonNumericEntries) {
    SectionForms f;
    for (const char* form : {"d_vemo_lxpjjl", "d_vemo_pjjl_jcll"}) {
        std::vector<Case> cases;
        for (const char* a : amounts) {
            cases.push_back({a, "-1", amount_message(a, "-1")});
            cases.push_back({a, "9999999", ""});
            cases.push_back({a, "10000000", amount_message(a, "10000000")});  // wider than (9,2)
            cases.push_back({a, "abc", amount_message(a, "abc")});
        }
        run(f, form, cases);
    }
}

TEST(SectionRules, TheTenAmountsTogetherStayBelowTenMillion) {
    SectionForms f;
    rt::dw::DataWindow& dw = f.open("d_vemo_lxpjjl");
    struct Sum {
        const char* other;  // the amount already entered
        long other_value;
        const char* column;
        const char* text;
        bool accepted;
    } cases[] = {
        {"item_148", 9999999, "item_141", "1", false},
        {"item_148", 9999999, "item_141", "0", true},
        {"item_148", 9999998, "item_141", "1", true},
        {"item_141", 9999999, "item_244", "1", false},
        {"item_145", 9999998, "item_144", "1", true},
        {"item_145", 9999999, "item_144", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.other) + "=" + std::to_string(c.other_value) + ", " + c.column +
                     " " + c.text);
        for (const char* a : amounts)
            dw.set_item(1, a, Value::null(rt::Type::Decimal));
        dw.set_item(1, c.other, Value(c.other_value));
        EXPECT_EQ(f.type(c.column, c.text), c.accepted ? 1 : -1);
        std::vector<std::string> expected;
        if (!c.accepted) expected.push_back(amount_message(c.column, c.text));
        EXPECT_EQ(f.messages(), expected);
        EXPECT_EQ(dw.get_item(1, c.column).is_null(), !c.accepted);
    }
}

TEST(SectionRules, EvaluationDateParts) {
    SectionForms f;
    const std::vector<Case> cases = {
        {"pjrq_yy", "1948", "非法年份！"},
        {"pjrq_yy", "1949", ""},
        {"pjrq_yy", "2051", ""},
        {"pjrq_yy", "2052", "非法年份！"},
        {"pjrq_yy", "19a9", "非法年份！"},
        {"pjrq_mm", "0", "非法月份！"},
        {"pjrq_mm", "12", ""},
        {"pjrq_mm", "13", "非法月份！"},
        {"pjrq_dd", "0", "非法日期！"},
        {"pjrq_dd", "31", ""},
        {"pjrq_dd", "32", "非法日期！"},
    };
    run(f, "d_vemo_lxpjjl", cases);
    run(f, "d_vemo_pjjl_jcll", cases);
}

TEST(SectionRules, PostcodeIsSixCharactersThatReadAsANumber) {
    SectionForms f;
    const std::string wrong = "邮政编码必须为6位数字！";
    const std::vector<Case> cases = {
        {"item_38", "100081", ""},    {"item_38", "010000", ""},   {"item_38", "+12345", ""},
        {"item_38", "1234.5", ""},    {"item_38", "10008", wrong}, {"item_38", "1000810", wrong},
        {"item_38", "10008a", wrong}, {"item_38", "", wrong},
    };
    run(f, "d_vemo_dywcdw", cases);
    run(f, "d_vemo_dywcdw_jcll", cases);
}

TEST(SectionRules, TransferCountsAndBenefitFigures) {
    SectionForms f;
    const std::string n = "必须输入数字，并且不能为负数！";
    run(f, "d_vemo_zscqcgyy",
        {
            {"item_45", "-1", n},
            {"item_45", "abc", n},
            {"item_45", "12", ""},
            {"item_150", "-1", n},
            {"item_150", "99999", ""},
            {"item_153", "10000000", "所输入的值10000000" + rule_m},
            {"item_153", "9999999", ""},
            {"item_162", "-1", "所输入的值-1" + rule_m},
            {"item_162", "1000000", "所输入的值1000000" + rule_m},
            {"item_162", "99999", ""},
            {"item_51_2", "10000", "所输入的值10000" + rule_m},
            {"hzzhsr", "-5", "所输入的值-5" + rule_m},
        });
}

}  // namespace
