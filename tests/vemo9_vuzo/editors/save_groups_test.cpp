// The check-box groups and the explanations of the choice other as the overview save packs,
// clears and requires them, over both forms.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "save_fixture.h"

namespace {

using namespace overviewtest;
using rt::Value;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using vemo9_vuzo::w_single_input_cgkg;
using vemo9test::AppRun;

using Columns = std::vector<std::pair<const char*, const char*>>;

const Value null_text = Value::null(rt::Type::Text);

ExpectedBox refusal(const char* title, const char* text) {
    return {title, text, Icon::None};
}
const ExpectedBox industry = refusal("错误提示", "应用行业只能选择一项！");
const ExpectedBox high_tech = refusal("错误提示", "高新技术领域只能选择一项！");
const ExpectedBox embodiment = refusal("系统提示信息", "成果体现形式选择为“其他”时请具体说明");
const ExpectedBox cooperation = refusal("系统提示信息", "研究形式选择为“其他”时请具体说明");

TEST(OverviewSaveGroups, GroupsArePackedAndExplanationsClearedOrRequired) {
    struct Case {
        const char* what;
        const char* key;
        Edits edits;
        std::optional<ExpectedBox> refused;  // none: the save succeeds
        const char* column;                  // current after a refusal
        Columns row;                         // in the form afterwards
        Columns kept;                        // stored afterwards
    };
    const std::vector<Case> cases = {
        {"no box ticked: empty texts",
         key_a,
         {{"hydm3", "0"}, {"gxjsdm9", "0"}},
         {},
         nullptr,
         {},
         {{"item_125", ""}, {"item_124_1", ""}, {"item_200", "05;"}}},
        {"one box: its code",
         key_a,
         {{"hydm3", "0"}, {"hydm20", "1"}},
         {},
         nullptr,
         {},
         {{"item_125", "20;"}, {"item_124_1", "09;"}}},
        {"a blank, 0 and no value are not ticked",
         key_a,
         {{"hydm3", " "}, {"hydm1", "0"}, {"hydm2", null_text}, {"hydm5", "1"}},
         {},
         nullptr,
         {},
         {{"item_125", "05;"}}},
        {"gxjsdm2 and gxjsdm4 have no code",
         key_a,
         {{"gxjsdm2", "1"}, {"gxjsdm4", "1"}},
         {},
         nullptr,
         {},
         {{"item_124_1", "09;"}}},
        {"two industry boxes: the code column keeps its value",
         key_a,
         {{"hydm20", "1"}},
         industry,
         "hydm1",
         {{"item_125", "03;"}},
         {{"item_125", "03;"}}},
        {"two industry and two goal boxes: the industry message alone",
         key_s,
         {{"hydm20", "1"}, {"shjjmb1", "1"}},
         industry,
         "hydm1",
         {{"item_125", "03;"}, {"item_200", "05;"}},
         {{"item_125", "03;"}}},
        {"two high-tech boxes: the packed industry stays in the row",
         key_a,
         {{"hydm3", "0"}, {"hydm20", "1"}, {"gxjsdm1", "1"}},
         high_tech,
         "gxjsdm1",
         {{"item_125", "20;"}, {"item_124_1", "09;"}},
         {{"item_125", "03;"}, {"item_124_1", "09;"}}},
        {"the goal group on S; the high-tech code left alone",
         key_s,
         {{"shjjmb5", "0"}, {"shjjmb13", "1"}},
         {},
         nullptr,
         {},
         {{"item_200", "13;"}, {"item_124_1", "09;"}}},
        {"co-operation not other: its explanation emptied (A)",
         key_a,
         {{"item_201", "1"}, {"yjxs_qt_sm", "说明"}},
         {},
         nullptr,
         {},
         {{"yjxs_qt_sm", ""}}},
        {"co-operation not other: its explanation emptied (S)",
         key_s,
         {{"item_201", "1"}, {"yjxs_qt_sm", "说明"}},
         {},
         nullptr,
         {},
         {{"yjxs_qt_sm", ""}}},
        {"co-operation without value: its explanation kept",
         key_a,
         {{"yjxs_qt_sm", "说明"}},
         {},
         nullptr,
         {},
         {{"yjxs_qt_sm", "说明"}}},
        {"the explanation emptied before a later refusal",
         key_a,
         {{"item_201", "1"}, {"yjxs_qt_sm", "说明"}, {"gxjsdm1", "1"}},
         high_tech,
         "gxjsdm1",
         {{"yjxs_qt_sm", ""}},
         {{"yjxs_qt_sm", "<null>"}}},
        {"embodiment not other: its explanation emptied",
         key_a,
         {{"item_123", "1"}, {"cgtxxs_qt_sm_yy", "说明"}},
         {},
         nullptr,
         {},
         {{"cgtxxs_qt_sm_yy", ""}}},
        {"other explained by blanks only",
         key_a,
         {{"item_123", "9"}, {"cgtxxs_qt_sm_yy", "   "}},
         embodiment,
         "cgtxxs_qt_sm_yy",
         {},
         {{"item_123", "<null>"}}},
        {"other explained by an ideographic space",
         key_a,
         {{"item_123", "9"}, {"cgtxxs_qt_sm_yy", "　"}},
         {},
         nullptr,
         {},
         {{"item_123", "9"}, {"cgtxxs_qt_sm_yy", "　"}}},
        {"embodiment and co-operation other without explanation (A)",
         key_a,
         {{"item_123", "9"}, {"item_201", "9"}},
         embodiment,
         "cgtxxs_qt_sm_yy",
         {},
         {}},
        {"co-operation other without explanation",
         key_a,
         {{"item_201", "9"}},
         cooperation,
         "yjxs_qt_sm",
         {},
         {{"item_201", "<null>"}}},
        {"embodiment and co-operation other without explanation (S)",
         key_s,
         {{"item_210", "9"}, {"item_201", "9"}},
         embodiment,
         "cgtxxs_qt_sm_rj",
         {},
         {}},
        {"co-operation other with its explanation (S)",
         key_s,
         {{"item_201", "9"}, {"yjxs_qt_sm", "x"}},
         {},
         nullptr,
         {},
         {{"item_201", "9"}, {"yjxs_qt_sm", "x"}}},
    };
    AppRun r;
    start_with_saveable_records(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        r.sql(
            "update vemo set item_125 = '03;', item_124_1 = '09;', item_200 = '05;', "
            "item_201 = null, yjxs_qt_sm = null, item_123 = null, cgtxxs_qt_sm_yy = null, "
            "item_210 = null, cgtxxs_qt_sm_rj = null");
        with_editor(r, c.key, [&](w_single_input_cgkg& w) {
            write_items(w.dw_1, c.edits);
            r.d.expect_box(c.refused ? *c.refused : saved());
            click_save(r);
            if (c.refused) {
                EXPECT_TRUE(w.dw_1.has_focus());
                EXPECT_EQ(w.dw_1.get_column_name(), c.column);
            }
            for (const auto& [column, value] : c.row)
                EXPECT_EQ(item(w.dw_1, column), value) << column;
            w.close();
        });
        for (const auto& [column, value] : c.kept)
            EXPECT_EQ(stored(r, c.key, column), value) << column;
    }
}

}  // namespace
