#include "vemo9_vuzo/editors/section_save.h"

#include "runtime/base/strings.h"

namespace vemo9_vuzo {

bool is_text(const rt::Value& v, std::string_view text) {
    return !v.is_null() && v.text() == text;
}

bool is_empty(const rt::Value& v) {
    return v.is_null() || rt::trim(v.text()).empty();
}

bool ticked(const rt::dw::DataWindow& form, long row, std::string_view box) {
    return is_text(form.get_item_string(row, box), "1");
}

void focus_column(rt::dw::DataWindowControl& form, std::string_view column) {
    form.set_focus();
    if (!column.empty()) form.set_column(std::string(column));
}

void refuse_save(rt::ui::Session& session, rt::dw::DataWindowControl& form,
                 const SaveRefusal& refusal) {
    session.message_box(refusal.title, refusal.text, refusal.icon);
    if (refusal.moves_focus) focus_column(form, refusal.column);
}

std::string without_caption(std::string_view list, std::string_view caption) {
    const std::string key = std::string(caption) + ",";
    const std::int64_t p = rt::pos(list, key);
    if (p == 0) return std::string(list);
    const std::int64_t n = rt::len(key);
    if (p == 1) return rt::mid(list, n + 1);
    return rt::left(list, p - 1) + rt::mid(list, p + n);
}

void remove_saved_caption(rt::ui::Window* record_window, std::string_view caption) {
    constexpr const char* list_name = "modified_table";
    if (!record_window || !record_window->has_var(list_name)) return;
    rt::Value list = record_window->var(list_name);
    if (list.is_null()) return;
    record_window->set_var(list_name, rt::Value(without_caption(list.to_text(), caption)));
}

}  // namespace vemo9_vuzo
