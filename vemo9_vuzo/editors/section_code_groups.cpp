#include "vemo9_vuzo/editors/section_code_groups.h"

#include <array>
#include <vector>

#include "vemo9_vuzo/editors/code_strings.h"

namespace vemo9_vuzo {

namespace {

constexpr std::array<GroupBox, 10> project_boxes = {{
    {"ktly1", "01", "国家计划"},
    {"ktly2", "02", "部门计划"},
    {"ktly3", "03", "地方计划"},
    {"ktly5", "05", "部门基金"},
    {"ktly6", "06", "地方基金"},
    {"ktly7", "07", "国际合作"},
    {"ktly8", "08", "横向委托"},
    {"ktly9", "09", "民间基金"},
    {"ktly10", "10", "自选"},
    {"ktly19", "19", "其他"},
}};
constexpr std::array<GroupBox, 5> nonuse_boxes = {{
    {"nouse1", "1", "资金问题"},
    {"nouse2", "2", "技术问题"},
    {"nouse3", "3", "市场问题"},
    {"nouse4", "4", "管理问题"},
    {"nouse5", "5", "政策因素"},
}};
constexpr std::array<GroupBox, 5> stop_boxes = {{
    {"nouse2_1", "1", "资金问题"},
    {"nouse2_2", "2", "技术问题"},
    {"nouse2_3", "3", "市场问题"},
    {"nouse2_4", "4", "管理问题"},
    {"nouse2_5", "5", "政策因素"},
}};
constexpr std::array<GroupBox, 4> cooperation_boxes = {{
    {"hzzhfs1", "1", "技术服务"},
    {"hzzhfs2", "2", "合作开发"},
    {"hzzhfs3", "3", "技术入股"},
    {"hzzhfs4", "4", "完成人创业"},
}};
constexpr std::array<GroupBox, 4> effect_boxes = {{
    {"yyxg1", "1", "落后技术、工艺、装备的替代"},
    {"yyxg2", "2", "进口替代"},
    {"yyxg3", "3", "填补国内空白"},
    {"yyxg4", "4", "降低成本"},
}};
constexpr std::array<GroupBox, 4> channel_boxes = {{
    {"zytj1", "1", "协议定价"},
    {"zytj2", "2", "挂牌交易"},
    {"zytj3", "3", "技术拍卖"},
    {"zytj4", "9", "其他"},
}};
constexpr std::array<GroupBox, 5> government_boxes = {{
    {"zhzfzc1", "1", "纳入政府计划"},
    {"zhzfzc2", "2", "进入政府采购"},
    {"zhzfzc3", "3", "得到转化财政经费支持"},
    {"zhzfzc4", "4", "享受政府税收优惠"},
    {"zhzfzc5", "5", "军民融合"},
}};
constexpr std::array<GroupBox, 4> policy_boxes = {{
    {"dwzhzczc1", "1", "单位转化机构参与"},
    {"dwzhzczc2", "2", "纳入绩效考评"},
    {"dwzhzczc3", "3", "与职称评定挂钩"},
    {"dwzhzczc4", "4", "与收入分配挂钩"},
}};
constexpr std::array<GroupBox, 3> kind_boxes = {{
    {"zscqxz1", "1", "专利"},
    {"zscqxz2", "3", "软件著作权"},
    {"zscqxz3", "9", "其他"},
}};
constexpr std::array<GroupBox, 5> attribute_boxes = {{
    {"dwsx1", "1", "独立科研机构"},
    {"dwsx2", "2", "大专院校"},
    {"dwsx3", "3", "企业"},
    {"dwsx4", "4", "医疗机构"},
    {"dwsx5", "9", "其他"},
}};
constexpr std::array<GroupBox, 2> converted_boxes = {{
    {"kyzzqy1", "1", "是"},
    {"kyzzqy2", "0", "否"},
}};

}  // namespace

bool test_holds(CodeTest test, const rt::Value& stored, std::string_view code) {
    if (stored.is_null()) return false;
    switch (test) {
        case CodeTest::Occurs:
            return holds_code(stored, code);
        case CodeTest::OccursBare:
            return stored.text().find(code) != std::string::npos;
        case CodeTest::Equals:
            return stored.text() == code;
    }
    return false;
}

namespace {

bool is_ticked(const rt::dw::DataWindow& dw, long row, const GroupBox& box) {
    const rt::Value v = dw.get_item_string(row, box.column);
    return !v.is_null() && v.text() == "1";
}

}  // namespace

const CodeGroup project_source{"item_126", CodeTest::Occurs, CodeEffect::ProjectSource,
                               project_boxes};
const CodeGroup nonuse_reasons{"item_32_1", CodeTest::Occurs, CodeEffect::None, nonuse_boxes};
const CodeGroup stop_reasons{"tyyyfl", CodeTest::Equals, CodeEffect::None, stop_boxes};
const CodeGroup cooperation_modes{"hzzhfs", CodeTest::OccursBare, CodeEffect::None,
                                  cooperation_boxes};
const CodeGroup application_effects{"yyxg", CodeTest::OccursBare, CodeEffect::None, effect_boxes};
const CodeGroup transfer_channels{"zytj", CodeTest::OccursBare, CodeEffect::None, channel_boxes};
const CodeGroup government_support{"zhzfzc", CodeTest::OccursBare, CodeEffect::None,
                                   government_boxes};
const CodeGroup unit_policy{"dwzhzczc", CodeTest::OccursBare, CodeEffect::None, policy_boxes};
const CodeGroup property_kinds{"item_51", CodeTest::OccursBare, CodeEffect::None, kind_boxes};
const CodeGroup unit_attribute{"item_62", CodeTest::Equals, CodeEffect::OnlyBox, attribute_boxes};
const CodeGroup converted_institute{"item_163", CodeTest::Equals, CodeEffect::None,
                                    converted_boxes};

void unpack_group(rt::dw::DataWindow& dw, long row, const CodeGroup& group, const rt::Value& stored,
                  std::string& source) {
    for (const GroupBox& box : group.boxes) {
        if (!test_holds(group.test, stored, box.code)) continue;
        if (group.effect == CodeEffect::OnlyBox) {
            for (const GroupBox& other : group.boxes)
                dw.set_item(row, other.column, rt::Value(other.column == box.column ? "1" : "0"));
        } else {
            dw.set_item(row, box.column, rt::Value("1"));
        }
        // The national plan names no source whose second-level classes could be chosen.
        if (group.effect == CodeEffect::ProjectSource && box.code != "01") {
            dw.set_item(row, "dfjhbs", rt::Value(std::string(box.caption)));
            source = std::string(box.code);
        }
        if (group.test == CodeTest::Equals) return;
    }
}

std::string ticked_codes(const rt::dw::DataWindow& dw, long row, const CodeGroup& group) {
    std::vector<CodeBox> boxes;
    for (const GroupBox& box : group.boxes)
        boxes.push_back({box.column, box.code});
    return ticked_codes(dw, row, std::span<const CodeBox>(boxes));
}

std::string last_ticked_code(const rt::dw::DataWindow& dw, long row, const CodeGroup& group) {
    std::string code;
    for (const GroupBox& box : group.boxes)
        if (is_ticked(dw, row, box)) code = box.code;
    return code;
}

}  // namespace vemo9_vuzo
