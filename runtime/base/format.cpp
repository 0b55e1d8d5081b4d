/*
 * Turns a display mask into a DisplayFormat and renders values with it. parse() tries the text as
 * a number mask, then as a date mask, and falls back to the default format; a mask it can't use
 * raises no error. render() picks its path by the mask's kind and the value's type, and a value
 * that doesn't suit the mask comes out as its plain text.
 */
#include "runtime/base/format.h"

#include <cstdint>

#include "runtime/base/convert.h"

namespace rt {
namespace {

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_body_char(char c) {
    return c == '0' || c == '#' || c == ',' || c == '.';
}

// Literal text around a number body: no letters, digits or unsupported mask characters.
bool is_number_literal(std::string_view s) {
    // Refusing these characters sends a mask such as "0%" or "0-0" past the number branch; having
    // no date letters, it ends as the default format.
    for (char c : s) {
        if (is_ascii_letter(c) || (c >= '0' && c <= '9') || is_body_char(c)) return false;
        if (c == '%' || c == ';' || c == '"' || c == '\\' || c == '[' || c == ']') return false;
    }
    return true;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string padded(long n, std::size_t width) {
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

}  // namespace

DisplayFormat DisplayFormat::parse(std::string_view format) {
    DisplayFormat f;

    // A number mask: prefix, one body of 0 # , ., suffix.
    std::size_t begin = 0;
    while (begin < format.size() && !is_body_char(format[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < format.size() && is_body_char(format[end]))
        ++end;
    std::string_view body = format.substr(begin, end - begin);
    // A body needs a digit place: in "yyyy.mm.dd" the first body is a lone '.', so the mask goes
    // on to the date branch.
    if (body.find_first_of("0#") != std::string_view::npos &&
        is_number_literal(format.substr(0, begin)) && is_number_literal(format.substr(end))) {
        std::size_t point = body.find('.');
        std::string_view whole = body.substr(0, point);
        std::string_view frac =
            point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
        bool valid = frac.find_first_of(",.") == std::string_view::npos &&
                     (point == std::string_view::npos || !frac.empty()) &&
                     frac.size() <= static_cast<std::size_t>(Decimal::max_scale);
        if (valid) {
            f.kind_ = Kind::Number;
            f.prefix_ = format.substr(0, begin);
            f.suffix_ = format.substr(end);
            for (char c : whole)
                f.whole_zeros_ += c == '0';
            f.grouped_ = whole.find(',') != std::string_view::npos;
            f.decimals_ = static_cast<int>(frac.size());
            // Decimals are required up to the last '0' after the point: "#,##0.00" has 2 decimals,
            // both required, while "0.0#" has 2 with only the first required.
            std::size_t last_zero = frac.rfind('0');
            f.required_decimals_ =
                last_zero == std::string_view::npos ? 0 : static_cast<int>(last_zero) + 1;
            return f;
        }
    }

    // A date mask: runs of y, m, d letters and literal text without letters.
    std::vector<DatePart> parts;
    bool has_token = false;
    for (std::size_t i = 0; i < format.size();) {
        char c = lower(format[i]);
        if (!is_ascii_letter(c)) {
            if (parts.empty() || parts.back().part != Part::Literal)
                parts.push_back({Part::Literal, {}});
            // Bytes that aren't ASCII letters are kept as they are, so UTF-8 text between the
            // tokens passes through whole.
            parts.back().literal += format[i++];
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && lower(format[i + run]) == c)
            ++run;
        Part p;
        if (c == 'y' && run == 4) {
            p = Part::Year4;
        } else if (c == 'y' && run == 2) {
            p = Part::Year2;
        } else if (c == 'm' && run <= 2) {
            p = run == 2 ? Part::Month2 : Part::Month;
        } else if (c == 'd' && run <= 2) {
            p = run == 2 ? Part::Day2 : Part::Day;
        } else {
            // One unknown letter or run length, such as "hh" or "yyy", gives up the whole mask,
            // not just that run.
            return DisplayFormat();
        }
        parts.push_back({p, {}});
        has_token = true;
        i += run;
    }
    if (!has_token) return DisplayFormat();
    f.kind_ = Kind::Date;
    f.parts_ = std::move(parts);
    return f;
}

std::string DisplayFormat::render(const Value& v) const {
    if (v.is_null()) return {};
    switch (kind_) {
        case Kind::Default:
            break;
        case Kind::Number:
            if (v.is_number()) return render_number(v);
            if (v.type() == Type::Text && isnumber(v.text())) {
                // A numeric text with more digits than a Decimal holds gives nullopt here and is
                // shown unchanged by the mask.
                if (auto d = number(v.text())) return render_number(Value(*d));
            }
            break;
        case Kind::Date:
            if (v.type() == Type::Date || v.type() == Type::DateTime) return render_date(v.date());
            if (v.type() == Type::Text) {
                if (auto dt = DateTime::parse(v.text())) return render_date(dt->date);
            }
            break;
    }
    return v.to_text();
}

std::string DisplayFormat::render_number(const Value& v) const {
    bool negative = false;
    std::string whole, frac;
    // A Long is printed from its own digits, since it may have more than a Decimal's 18. Negating
    // it as unsigned also covers the smallest int64, whose magnitude an int64 can't hold.
    if (v.type() == Type::Long) {
        std::int64_t n = v.as_long();
        negative = n < 0;
        auto magnitude = static_cast<std::uint64_t>(n);
        if (negative) magnitude = 0 - magnitude;
        whole = std::to_string(magnitude);
    } else {
        Decimal d = v.as_decimal();
        // Rounds half away from zero: under "0.00" 2.345 becomes 2.35, and -0.004 becomes 0.00
        // without a minus.
        if (d.scale() > decimals_) d = d.round(decimals_);
        std::string s = d.to_string();
        negative = s.front() == '-';
        if (negative) s.erase(0, 1);
        std::size_t point = s.find('.');
        whole = s.substr(0, point);
        if (point != std::string::npos) frac = s.substr(point + 1);
    }

    if (frac.size() < static_cast<std::size_t>(decimals_))
        frac.append(decimals_ - frac.size(), '0');
    // Optional decimals go only while they are trailing zeros: under "0.0#" the decimals of 1.5
    // are padded to "50" and trimmed to "5", and 1 shows as "1.0".
    while (frac.size() > static_cast<std::size_t>(required_decimals_) && frac.back() == '0')
        frac.pop_back();
    // The mask alone decides on leading zeros, so those from to_string() go first: 0.5 shows as
    // ".50" under "#.00" and as "0.50" under "0.00".
    std::size_t first = whole.find_first_not_of('0');
    whole.erase(0, first == std::string::npos ? whole.size() : first);
    if (whole.empty() && frac.find_first_not_of('0') == std::string::npos) negative = false;
    if (whole.size() < static_cast<std::size_t>(whole_zeros_))
        whole.insert(0, whole_zeros_ - whole.size(), '0');
    if (grouped_) {
        // Working from the right keeps the remaining positions valid: "1234567" becomes
        // "1234,567", then "1,234,567". Padding zeros are already in place and are grouped too, so
        // 7 under "0,000" gives "0,007".
        for (std::size_t i = whole.size(); i > 3; i -= 3)
            whole.insert(i - 3, 1, ',');
    }

    std::string out = prefix_;
    // The minus follows the prefix: -5 under "$0" is "$-5".
    if (negative) out += '-';
    out += whole;
    if (!frac.empty()) out += '.' + frac;
    return out + suffix_;
}

std::string DisplayFormat::render_date(const Date& d) const {
    std::string out;
    for (const auto& p : parts_) {
        switch (p.part) {
            case Part::Literal:
                out += p.literal;
                break;
            case Part::Year4:
                out += padded(d.year, 4);
                break;
            case Part::Year2:
                out += padded(d.year % 100, 2);
                break;
            case Part::Month2:
                out += padded(d.month, 2);
                break;
            case Part::Month:
                out += std::to_string(d.month);
                break;
            case Part::Day2:
                out += padded(d.day, 2);
                break;
            case Part::Day:
                out += std::to_string(d.day);
                break;
        }
    }
    return out;
}

std::string string(const Value& v) {
    return v.to_text();
}

// Parses the mask on each call; a caller with many values can keep one parse() result and call
// render() on it.
std::string string(const Value& v, std::string_view format) {
    return DisplayFormat::parse(format).render(v);
}

}  // namespace rt
