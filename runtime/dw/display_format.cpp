/*
 * Turns a value into display text under a format string. Null and the default formats are settled
 * first, then numbers go through section choice, rounding, padding and grouping, while dates and
 * times are produced by one left-to-right scan of the format. Other values ignore the format.
 */
#include "runtime/dw/display_format.h"

#include <cstdlib>

namespace rt::dw {
namespace {

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Example: -1234.567 under "#,##0.00" is rounded to two places, split into "1234" and "57",
// grouped, and given its minus sign, which yields "-1,234.57".
std::string format_number(const Decimal& d, std::string_view format) {
    std::string_view section = format;
    bool negative_section = false;
    if (auto semi = format.find(';'); semi != std::string_view::npos) {
        if (d.is_negative()) {
            section = format.substr(semi + 1);
            negative_section = true;
        } else {
            section = format.substr(0, semi);
        }
    }
    auto point = section.find('.');
    std::string_view int_part = section.substr(0, point);
    std::string_view frac_part =
        point == std::string_view::npos ? std::string_view() : section.substr(point + 1);
    int frac_digits = 0, frac_required = 0;
    for (char c : frac_part) {
        if (c == '0' || c == '#') ++frac_digits;
        // The position of the last '0' sets the minimum, so "0.0#" allows two decimals and
        // requires one, while "0.#0" requires both.
        if (c == '0') frac_required = frac_digits;
    }
    bool grouping = int_part.find(',') != std::string_view::npos;
    int int_required = 0;
    for (char c : int_part)
        if (c == '0') ++int_required;

    Decimal r = d.round(frac_digits);
    // The sign is taken off here so that padding and grouping see digits only; it comes back when
    // the output is put together.
    std::string digits = (r.is_negative() ? -r : r).to_string();
    auto dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : digits.substr(dot + 1);
    while (static_cast<int>(frac.size()) > frac_required && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    // With no '0' before the point a lone zero vanishes: 0.25 under "#.00" gives ".25".
    if (whole == "0" && int_required == 0) whole.clear();
    while (static_cast<int>(whole.size()) < int_required)
        whole.insert(0, "0");
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1. Padding zeros are already in place and are grouped too.
    if (grouping)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(static_cast<std::size_t>(i), ",");

    // Literal characters before the first and after the last digit placeholder stay.
    auto first = section.find_first_of("0#");
    auto last = section.find_last_of("0#");
    std::string prefix(first == std::string_view::npos ? section : section.substr(0, first));
    std::string suffix(last == std::string_view::npos ? "" : section.substr(last + 1));
    std::string out = prefix;
    // The minus follows the prefix, so -5 under "$0" gives "$-5". A negative section brings its
    // own marking: "0;(0)" gives "(5)".
    if (r.is_negative() && !negative_section) out += "-";
    out += whole;
    if (!frac.empty()) out += "." + frac;
    return out + suffix;
}

// The half a value lacks is default-constructed, so its tokens are still replaced rather than
// copied.
std::string format_dated(const Value& v, std::string_view f) {
    bool has_date = v.type() == Type::Date || v.type() == Type::DateTime;
    bool has_time = v.type() == Type::Time || v.type() == Type::DateTime;
    Date d = has_date ? v.date() : Date{};
    Time t = has_time ? v.time() : Time{};
    std::string out;
    // No increment here: each branch advances by the length of what it consumed.
    for (std::size_t i = 0; i < f.size();) {
        auto starts = [&](std::string_view tok) { return f.substr(i, tok.size()) == tok; };
        // Longer tokens must be tested before their prefixes; with "m" first, March under "mm"
        // would print "33" instead of "03".
        if (starts("yyyy"))
            out += std::to_string(d.year), i += 4;
        else if (starts("yy"))
            out += two(d.year % 100), i += 2;
        else if (starts("mm"))
            out += two(d.month), i += 2;
        else if (starts("m"))
            out += std::to_string(d.month), i += 1;
        else if (starts("dd"))
            out += two(d.day), i += 2;
        else if (starts("d"))
            out += std::to_string(d.day), i += 1;
        else if (starts("hh"))
            out += two(t.hour), i += 2;
        else if (starts("nn"))
            out += two(t.minute), i += 2;
        else if (starts("ss"))
            out += two(t.second), i += 2;
        else
            out += f[i++];
    }
    return out;
}

}  // namespace

std::string format_value(const Value& v, std::string_view format) {
    if (v.is_null()) return "";
    if (format.empty() || format == "[general]" || format == "[General]") return v.to_text();
    if (v.is_number()) return format_number(v.as_decimal(), format);
    if (v.type() == Type::Date || v.type() == Type::DateTime || v.type() == Type::Time)
        return format_dated(v, format);
    return v.to_text();
}

}  // namespace rt::dw
