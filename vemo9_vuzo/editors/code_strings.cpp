#include "vemo9_vuzo/editors/code_strings.h"

namespace vemo9_vuzo {

bool holds_code(const rt::Value& codes, std::string_view code) {
    if (codes.is_null() || code.empty()) return false;
    return codes.to_text().find(std::string(code) + ";") != std::string::npos;
}

void tick_stored_codes(rt::dw::DataWindow& dw, long row, const rt::Value& codes,
                       std::span<const CodeBox> boxes) {
    for (const CodeBox& box : boxes)
        if (holds_code(codes, box.code)) dw.set_item(row, box.column, rt::Value("1"));
}

std::string ticked_codes(const rt::dw::DataWindow& dw, long row, std::span<const CodeBox> boxes) {
    std::string codes;
    for (const CodeBox& box : boxes) {
        if (box.code.empty()) continue;
        rt::Value v = dw.get_item_string(row, box.column);
        if (!v.is_null() && v.text() == "1") codes += std::string(box.code) + ";";
    }
    return codes;
}

}  // namespace vemo9_vuzo
