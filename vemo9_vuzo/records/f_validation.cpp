#include "vemo9_vuzo/records/f_validation.h"

#include <vector>

#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* title = "系统提示";

struct Required {
    std::string column;  // fddm
    std::string name;    // fdmc, as the message names it
};

// The list of a form in checking order; nullopt when it cannot be read (reported).
std::optional<std::vector<Required>> required_columns(rt::ui::Session& session,
                                                      std::string_view form) {
    auto& sqlca = session.app<vemo9::Application>().sqlca;
    auto cursor = sqlca.declare("select fddm, fdmc from cgbtb where dwname = ? order by xh",
                                {std::string(form)});
    std::vector<Required> list;
    int rc = cursor.open();
    std::vector<rt::Value> row;
    while (rc == 0 && (rc = cursor.fetch(row)) == 0)
        list.push_back({rt::trim(row[0].to_text()), rt::trim(row[1].to_text())});
    cursor.close();
    if (rc == 100) return list;
    session.message_box(title, "无法读取必填项表 cgbtb，未能检查必填项：" + sqlca.sqlerrtext(),
                        rt::ui::Icon::Exclamation);
    return std::nullopt;
}

bool holds(const rt::dw::DataWindow& dw, const std::string& column) {
    return dw.column_index(column) >= 0 || dw.compute_index(column) >= 0;
}

// Null, or a text of blanks only.
bool missing(const rt::Value& v) {
    return v.is_null() || (v.type() == rt::Type::Text && rt::trim(v.text()).empty());
}

}  // namespace

std::string f_validation(rt::ui::Session& session, rt::dw::DataWindow& dw1, std::string_view ldwn,
                         long lrow) {
    if (lrow == 0 || dw1.row_count() < 1) return "null";
    if (dw1.accept_text() < 0) return "";
    auto list = required_columns(session, ldwn);
    if (!list) return "";
    for (const auto& required : *list) {
        if (!holds(dw1, required.column)) {
            session.message_box(title,
                                "必填项表中表单 " + std::string(ldwn) + " 的字段 " +
                                    required.column + " 不在表单中，检查时已跳过。",
                                rt::ui::Icon::Exclamation);
            continue;
        }
        if (missing(dw1.get_item(lrow, required.column))) {
            session.message_box(title, required.name + "为必填项，不得为空！");
            return required.column;
        }
    }
    return "null";
}
RT_FUNCTION(f_validation);

}  // namespace vemo9_vuzo
