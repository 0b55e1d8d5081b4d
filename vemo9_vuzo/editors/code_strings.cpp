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

std::vector<std::string> unpack_codes(const rt::Value& codes, std::size_t slots) {
    std::vector<std::string> run(slots);
    if (codes.is_null()) return run;
    std::string_view rest = codes.text();
    for (std::string& slot : run) {
        std::size_t end = rest.find(';');
        if (end == std::string_view::npos || end == 0) break;
        slot = rest.substr(0, end);
        rest.remove_prefix(end + 1);
    }
    return run;
}

std::string pack_codes(std::span<const rt::Value> slots) {
    std::string codes;
    for (const rt::Value& slot : slots)
        if (!slot.is_null() && !slot.text().empty()) codes += slot.text() + ";";
    return codes;
}

}  // namespace vemo9_vuzo
