// The save's steps on the application and transfer part of the intellectual-property form:
// the reason categories, the co-operation modes, the amounts the transformation method
// excludes and their comparisons, the whole self-transformation amounts, and the transfer
// groups with the explanation of the other transfer route.
#include <array>
#include <string>
#include <string_view>

#include "runtime/base/decimal.h"
#include "vemo9_vuzo/editors/section_code_groups.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_single_input.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* check_title = "系统提示";
constexpr const char* reason_title = "错误提示";

// The amounts of self-transformation (A), co-operative transformation (B) and transfer and
// licensing (C).
constexpr std::array<std::string_view, 5> self_amounts = {"zwzhxyzsr", "item_151_1", "item_152_1",
                                                          "item_153", "item_154"};
constexpr std::array<std::string_view, 2> cooperative_amounts = {"hzzhsr", "jirgzj"};
constexpr std::array<std::string_view, 2> transfer_amounts = {"item_150", "item_162"};
// The self-transformation amounts kept as whole numbers.
constexpr std::array<std::string_view, 4> whole_amounts = {"item_151_1", "item_152_1", "item_153",
                                                           "item_154"};

void zero(rt::dw::DataWindow& dw, long row, std::span<const std::string_view> amounts) {
    for (std::string_view amount : amounts)
        dw.set_item(row, amount, rt::Value(rt::Decimal(0)));
}

// An amount's whole part, its fraction cut toward zero; 0 without a value.
rt::Decimal whole_part(const rt::dw::DataWindow& dw, long row, std::string_view amount) {
    const rt::Value v = dw.get_item_decimal(row, amount);
    return v.is_null() ? rt::Decimal(0) : v.as_decimal().truncate(0);
}

// A missing reason names no column: the focus stays where it is.
SaveRefusal without_focus(const char* text) {
    return {reason_title, text, "", rt::ui::Icon::Information, false};
}

// A code of one ticked box in the form the column keeps it: "" for none.
std::string with_separator(const std::string& code) {
    return code.empty() ? code : code + ";";
}

}  // namespace

bool w_single_input::transfer_steps(long row) {
    rt::ui::Session& s = session();
    mitem_32_1 = rt::Value(with_separator(last_ticked_code(dw_1, row, nonuse_reasons)));
    mtyyyfl = rt::Value(last_ticked_code(dw_1, row, stop_reasons));
    dw_1.set_item(row, nonuse_reasons.stored, mitem_32_1);
    dw_1.set_item(row, stop_reasons.stored, mtyyyfl);
    const rt::Value status = dw_1.get_item_string(row, "item_32");
    if (is_text(status, "2") && is_text(mtyyyfl, "")) {
        refuse_save(s, dw_1, without_focus("必须指定应用后停用原因"));
        return false;
    }
    if (is_text(status, "3") && is_text(mitem_32_1, "")) {
        refuse_save(s, dw_1, without_focus("必须指定未应用原因"));
        return false;
    }

    const rt::Value method = dw_1.get_item_string(row, "item_161");
    const std::string modes = ticked_codes(dw_1, row, cooperation_modes);
    if (is_text(method, "7") && modes.empty()) {
        refuse_save(s, dw_1, {check_title, "请选择具体合作转化方式！", "hzzhfs1"});
        return false;
    }
    dw_1.set_item(row, cooperation_modes.stored, rt::Value(modes));
    // The method keeps its own amounts; the count of units item_45 is never touched.
    if (is_text(method, "6")) {
        zero(dw_1, row, cooperative_amounts);
        zero(dw_1, row, transfer_amounts);
    } else if (is_text(method, "7")) {
        zero(dw_1, row, self_amounts);
        zero(dw_1, row, transfer_amounts);
        if (whole_part(dw_1, row, "hzzhsr") < whole_part(dw_1, row, "jirgzj")) {
            refuse_save(s, dw_1,
                        {check_title, "'合作转化收入'应不小于'技术入股股权折价'", "hzzhsr"});
            return false;
        }
    } else if (is_text(method, "1")) {
        zero(dw_1, row, self_amounts);
        zero(dw_1, row, cooperative_amounts);
        if (whole_part(dw_1, row, "item_150") < whole_part(dw_1, row, "item_162")) {
            refuse_save(
                s, dw_1,
                {check_title, "'技术转让与许可收入'应不小于'知识产权技术转让收入'", "item_150"});
            return false;
        }
    }
    for (std::string_view amount : whole_amounts) {
        const rt::Value v = dw_1.get_item_decimal(row, amount);
        if (!v.is_null()) dw_1.set_item(row, amount, rt::Value(v.as_decimal().truncate(0)));
    }

    dw_1.set_item(row, application_effects.stored,
                  rt::Value(ticked_codes(dw_1, row, application_effects)));
    const std::string routes = ticked_codes(dw_1, row, transfer_channels);
    if (ticked(dw_1, row, "zytj4") && is_empty(dw_1.get_item_string(row, "zytj_qt_sm"))) {
        refuse_save(s, dw_1, {check_title, "请说明其他转移途径！", "zytj_qt_sm"});
        return false;
    }
    dw_1.set_item(row, transfer_channels.stored, rt::Value(routes));
    // Only a box cleared while editing holds "0"; one never touched leaves the explanation.
    if (is_text(dw_1.get_item_string(row, "zytj4"), "0"))
        dw_1.set_item(row, "zytj_qt_sm", rt::Value(""));
    dw_1.set_item(row, government_support.stored,
                  rt::Value(ticked_codes(dw_1, row, government_support)));
    dw_1.set_item(row, unit_policy.stored, rt::Value(ticked_codes(dw_1, row, unit_policy)));
    return true;
}

}  // namespace vemo9_vuzo
