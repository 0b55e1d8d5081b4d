// The save of the project establishment and evaluation section: the choices other and their
// explanations, the project source packed as one code, the national project's number and
// name, and the evaluation date.
#include <gtest/gtest.h>

#include "section_checks_fixture.h"

namespace {

using namespace checkstest;
using overviewtest::key_a;
using overviewtest::key_s;
using rt::Value;
using sectiontest::project_a;
using sectiontest::project_s;

const Refusal no_number{"错误提示", "国家项目必须填写课题编号", "item_127"};
const Refusal bad_date{"系统提示信息", "非法日期！", "pjrq_dd"};

TEST(ProjectChecks, PacksTheSourceAndBuildsTheEvaluationDate) {
    const Cells national = {
        {"ktly1", Value("1")}, {"item_127", Value("2005BA1")}, {"item_127_1", Value("某课题")}};
    auto with = [](Cells cells, const Cells& more) {
        cells.insert(cells.end(), more.begin(), more.end());
        return cells;
    };
    const std::vector<SaveCase> cases = {
        {"no source box",
         {{"ktly_qt_sm", Value("旧来源")}},
         {},
         {},
         {{"item_126", ""}, {"ktly_qt_sm", ""}},
         {{"item_126", ""}, {"ktly_qt_sm", ""}}},
        {"national, a number of blanks",
         {},
         {{"ktly1", Value("1")}, {"item_127", Value("   ")}, {"item_127_1", Value("某课题")}},
         no_number,
         {{"item_126", "01;"}}},
        {"national without a name",
         {},
         {{"ktly1", Value("1")}, {"item_127", Value("2005BA1")}},
         Refusal{"错误提示", "国家项目必须填写课题名称", "item_127_1"}},
        {"national and other: the other kept, its explanation required",
         {},
         with(national, {{"ktly19", Value("1")}, {"ktly_qt_sm", Value(" ")}}),
         Refusal{"系统提示", "课题来源为“其他”时请具体说明", "ktly_qt_sm"},
         {{"item_126", "19;"}}},
        {"national and other explained",
         {},
         with(national, {{"ktly19", Value("1")}, {"ktly_qt_sm", Value("自筹")}}),
         {},
         {},
         {{"item_126", "19;"}, {"ktly_qt_sm", "自筹"}}},
        {"international and private: the later in the order wins",
         {},
         {{"ktly7", Value("1")}, {"ktly9", Value("1")}, {"ktly_qt_sm", Value("旧")}},
         {},
         {},
         {{"item_126", "09;"}, {"ktly_qt_sm", ""}}},
        {"national plan other, explanation of blanks",
         {},
         {{"gjkjjh", Value("99")}, {"gjkjjh_qt_sm", Value("  ")}},
         Refusal{"系统提示", "国家科技计划为“其他”时请具体说明", "gjkjjh_qt_sm"}},
        {"national plan 05 empties the other plan's explanation",
         {{"gjkjjh_qt_sm", Value("某计划")}},
         with(national, {{"gjkjjh", Value("05")}}),
         {},
         {},
         {{"gjkjjh", "05"}, {"gjkjjh_qt_sm", ""}, {"item_126", "01;"}}},
        {"the clearing choice empties it too",
         {{"gjkjjh_qt_sm", Value("某计划")}},
         {{"gjkjjh", Value(" ")}},
         {},
         {},
         {{"gjkjjh_qt_sm", ""}}},
        {"no national plan leaves it",
         {{"gjkjjh_qt_sm", Value("某计划")}},
         {},
         {},
         {},
         {{"gjkjjh_qt_sm", "某计划"}}},
        {"year alone", {}, {{"pjrq_yy", Value("2005")}}, {}, {}, {{"item_34", "2005.01.01"}}},
        {"one-digit month and day",
         {},
         {{"pjrq_yy", Value("2005")}, {"pjrq_mm", Value("3")}, {"pjrq_dd", Value("7")}},
         {},
         {},
         {{"item_34", "2005.03.07"}}},
        {"a day the month has not",
         {},
         {{"pjrq_yy", Value("2005")}, {"pjrq_mm", Value("2")}, {"pjrq_dd", Value("30")}},
         bad_date},
        {"29 February of a leap year",
         {},
         {{"pjrq_yy", Value("2008")}, {"pjrq_mm", Value("02")}, {"pjrq_dd", Value("29")}},
         {},
         {},
         {{"item_34", "2008.02.29"}}},
        {"no year: no date, month and day stay in the form",
         {{"item_34", Value("2001.05.06")}},
         {{"pjrq_yy", Value("  ")}, {"pjrq_mm", Value("3")}, {"pjrq_dd", Value("7")}},
         {},
         {{"pjrq_mm", "3"}},
         {{"item_34", ""}}},
        {"a month of the empty text",
         {},
         {{"pjrq_yy", Value("2005")}, {"pjrq_mm", Value("")}, {"pjrq_dd", Value("7")}},
         bad_date},
        {"a stored date is kept as read",
         {{"item_34", Value("2005.03.07")}},
         {},
         {},
         {{"pjrq_yy", "2005"}, {"pjrq_mm", "03"}, {"pjrq_dd", "07"}},
         {{"item_34", "2005.03.07"}}},
    };
    run_save_cases(key_a, project_a, cases);
    // The soft-science form runs the same steps.
    run_save_cases(key_s, project_s, {cases[0], cases[1], cases[5], cases[11], cases[12]});
}

}  // namespace
