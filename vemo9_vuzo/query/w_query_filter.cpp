// The filter band "组合查询": adding a condition, the connectives and brackets, "剪切",
// "清除" and "查询". The expression box is the expression's only store; only the result grid
// reads it, when "查询" hands it over as the filter.
#include <string>
#include <string_view>

#include "runtime/base/convert.h"
#include "runtime/base/datetime.h"
#include "runtime/base/format.h"
#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/dw/expr/quote.h"
#include "vemo9_vuzo/query/w_query.h"

namespace vemo9_vuzo {
namespace {

constexpr const char* refused = "错误";

enum class TypeClass { Text, Numeric, Date, Research, Other };

TypeClass type_class(const std::string& name, const std::string& type) {
    auto begins = [&](std::string_view p) { return type.starts_with(p); };
    if (begins("char")) return TypeClass::Text;
    if (begins("numb") || begins("inte") || begins("deci") || begins("long"))
        return TypeClass::Numeric;
    if (type == "date") return TypeClass::Date;
    if (name == "brq" || name == "erq") return TypeClass::Research;
    return TypeClass::Other;
}

bool enclosed(const std::string& v) {
    return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

// The column name: what follows the first "/" of a column-list entry.
std::string column_name(const std::string& entry) {
    auto slash = entry.find('/');
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

}  // namespace

void w_query::bind_filter() {
    cb_addbds.clicked = [this] { add_condition(); };
    struct Insert {
        rt::ui::CommandButton& button;
        const char* text;
    };
    for (const Insert& i : {Insert{cb_zkh, "("}, Insert{cb_ykh, ")"}, Insert{cb_and, " And "},
                            Insert{cb_or, " Or "}, Insert{cb_not, " Not "}, Insert{cb_1, " "}})
        i.button.clicked = [this, text = i.text] { insert_into_expression(text); };
    cb_clsbds.clicked = [this] {
        mle_1.text("");
        cb_query.enabled(false);
    };
    cb_query.clicked = [this] { apply_filter(); };
    ddlb_colname.selectionchanged = [this](int) { column_chosen(); };
}

void w_query::insert_into_expression(std::string_view text) {
    mle_1.replace_text(text);
    mle_1.select_text(rt::gbk::length(mle_1.text()), 0);
}

void w_query::add_condition() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    std::string name = column_name(ddlb_colname.text());
    TypeClass cls = type_class(name, dw_1.describe(name + ".ColType"));
    auto refuse = [this](const std::string& message) {
        session().message_box(refused, message);
        ddlb_data.set_focus();
    };
    std::string value = rt::trim(ddlb_data.text());
    if (value.empty()) return refuse("没输入值！");
    if (auto run = value.find("    "); run != std::string::npos) value.resize(run);
    const std::string op = ddlb_op.text();
    switch (cls) {
        case TypeClass::Text:
            // A value the user quoted stays as typed; any other becomes one literal.
            if (!enclosed(value)) value = rt::dw::quote_double(value);
            break;
        case TypeClass::Numeric:
            if (op == "包含") return refuse("数值型字段, 操作符不可以是包含！");
            if (value.find('"') != std::string::npos) return refuse("数值型字段, 不允许出现引号！");
            if (!rt::isnumber(value)) return refuse("数值型字段, 请输入一个数值！");
            break;
        case TypeClass::Date:
            if (!rt::isdate(value)) return refuse("日期型字段, 请输入一个有效的日期！");
            break;
        case TypeClass::Research: {
            auto month = rt::Date::parse(value + ".01");
            if (!month) return refuse("输入的数据" + value + "不是一个有效的日期年月！");
            value = "\"" + rt::string(rt::Value(*month), "yyyy.mm.dd").substr(0, 7) + "\"";
            // The end year-month follows "yyyy.mm", three blanks and "至": twelve GBK bytes.
            name = name == "brq" ? "Mid(item_8,1,7)" : "Mid(item_8,13,7)";
            break;
        }
        case TypeClass::Other:
            break;
    }
    std::string condition;
    if (op == "包含")
        condition = "POS(" + name + "," + value + ")>0";
    else if (cls == TypeClass::Date)
        condition = name + op + "date(\"" + value + "\")";
    else
        condition = name + op + value;
    ddlb_data.text("");
    mle_1.replace_text(condition);
    mle_1.set_focus();
    cb_query.enabled(true);
}

void w_query::apply_filter() {
    const std::string expression = mle_1.text();
    // A blank text is refused before the grid sees it: it would remove the filter.
    if (rt::trim(expression).empty() || dw_1.set_filter(expression) == -1) {
        session().message_box("提示", "检索表达式错误！不能查询！");
        return;
    }
    dw_1.filter();
    rec_count = dw_1.row_count();
    for (long row = 1; row <= rec_count; ++row)
        dw_1.set_item(row, "item_sjdr", rt::Value("1"));
    user_locrec.post();
}

}  // namespace vemo9_vuzo
