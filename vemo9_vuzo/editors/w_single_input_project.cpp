// The project rules of the two project forms: the national plan and the project-source boxes
// as one choice, the second-level plan class of a ticked source (after the tick, and again on
// entering rechoice), the source's name as its box receives the focus, and the funding
// amounts rounded to whole numbers with their two totals.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/base/decimal.h"
#include "runtime/base/script_error.h"
#include "vemo9_vuzo/editors/plan_class_answer.h"
#include "vemo9_vuzo/editors/section_code_groups.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_single_input.h"

namespace vemo9_vuzo {

namespace {

// The clearing entry of the national plan: no plan chosen.
constexpr std::string_view no_plan = " ";

// The names the focus shows in dfjhbs; the national plan has none, and "自选" reads in full.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> source_names = {{
    {"ktly2", "部门计划"},
    {"ktly3", "地方计划"},
    {"ktly5", "部门基金"},
    {"ktly6", "地方基金"},
    {"ktly7", "国际合作"},
    {"ktly8", "横向委托"},
    {"ktly9", "民间基金"},
    {"ktly10", "自选课题"},
    {"ktly19", "其他"},
}};

// The ten amounts, in the order they are rounded and added; the second to the fourth are the
// provincial, prefecture and county levels of the local investment.
constexpr std::array<std::string_view, 10> funding_amounts = {
    "item_141", "item_142_1", "item_142_2", "item_142_3", "item_143",
    "item_144", "item_145",   "item_148",   "item_243",   "item_244"};
constexpr std::size_t first_local = 1;
constexpr std::size_t last_local = 3;

// The source box that a tick makes the only one (every box but the national plan's), or null.
const GroupBox* source_box(std::string_view column) {
    for (const GroupBox& box : project_source.boxes)
        if (box.column == column && box.column != "ktly1") return &box;
    return nullptr;
}

bool funding_amount(std::string_view column) {
    return std::find(funding_amounts.begin(), funding_amounts.end(), column) !=
           funding_amounts.end();
}

void put(rt::dw::DataWindow& dw, long row, std::string_view column, const rt::Value& v) {
    if (dw.set_item(row, column, v) != 1)
        throw rt::ScriptError("数据窗口中不能设置列 " + std::string(column));
}

}  // namespace

int w_single_input::project_changed(long row) {
    const std::string column = dw_1.get_column_name();
    // The choice of a list arrives as its code; nothing chosen counts as the clearing entry.
    std::string entry = dw_1.get_text();
    if (entry.empty()) entry = no_plan;
    if (column == "gjkjjh") national_plan_boxes(row, entry);
    dfjh.clear();
    if (column == "gjkjjh") {
        if (entry != no_plan)
            session().message_box("系统提示信息", "请准确填写课题立项编号和课题立项名称！！");
    } else if (source_box(column) && entry == "1") {
        source_ticked(row, column);
    }
    if (!dfjh.empty()) choose_plan_class(row, true);
    if (funding_amount(column)) return funding_totals(row);
    return 0;
}

void w_single_input::national_plan_boxes(long row, const std::string& plan) {
    if (plan == no_plan) {
        put(dw_1, row, "ktly1", rt::Value("0"));
        return;
    }
    for (const GroupBox& box : project_source.boxes)
        put(dw_1, row, box.column, rt::Value(box.column == "ktly1" ? "1" : "0"));
}

void w_single_input::source_ticked(long row, std::string_view ticked) {
    put(dw_1, row, "ktly1", rt::Value("0"));
    put(dw_1, row, "gjkjjh", rt::Value(std::string(no_plan)));
    for (const GroupBox& box : project_source.boxes)
        if (box.column != "ktly1" && box.column != ticked)
            put(dw_1, row, box.column, rt::Value("0"));
    dfjh = std::string(source_box(ticked)->code);
}

long w_single_input::plan_classes() {
    rt::dw::DataStore lookup("d_cdxx_dfjhxx_edit");
    lookup.set_trans_object(sqlca());
    return lookup.retrieve(dfjh);
}

// After a tick every answer is written, giving up included; on entering rechoice only an
// answer that names a class is. True when a class was written.
bool w_single_input::choose_plan_class(long row, bool after_tick) {
    const long classes = plan_classes();
    // A failed lookup has shown the database's report: the stored class stays, unasked.
    if (classes < 0) return false;
    if (classes == 0) {
        put(dw_1, row, "item_41_1", rt::Value(""));
        put(dw_1, row, "dfjhxs", rt::Value(""));
        return false;
    }
    const rt::ui::Parm answer = session().open_with_parm("w_dfjhxx_choice", rt::ui::Parm(dfjh));
    if (answer.is_null()) {
        if (!after_tick) return false;
        // A class without a name or a code.
        put(dw_1, row, "item_41_1", rt::Value::null(rt::Type::Text));
        put(dw_1, row, "dfjhxs", rt::Value::null(rt::Type::Text));
        return false;
    }
    const std::optional<PlanClass> chosen = split_plan_class(answer.text());
    if (!chosen && !after_tick) return false;
    put(dw_1, row, "item_41_1", rt::Value(chosen ? chosen->code : ""));
    put(dw_1, row, "dfjhxs", rt::Value(chosen ? chosen->name : ""));
    return chosen.has_value();
}

void w_single_input::focus_changed(long row) {
    if (dw_1.get_column_name() == "rechoice" && !dfjh.empty())
        if (choose_plan_class(row, false)) dw_1.set_column("item_127");
    const std::string column = dw_1.get_column_name();
    for (const auto& [box, name] : source_names)
        if (column == box) {
            put(dw_1, row, "dfjhbs", rt::Value(std::string(name)));
            return;
        }
}

int w_single_input::funding_totals(long row) {
    dw_1.accept_text();
    rt::Decimal total;
    rt::Decimal local;
    for (std::size_t i = 0; i < funding_amounts.size(); ++i) {
        const rt::Value amount = dw_1.get_item_number(row, funding_amounts[i]);
        // Not entered: counts as 0 and stays empty.
        if (amount.is_null()) continue;
        const rt::Decimal whole = amount.as_decimal().round(0);
        put(dw_1, row, funding_amounts[i], rt::Value(whole));
        total += whole;
        if (i >= first_local && i <= last_local) local += whole;
    }
    put(dw_1, row, "item_149", rt::Value(total));
    put(dw_1, row, "item_142", rt::Value(local));
    return 2;
}

}  // namespace vemo9_vuzo
