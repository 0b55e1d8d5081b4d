#include "vemo9_vuzo/printing/djb_word_rows.h"

#include <algorithm>
#include <string>

#include "runtime/base/strings.h"

namespace vemo9_vuzo {
namespace {

// Codes written as their names in a code list; the technical titles by the title rule.
struct CodeColumn {
    const char* page;
    const char* column;
    const char* list;
};
constexpr CodeColumn code_columns[] = {
    {"d_djbnew_pr6", "item_181", "item_181"}, {"d_djbnew_pr6", "item_184", "item_184"},
    {"d_djbnew_pr6", "item_188", "item_188"}, {"d_djbnew_pr7", "item_193", "item_181"},
    {"d_djbnew_pr6", "item_183", nullptr},    {"d_djbnew_pr7", "item_198", nullptr},
};

// A title stored as "a", "b" or "c" stands for the code "1a", "1b" or "1c".
std::string title_code(const rt::Value& value) {
    std::string code = rt::trim(value.to_text());
    if (code == "a" || code == "b" || code == "c") return "1" + code;
    return code;
}

std::string row_text(const DjbWordExport& ex, const DjbWordList& list, std::string_view column,
                     const rt::Value& value) {
    if (value.is_null()) return "";
    for (const CodeColumn& c : code_columns)
        if (list.page == std::string_view(c.page) && column == c.column) {
            if (!c.list) return rt::trim(ex.findxxmc("item_183", rt::Value(title_code(value))));
            return rt::trim(ex.findxxmc(c.list, value));
        }
    return value.text();
}

}  // namespace

void djb_word_rows(DjbWordExport& ex, const DjbWordList& list, const rt::dw::DataWindow& dw,
                   std::string_view column) {
    auto written = std::find_if(list.columns.begin(), list.columns.end(),
                                [&](const auto& c) { return c.first == column; });
    if (written == list.columns.end()) return;
    const long rows = dw.row_count();
    bool any = false;
    for (long r = 1; r <= rows && !any; ++r) {
        rt::Value v = dw.get_item_string(r, column);
        any = !v.is_null() && !v.text().empty();
    }
    if (!any) return;
    const std::string& prefix = written->second;
    int last = ex.target().capacity(prefix);
    if (list.last_number > 0) last = std::min(last, list.last_number);
    // A template without the family's first row still gets the first write, which names the
    // missing bookmark.
    const long room = std::max(1, last - list.first_number + 1);
    for (long r = 1; r <= std::min(rows, room); ++r)
        ex.write(prefix + std::to_string(list.first_number + r - 1),
                 row_text(ex, list, column, dw.get_item_string(r, column)));
    if (rows > room) ex.cut(list.title, rows, room);
}

}  // namespace vemo9_vuzo
