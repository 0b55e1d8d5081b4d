/*
 * Reads a Parm as text or as a number, treating null as an empty value.
 */
#include "runtime/ui/parm.h"

namespace rt::ui {

const std::string& Parm::text() const {
    // Static, so the reference returned for null outlives the call.
    static const std::string empty;
    if (is_null()) return empty;
    if (const auto* s = std::get_if<std::string>(&data_)) return *s;
    throw ScriptError("参数不是文本");
}

std::string Parm::text_or(std::string_view if_null) const {
    return is_null() ? std::string(if_null) : text();
}

Decimal Parm::number() const {
    if (is_null()) return Decimal();
    if (const auto* d = std::get_if<Decimal>(&data_)) return *d;
    throw ScriptError("参数不是数值");
}

}  // namespace rt::ui
