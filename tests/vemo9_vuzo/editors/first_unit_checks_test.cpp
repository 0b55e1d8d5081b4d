// The save of the first completing unit on both forms: what an attribute needs, the attribute
// and the converted-enterprise boxes packed, what the attribute makes void, and the
// conversion demand of the applied-technology form.
#include <gtest/gtest.h>

#include "section_checks_fixture.h"

namespace {

using namespace checkstest;
using overviewtest::key_a;
using overviewtest::key_s;
using rt::Value;
using sectiontest::first_unit_a;
using sectiontest::first_unit_s;

const Refusal no_ownership{"系统提示", "企业所有制属性必填！", "item_41_3"};

TEST(FirstUnitChecks, PacksTheAttributeAndClearsWhatItMakesVoid) {
    const std::vector<SaveCase> both = {
        {"enterprise without ownership: nothing packed",
         {},
         {{"dwsx3", Value("1")}, {"item_41_3", no_text()}},
         no_ownership,
         {{"item_62", "<null>"}}},
        {"enterprise with the empty ownership",
         {},
         {{"dwsx3", Value("1")}, {"item_41_3", Value("")}},
         no_ownership},
        {"enterprise with an ownership of blanks: not trimmed",
         {},
         {{"dwsx3", Value("1")}, {"item_41_3", Value("  ")}},
         {},
         {},
         {{"item_62", "3"}, {"item_41_3", "  "}}},
        {"other explained by blanks",
         {},
         {{"dwsx5", Value("1")}, {"dwsx_qt_sm", Value("  ")}},
         Refusal{"系统提示", "单位属性为“其他”时请具体说明", "dwsx_qt_sm"}},
        {"other not ticked empties its explanation",
         {{"dwsx_qt_sm", Value("旧说明")}},
         {{"dwsx2", Value("1")}},
         {},
         {},
         {{"item_62", "2"}, {"dwsx_qt_sm", ""}}},
        {"no attribute",
         {{"item_41_3", Value("01")}, {"item_163", Value("1")}},
         {},
         {},
         {{"kyzzqy1", "1"}},
         {{"item_62", ""}, {"item_41_3", ""}, {"item_163", "0"}}},
        {"yes on a unit that is no enterprise",
         {},
         {{"dwsx1", Value("1")}, {"kyzzqy1", Value("1")}},
         {},
         {},
         {{"item_62", "1"}, {"item_163", "0"}}},
        {"an enterprise without yes or no keeps its flag",
         {{"item_163", Value("1")}},
         {{"dwsx3", Value("1")}, {"item_41_3", Value("05")}, {"kyzzqy1", Value("0")}},
         {},
         {},
         {{"item_163", "1"}, {"item_41_3", "05"}}},
        {"several boxes: the last attribute, and no over yes",
         {},
         {{"dwsx3", Value("1")},
          {"dwsx4", Value("1")},
          {"item_41_3", Value("05")},
          {"kyzzqy1", Value("1")},
          {"kyzzqy2", Value("1")}},
         {},
         {},
         {{"item_62", "4"}, {"item_163", "0"}, {"item_41_3", "05"}}},
        {"null boxes meet no negative test",
         {{"dwsx_qt_sm", Value("旧说明")}, {"item_41_3", Value("01")}, {"item_163", Value("1")}},
         {{"dwsx3", no_text()}, {"dwsx5", no_text()}, {"kyzzqy1", Value("0")}},
         {},
         {},
         {{"item_62", ""}, {"dwsx_qt_sm", "旧说明"}, {"item_41_3", "01"}, {"item_163", "1"}}},
    };
    run_save_cases(key_a, first_unit_a, both);
    run_save_cases(key_s, first_unit_s, both);

    run_save_cases(
        key_a, first_unit_a,
        {
            {"method other without explanation, after the attribute checks",
             {},
             {{"dwsx1", Value("1")}, {"ncqzhfs", Value("9")}, {"ncqzhfs_qt", Value(" ")}},
             Refusal{"系统提示", "拟采取的转化方式为“其他”时请具体说明", "ncqzhfs_qt"},
             {{"item_62", "1"}}},
            {"the attribute is checked first",
             {},
             {{"dwsx3", Value("1")}, {"ncqzhfs", Value("9")}},
             no_ownership},
            {"no demand intention is no demand; another method empties the explanation",
             {{"ncqzhfs_qt", Value("旧方式")}},
             {{"ncqzhfs", Value("2")}},
             {},
             {},
             {{"zhxqyx", "0"}, {"ncqzhfs_qt", ""}}},
            {"no method keeps the explanation",
             {{"ncqzhfs_qt", Value("旧方式")}, {"zhxqyx", Value("1")}},
             {},
             {},
             {},
             {{"zhxqyx", "1"}, {"ncqzhfs_qt", "旧方式"}}},
        });
    // The soft-science form has no conversion demand: the stored one stays as it is.
    run_save_cases(key_s, first_unit_s,
                   {{"no demand intention", {}, {}, {}, {}, {{"zhxqyx", "<null>"}}}});
}

}  // namespace
