#include "vemo9_vuzo/query/saveas_names.h"

#include <array>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

namespace {

// The columns whose value is one code of the list named like the column.
constexpr std::array<std::string_view, 24> single_code_columns = {
    "item_125_1", "item_123", "item_16",  "item_2",    "item_33", "item_201",
    "gjkjjh",     "zlxxxcy",  "item_210", "item_51_1", "item_32", "item_160",
    "tyyyfl",     "tyyyfl2",  "item_62",  "item_41_3", "item_1",  "item_cglb",
    "item_163",   "item_140", "zhxqyx",   "ncqzhfs",   "zhjlbc",  "yfryzt"};
// The columns whose value holds several codes of that list, each followed by ";".
constexpr std::array<std::string_view, 11> multi_code_columns = {
    "item_161", "item_32_1", "hzzhfs", "item_126", "item_124_1", "item_125",
    "item_51",  "yyxg",      "zytj",   "zhzfzc",   "dwzhzczc"};

bool among(std::string_view column, auto const& list) {
    for (auto c : list)
        if (c == column) return true;
    return false;
}

}  // namespace

SaveAsNames::Rule SaveAsNames::rule_of(std::string_view column) {
    if (column == "item_21") return Rule::Evaluation;
    if (column == "item_64") return Rule::Province;
    if (column == "item_63") return Rule::Ministry;
    if (among(column, single_code_columns)) return Rule::Code;
    if (among(column, multi_code_columns)) return Rule::Codes;
    return Rule::Unchanged;
}

rt::Value SaveAsNames::convert(Rule rule, const std::string& column, const rt::Value& v) {
    switch (rule) {
        case Rule::Unchanged:
            return {};
        case Rule::Evaluation: {
            if (v.is_null()) return {};
            const std::string& code = v.text();
            // The code alone chooses the list; other codes are written as they are.
            if (code == "1" || code == "2" || code == "3" || code == "5" || code == "8")
                return rt::Value(lookup("findxxmc", "item_21", v));
            if (code == "4" || code == "6") return rt::Value(lookup("findxxmc", "item_21_l", v));
            return {};
        }
        case Rule::Code:
            // Both lookups answer "" for an empty cell.
            if (v.is_null()) return rt::Value("");
            return rt::Value(lookup("findxxmc", column, v));
        case Rule::Codes:
            if (v.is_null()) return rt::Value("");
            return rt::Value(lookup("findname", column, rt::Value(rt::trim(v.text()))));
        case Rule::Province:
        case Rule::Ministry: {
            if (v.is_null()) return {};
            const auto& names = table_names(rule == Rule::Province);
            auto found = names.find(v.text());
            return found == names.end() ? rt::Value() : found->second;
        }
    }
    return {};
}

std::string SaveAsNames::lookup(const char* function, const std::string& list, const rt::Value& v) {
    auto& names = cache_[list];
    auto [at, fresh] = names.try_emplace(v.text());
    if (fresh)
        at->second = rt::Value(
            rt::ui::function<std::string(rt::ui::Session&, std::string_view, const rt::Value&)>(
                function)(session_, list, v));
    return at->second.text();
}

const std::unordered_map<std::string, rt::Value>& SaveAsNames::table_names(bool province) {
    auto& names = province ? provinces_ : ministries_;
    if (names) return *names;
    names.emplace();
    auto& sqlca = session_.app<vemo9::Application>().sqlca;
    auto cursor = sqlca.declare(province ? "SELECT province_id, province_name FROM province"
                                         : "SELECT bwdm, bwmc FROM lsbw");
    if (cursor.open() != 0) return *names;
    std::vector<rt::Value> row;
    while (cursor.fetch(row) == 0)
        if (!row[0].is_null() && !row[1].is_null()) names->try_emplace(row[0].text(), row[1]);
    cursor.close();
    return *names;
}

}  // namespace vemo9_vuzo
