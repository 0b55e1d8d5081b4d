// The display of stored choices in the detail view, block by block, each case a record of its
// own retrieved through the view: the stored columns set, the section chosen, and what the
// form's row and objects show afterwards. "~" stands for null.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "detail_fixture.h"

namespace {

using namespace detailtest;
using vemo9test::AppRun;

struct Case {
    const char* name;
    Columns stored;
    // The items of the form's row after the display.
    std::map<std::string, std::string> shown;
    // Objects of the form shown (true) or hidden (false).
    std::map<std::string, bool> objects{};
};

// Stores one record per case, shows `radio` (none: the first display) for each and compares.
void run_cases(const std::string& category, const char* radio, const std::vector<Case>& cases) {
    AppRun r;
    for (std::size_t i = 0; i < cases.size(); ++i)
        store(r, int(i) + 1, category, cases[i].stored);
    r.start();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        in_view(r, int(i) + 1, category, [&](w_query_detail& w) {
            if (radio) pick(r, radio);
            ASSERT_EQ(w.dw_1.row_count(), 1);
            for (const auto& [column, value] : c.shown)
                EXPECT_EQ(item(w.dw_1, column), value) << column;
            for (const auto& [object, visible] : c.objects) {
                const int index = w.dw_1.definition().object_index(object);
                ASSERT_GE(index, 0) << object;
                EXPECT_EQ(w.dw_1.object_visible(index, 1), visible) << object;
            }
        });
    }
}

std::map<std::string, std::string> keywords(const char* k1, const char* k2, const char* k3,
                                            const char* k4, const char* k5) {
    return {{"ztc1", k1}, {"ztc2", k2}, {"ztc3", k3}, {"ztc4", k4}, {"ztc5", k5}};
}

TEST(DetailCodes, OverviewKeywordsSecrecyAndIndustries) {
    run_cases(
        "1", nullptr,
        {{"three keywords", {{"item_14", Value("ab;cd;ef")}}, keywords("ab", "cd", "ef", "~", "~")},
         {"five without a final ;",
          {{"item_14", Value("a;b;c;d;e")}},
          keywords("a", "b", "c", "d", "e")},
         {"six without a final ;",
          {{"item_14", Value("a;b;c;d;e;f")}},
          keywords("a", "b", "c", "d", "~")},
         {"five with a final ;",
          {{"item_14", Value("a;b;c;d;e;")}},
          keywords("a", "b", "c", "d", "~")},
         {"; first", {{"item_14", Value(";关键词")}}, keywords("", "关键词", "~", "~", "~")},
         {"other separators",
          {{"item_14", Value("a,b，c d")}},
          keywords("a,b，c d", "~", "~", "~", "~")},
         {"empty keywords", {{"item_14", Value("")}}, keywords("~", "~", "~", "~", "~")},
         {"null keywords and secrecy", {}, {{"ztc1", "~"}, {"ztc5", "~"}, {"item_1", "1"}}},
         {"empty secrecy", {{"item_1", Value("")}}, {{"item_1", ""}}},
         {"stored secrecy", {{"item_1", Value("3")}}, {{"item_1", "3"}}},
         {"industries 07 and 20",
          {{"item_125", Value("07;20;")}},
          {{"hydm7", "1"}, {"hydm20", "1"}, {"hydm1", " "}, {"hydm2", " "}}},
         {"industry 06 has no box",
          {{"item_125", Value("06;")}},
          {{"hydm5", " "}, {"hydm7", " "}, {"hydm1", " "}}},
         {"high-tech 01 and 13",
          {{"item_124_1", Value("01;13;")}},
          {{"gxjsdm1", "1"}, {"gxjsdm13", "1"}, {"gxjsdm3", " "}}},
         {"high-tech 02 is not handled",
          {{"item_124_1", Value("02;04;")}},
          {{"gxjsdm2", " "}, {"gxjsdm4", " "}}},
         {"form with ;", {{"item_123", Value("B;")}}, {{"item_123", "B"}}},
         {"form without ;", {{"item_123", Value("C")}}, {{"item_123", "C"}}}});
}

TEST(DetailCodes, SoftScienceOverviewGoalsAndTheUntouchedForm) {
    run_cases("2", nullptr,
              {{"goals 01 and 13",
                {{"item_200", Value("01;13;")}, {"item_125", Value("30;")}},
                {{"shjjmb1", "1"}, {"shjjmb13", "1"}, {"shjjmb2", " "}, {"hydm30", "1"}}},
               {"item_123 is not cut here",
                {{"item_123", Value("B;")}, {"item_14", Value("x;y")}},
                {{"item_123", "B;"}, {"ztc1", "x"}, {"ztc2", "y"}}}});
}

TEST(DetailCodes, ProjectSourcesAndTheSecondLevelPlan) {
    const std::vector<Case> cases = {
        {"02 and 03",
         {{"item_126", Value("02;03;")}},
         {{"ktly2", "1"}, {"ktly3", "1"}, {"ktly1", "02;03;"}, {"dfjhbs", "地方计划"}}},
        {"01 alone", {{"item_126", Value("01;")}}, {{"ktly1", "1"}, {"dfjhbs", " "}}},
        {"the last found in order",
         {{"item_126", Value("19;07;")}},
         {{"ktly7", "1"}, {"ktly19", "1"}, {"dfjhbs", "其他"}}},
        {"10",
         {{"item_126", Value("10;")}},
         {{"ktly10", "1"}, {"ktly1", "10;"}, {"dfjhbs", "自选"}}},
        {"a second-level plan",
         {{"item_126", Value("03;")}, {"item_41_1", Value("0301")}},
         {{"dfjhxs", "0301"}}},
        {"no second-level plan", {}, {{"dfjhxs", ""}, {"ktly1", "~"}, {"dfjhbs", " "}}}};
    run_cases("1", "rb_2", cases);
    run_cases("2", "rb_8", cases);
}

TEST(DetailCodes, PropertyAndTransferFormAndItsFields) {
    const std::map<std::string, bool> all_hidden = {
        {"t_14", false},      {"item_51_2", false}, {"t_15", false},      {"t_16", false},
        {"item_51_3", false}, {"t_17", false},      {"item_53_t", false}, {"item_53", false},
        {"t_18", false},      {"item_52", false}};
    run_cases("1", "rb_4",
              {{"patent and software",
                {{"item_51", Value("1;3;")}},
                {{"zscqxz1", "1"}, {"zscqxz2", "1"}, {"zscqxz3", " "}, {"item_51", "1;3;"}},
                {{"t_14", true},
                 {"item_51_2", true},
                 {"t_15", true},
                 {"t_16", true},
                 {"item_51_3", true},
                 {"t_17", true},
                 {"item_53_t", true},
                 {"item_53", true},
                 {"t_18", true},
                 {"item_52", true}}},
               {"other alone",
                {{"item_51", Value("9")}},
                {{"zscqxz3", "1"}, {"zscqxz1", " "}},
                all_hidden},
               {"no kind", {}, {{"zscqxz1", " "}, {"item_51", "~"}}, all_hidden},
               {"an old single kind",
                {{"item_51", Value("2")}},
                {{"item_51", "1;"}, {"zscqxz1", " "}, {"zscqxz2", " "}, {"zscqxz3", " "}},
                all_hidden},
               {"5 and 6 tick nothing",
                {{"item_51", Value("5;6;")}},
                {{"zscqxz1", " "}, {"zscqxz5", " "}, {"zscqxz6", " "}}},
               {"patent only",
                {{"item_51", Value("1;")}},
                {{"zscqxz1", "1"}},
                {{"t_14", true}, {"item_52", false}, {"item_53_t", false}}},
               {"reasons and ways",
                {{"item_32_1", Value("1;5;")}, {"item_161", Value("2;9;")}, {"tyyyfl", Value("3")}},
                {{"nouse1", "1"},
                 {"nouse5", "1"},
                 {"nouse2", "1;5;"},
                 {"tgxs2", "1"},
                 {"tgxs9", "1"},
                 {"tgxs1", "2;9;"},
                 {"nouse2_3", "1"},
                 {"nouse2_1", " "}}},
               {"stop reason 9", {{"tyyyfl", Value("9")}}, {{"nouse2_1", " "}, {"nouse2_5", " "}}},
               {"stop reason null", {}, {{"nouse2_1", " "}, {"nouse2_5", " "}}},
               {"digit groups",
                {{"zytj", Value("9")},
                 {"hzzhfs", Value("14")},
                 {"yyxg", Value("2,3")},
                 {"zhzfzc", Value("5;")},
                 {"dwzhzczc", Value("4")}},
                {{"zytj4", "1"},
                 {"zytj1", " "},
                 {"hzzhfs1", "1"},
                 {"hzzhfs4", "1"},
                 {"hzzhfs2", " "},
                 {"yyxg2", "1"},
                 {"yyxg3", "1"},
                 {"zhzfzc5", "1"},
                 {"dwzhzczc4", "1"}}}});
}

TEST(DetailCodes, FirstCompletingUnit) {
    const std::vector<Case> cases = {
        {"other unit type",
         {{"item_62", Value("9")}},
         {{"dwsx1", "0"}, {"dwsx2", "0"}, {"dwsx3", "0"}, {"dwsx4", "0"}, {"dwsx5", "1"}}},
        {"enterprise", {{"item_62", Value("3")}}, {{"dwsx3", "1"}, {"dwsx5", "0"}}},
        {"type 5", {{"item_62", Value("5")}}, {{"dwsx1", "0"}, {"dwsx5", "0"}}},
        {"type null", {}, {{"dwsx1", "0"}, {"dwsx5", "0"}, {"kyzzqy1", "0"}, {"kyzzqy2", "0"}}},
        {"converted", {{"item_163", Value("1")}}, {{"kyzzqy1", "1"}, {"kyzzqy2", "0"}}},
        {"not converted", {{"item_163", Value("0")}}, {{"kyzzqy1", "0"}, {"kyzzqy2", "1"}}},
        {"converted 2", {{"item_163", Value("2")}}, {{"kyzzqy1", "0"}, {"kyzzqy2", "0"}}}};
    run_cases("1", "rb_5", cases);
    run_cases("3", "rb_5_jcll", {cases[0], cases[4]});
}

TEST(DetailCodes, AChildListIsShownAsRetrieved) {
    AppRun r;
    store(r, 1, "1", {{"item_14", Value("a;b")}}, 2);
    r.start();
    in_view(r, 1, "1", [&](w_query_detail& w) {
        pick(r, "rb_9");
        ASSERT_EQ(w.dw_1.row_count(), 2);
        for (long row = 1; row <= 2; ++row)
            EXPECT_EQ(w.dw_1.get_item_status(row, 0, rt::dw::Buffer::Primary),
                      rt::dw::RowStatus::NotModified);
    });
}

}  // namespace
