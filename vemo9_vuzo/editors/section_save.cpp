#include "vemo9_vuzo/editors/section_save.h"

#include "runtime/base/script_error.h"
#include "runtime/base/strings.h"

namespace vemo9_vuzo {

void focus_column(rt::dw::DataWindowControl& dw, std::string_view column) {
    dw.set_focus();
    if (!column.empty()) dw.set_column(std::string(column));
}

bool refuse_save(rt::ui::Session& session, rt::dw::DataWindowControl& dw, std::string title,
                 std::string text, std::string_view column, rt::ui::Icon icon) {
    session.message_box(std::move(title), std::move(text), icon);
    focus_column(dw, column);
    return false;
}

std::string without_section(const std::string& list, const std::string& caption) {
    const std::string key = caption + ",";
    const std::int64_t n = rt::len(key);
    const std::int64_t p = rt::pos(list, key);
    if (p == 0) return list;
    if (p == 1) return rt::mid(list, n + 1);
    return rt::left(list, p - 1) + rt::mid(list, p + n);
}

void remove_saved_section(rt::ui::Session& session, const std::string& caption) {
    rt::ui::Window* records = session.window("w_vuzo");
    if (!records) return;
    rt::Value list;
    try {
        list = records->var("modified_table");
    } catch (const rt::ScriptError&) {
        return;  // a record window that keeps no list of sections
    }
    if (list.is_null()) return;
    records->set_var("modified_table", rt::Value(without_section(list.text(), caption)));
}

}  // namespace vemo9_vuzo
