// The save's checks and packing of the project establishment and evaluation section: the
// explanations of the choices other, the project source packed into item_126, the number and
// name of a national project, and the evaluation date item_34 from its three parts.
#include <cstdio>
#include <string>

#include "runtime/base/datetime.h"
#include "vemo9_vuzo/editors/section_code_groups.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_single_input.h"
#include "vemo9_vuzo/records/shared_functions.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* other_source = "19;";

// A month or day of the evaluation date: "01" without a value, else two digits as date_s
// gives them ("" and a text that is no number give "00").
std::string date_part(const rt::Value& part) {
    if (part.is_null()) return "01";
    return date_s(part).to_text();
}

// "yyyy.mm.dd" naming a day of the calendar, in exactly that layout.
bool valid_date(const std::string& text) {
    const auto date = rt::Date::parse(text);
    if (!date) return false;
    char layout[16];
    std::snprintf(layout, sizeof layout, "%04d.%02d.%02d", date->year, date->month, date->day);
    return text == layout;
}

}  // namespace

bool w_single_input::project_steps(long row) {
    rt::ui::Session& s = session();
    const rt::Value plan = dw_1.get_item_string(row, "gjkjjh");
    if (is_text(plan, "99") && is_empty(dw_1.get_item_string(row, "gjkjjh_qt_sm"))) {
        refuse_save(s, dw_1, {"系统提示", "国家科技计划为“其他”时请具体说明", "gjkjjh_qt_sm"});
        return false;
    }
    if (!plan.is_null() && plan.text() != "99") dw_1.set_item(row, "gjkjjh_qt_sm", rt::Value(""));

    // The boxes are a single choice: of several ticked, the last in the group's order is kept.
    const std::string source = last_ticked_code(dw_1, row, project_source);
    const std::string packed = source.empty() ? "" : source + ";";
    const bool national = ticked(dw_1, row, "ktly1");
    dw_1.set_item(row, project_source.stored, rt::Value(packed));
    if (national && is_empty(dw_1.get_item_string(row, "item_127"))) {
        refuse_save(s, dw_1, {"错误提示", "国家项目必须填写课题编号", "item_127"});
        return false;
    }
    if (national && is_empty(dw_1.get_item_string(row, "item_127_1"))) {
        refuse_save(s, dw_1, {"错误提示", "国家项目必须填写课题名称", "item_127_1"});
        return false;
    }
    if (packed == other_source && is_empty(dw_1.get_item_string(row, "ktly_qt_sm"))) {
        refuse_save(s, dw_1, {"系统提示", "课题来源为“其他”时请具体说明", "ktly_qt_sm"});
        return false;
    }
    if (packed != other_source) dw_1.set_item(row, "ktly_qt_sm", rt::Value(""));

    const rt::Value year = dw_1.get_item_string(row, "pjrq_yy");
    if (is_empty(year)) {
        dw_1.set_item(row, "item_34", rt::Value(""));
        return true;
    }
    const std::string date = year.text() + "." + date_part(dw_1.get_item_string(row, "pjrq_mm")) +
                             "." + date_part(dw_1.get_item_string(row, "pjrq_dd"));
    if (!valid_date(date)) {
        refuse_save(s, dw_1, {"系统提示信息", "非法日期！", "pjrq_dd"});
        return false;
    }
    dw_1.set_item(row, "item_34", rt::Value(date));
    return true;
}

}  // namespace vemo9_vuzo
