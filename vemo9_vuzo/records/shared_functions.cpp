#include "vemo9_vuzo/records/shared_functions.h"

#include <string>

#include "runtime/base/convert.h"
#include "runtime/ui/function_registry.h"

namespace vemo9_vuzo {

rt::Value date_s(const rt::Value& vdate) {
    if (vdate.is_null()) return rt::Value::null(rt::Type::Text);
    std::string text = vdate.to_text();
    std::int64_t number = rt::to_long(text);
    if (number < 10) return "0" + std::to_string(number);
    return text;
}
RT_FUNCTION(date_s);

int f_return_selected(rt::dw::DataWindow& adw_control, std::vector<long>& al_row) {
    int count = 0;
    for (long row = adw_control.get_selected_row(0); row >= 1;
         row = adw_control.get_selected_row(row)) {
        if (al_row.size() <= static_cast<std::size_t>(count)) al_row.resize(count + 1);
        al_row[static_cast<std::size_t>(count++)] = row;
    }
    return count;
}
RT_FUNCTION(f_return_selected);

std::int64_t f_rnullwith0(const rt::Value& pvalue) {
    if (pvalue.is_null()) return 0;
    return pvalue.as_decimal().to_long_truncated();
}
RT_FUNCTION(f_rnullwith0);

}  // namespace vemo9_vuzo
