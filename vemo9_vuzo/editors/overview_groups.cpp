#include "vemo9_vuzo/editors/overview_groups.h"

#include <string>

namespace vemo9_vuzo {

void keep_single_choice(rt::dw::DataWindow& dw, long row, std::span<const CodeBox> group) {
    const std::string column = dw.get_column_name();
    const CodeBox* edited = nullptr;
    for (const CodeBox& box : group)
        if (box.column == column) edited = &box;
    if (!edited || dw.get_text() != "1") return;
    for (const CodeBox& box : group)
        if (&box != edited) dw.set_item(row, box.column, rt::Value("0"));
}

}  // namespace vemo9_vuzo
