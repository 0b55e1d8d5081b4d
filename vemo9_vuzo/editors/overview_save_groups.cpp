#include "vemo9_vuzo/editors/overview_save_groups.h"

#include <span>
#include <string>

#include "runtime/base/strings.h"
#include "vemo9_vuzo/editors/overview_groups.h"

namespace vemo9_vuzo {

namespace {

// The forms a group or an explanation belongs to.
enum class Forms { Both, Applied, Soft };

struct CheckGroup {
    std::span<const CodeBox> boxes;  // in packing order
    const char* code_column;
    const char* refusal;
    const char* first_column;
    Forms forms;
};

struct OtherExplanation {
    const char* choice_column;
    const char* explanation_column;
    const char* refusal;
    Forms forms;
};

constexpr const char* group_title = "错误提示";
constexpr const char* explanation_title = "系统提示信息";
constexpr const char* embodiment_refusal = "成果体现形式选择为“其他”时请具体说明";

const CheckGroup groups[] = {
    {industry_group, "item_125", "应用行业只能选择一项！", "hydm1", Forms::Both},
    {high_tech_group, "item_124_1", "高新技术领域只能选择一项！", "gxjsdm1", Forms::Applied},
    {social_goal_group, "item_200", "社会经济目标只能选择一项！", "shjjmb1", Forms::Soft},
};

const OtherExplanation explanations[] = {
    {"item_201", "yjxs_qt_sm", "研究形式选择为“其他”时请具体说明", Forms::Both},
    {"item_123", "cgtxxs_qt_sm_yy", embodiment_refusal, Forms::Applied},
    {"item_210", "cgtxxs_qt_sm_rj", embodiment_refusal, Forms::Soft},
};

bool is_other(const rt::Value& choice) {
    return !choice.is_null() && choice.to_text() == "9";
}

// The group's ticked boxes into its code column, "" when none; two or more are refused and
// the code column keeps its value.
std::optional<SaveRefusal> pack(rt::dw::DataWindow& dw, long row, const CheckGroup& group) {
    std::string codes = ticked_codes(dw, row, group.boxes);
    if (codes.size() > 3)
        return SaveRefusal{group_title, group.refusal, group.first_column, rt::ui::Icon::None};
    dw.set_item(row, group.code_column, rt::Value(codes));
    return std::nullopt;
}

// An explanation that belongs to no choice of other is emptied; a choice without value keeps it.
void clear(rt::dw::DataWindow& dw, long row, const OtherExplanation& e) {
    rt::Value choice = dw.get_item_string(row, e.choice_column);
    if (!choice.is_null() && !is_other(choice))
        dw.set_item(row, e.explanation_column, rt::Value(std::string()));
}

// Other without an explanation (null, or nothing but blanks) is refused.
std::optional<SaveRefusal> require(rt::dw::DataWindow& dw, long row, const OtherExplanation& e) {
    if (!is_other(dw.get_item_string(row, e.choice_column))) return std::nullopt;
    rt::Value text = dw.get_item_string(row, e.explanation_column);
    if (text.is_null() || rt::trim(text.to_text()).empty())
        return SaveRefusal{explanation_title, e.refusal, e.explanation_column, rt::ui::Icon::None};
    return std::nullopt;
}

}  // namespace

std::optional<SaveRefusal> pack_overview_groups(rt::dw::DataWindow& dw, long row,
                                                std::string_view form) {
    const Forms own = form == "d_vemo_cggk"        ? Forms::Applied
                      : form == "d_vemo_cggk_jcll" ? Forms::Soft
                                                   : Forms::Both;
    // What both forms share comes first: the industry group and the co-operation explanation
    // emptied, before any check of the form's own.
    for (const CheckGroup& g : groups)
        if (g.forms == Forms::Both)
            if (auto refused = pack(dw, row, g)) return refused;
    for (const OtherExplanation& e : explanations)
        if (e.forms == Forms::Both) clear(dw, row, e);
    if (own == Forms::Both) return std::nullopt;
    // Then the form's own group and embodiment explanation; the co-operation one is required last.
    for (const CheckGroup& g : groups)
        if (g.forms == own)
            if (auto refused = pack(dw, row, g)) return refused;
    for (const OtherExplanation& e : explanations)
        if (e.forms == own) {
            clear(dw, row, e);
            if (auto refused = require(dw, row, e)) return refused;
        }
    for (const OtherExplanation& e : explanations)
        if (e.forms == Forms::Both)
            if (auto refused = require(dw, row, e)) return refused;
    return std::nullopt;
}

}  // namespace vemo9_vuzo
