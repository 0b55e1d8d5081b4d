// The first-row rule of the value lists and the numbers that Describe answers.
#include "vemo9_vuzo/query/value_lists.h"

#include <charconv>

#include "runtime/base/strings.h"

namespace vemo9_vuzo {

void drop_blank_first_value(rt::dw::DataWindow& list) {
    if (list.row_count() < 1 || list.column_count() < 2) return;
    rt::Value second = list.get_item(1, 2);
    if (!second.is_null() && rt::trim(second.to_text()).empty()) list.delete_row(1);
}

int described_number(const std::string& text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

}  // namespace vemo9_vuzo
