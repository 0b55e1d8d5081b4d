/*
 * Converts one field in each direction: render turns a Value into text and parse turns text into a
 * Value. Both send decimals through fitting, so a column's scale and precision bind writing and
 * reading alike. A refusal is thrown as a FieldError that holds the reason but no place.
 */
#include "runtime/dw/exchange/field.h"

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"

namespace rt::dw::exchange {
namespace {

// A field's text inside a message, cut to a readable length.
std::string shown(std::string_view utf8) {
    constexpr std::int64_t most = 40;
    if (lenw(utf8) <= most) return "“" + std::string(utf8) + "”";
    return "“" + leftw(utf8, most) + "…”";
}

[[noreturn]] void unsuitable(const Value& v, const Column& c) {
    throw FieldError(std::string(type_name(v.type())) + " 类型的值不能写入 " + describe(c) + " 列");
}

// Plain digits with an optional sign and blanks around.
std::optional<std::int64_t> parse_long(std::string_view s) {
    auto d = Decimal::parse(s);
    if (!d || d->scale() != 0) return std::nullopt;
    // Decimal::parse also takes "3." (scale 0): a long is digits only.
    if (s.find('.') != std::string_view::npos) return std::nullopt;
    // At scale 0 the coefficient is the number itself.
    return d->coefficient();
}

// The decimal at the column's scale; refused when that would change its value.
Decimal at_scale(const Decimal& d, const Column& c) {
    try {
        // Adding zeros keeps the value, so 1.5 at scale 2 simply becomes 1.50.
        if (d.scale() <= c.scale) return d.with_scale_at_least(c.scale);
        // Rounding is accepted only if nothing is lost: at scale 2, 12.500 equals its rounded
        // 12.50 and passes, while 12.505 differs and is refused below.
        Decimal r = d.round(c.scale);
        if (r == d) return r;
    } catch (const DecimalError&) {
        // A decimal that cannot be held at the new scale is reported as out of the column's range.
        throw FieldError(d.to_string() + " 超出 " + describe(c) + " 的范围");
    }
    throw FieldError(d.to_string() + " 的小数位多于列的 " + std::to_string(c.scale) + " 位");
}

// Compares the coefficient, so digits after the point count too: in decimal(9,2), 1234567.89 has
// coefficient 123456789, below the limit of 1000000000. A precision of 0 or less is not checked.
bool within_precision(const Decimal& d, const Column& c) {
    if (c.precision <= 0) return true;
    std::int64_t limit = 1;
    // The second condition stops before a multiplication could overflow, so the limit never
    // exceeds 10^18.
    for (int i = 0; i < c.precision && limit <= INT64_MAX / 10; ++i)
        limit *= 10;
    std::int64_t coef = d.coefficient();
    return coef > -limit && coef < limit;
}

// The decimal at the column's scale, refused when it does not fit the column.
Decimal fitting(const Decimal& d, const Column& c) {
    // Scale comes first because precision is judged on the padded digits. In decimal(4,2), 123.4
    // becomes 123.40 with coefficient 12340, which is over the limit of 10000.
    Decimal r = at_scale(d, c);
    if (!within_precision(r, c))
        throw FieldError(d.to_string() + " 超出 " + describe(c) + " 的范围");
    return r;
}

}  // namespace

std::string width_refusal(std::size_t gbk_bytes, const Column& c) {
    // An empty result means the text fits; columns of other kinds and those of width 0 take any
    // length.
    if (c.kind != Kind::Text || !c.width || gbk_bytes <= c.width) return {};
    return "文本长 " + std::to_string(gbk_bytes) + " 字节，超过列宽 " + std::to_string(c.width) +
           " 字节";
}

std::string render(const Value& v, const Column& c) {
    if (v.is_null()) return {};
    switch (c.kind) {
        case Kind::Text:
            if (v.type() != Type::Text) unsuitable(v, c);
            // Width is not checked on this path; width_refusal is the separate test for it.
            return v.text();
        case Kind::Long:
            if (v.type() == Type::Long) return std::to_string(v.as_long());
            // A whole decimal suits a long column, so 5.00 is written as 5.
            if (v.type() == Type::Decimal && v.as_decimal().is_whole())
                return std::to_string(v.as_decimal().to_long_truncated());
            // unsuitable never returns, so control cannot run on into the next case.
            unsuitable(v, c);
        case Kind::Decimal:
            if (!v.is_number()) unsuitable(v, c);
            return fitting(v.as_decimal(), c).to_string();
        case Kind::Date:
            if (v.type() == Type::Date) return v.date().to_iso();
            // A datetime goes into a date column only when its time equals the default Time, so
            // writing never drops a time of day.
            if (v.type() == Type::DateTime && v.datetime().time == Time{})
                return v.datetime().date.to_iso();
            unsuitable(v, c);
        case Kind::DateTime:
            if (v.type() != Type::Date && v.type() != Type::DateTime) unsuitable(v, c);
            return v.datetime().to_string();
    }
    unsuitable(v, c);
}

Value parse(std::string utf8, const Column& c) {
    switch (c.kind) {
        case Kind::Text:
            if (utf8.empty()) return Value::null(Type::Text);
            // The limit is in GBK bytes while the field is UTF-8, so its own size() would give the
            // wrong count.
            if (auto why = width_refusal(gbk::length(utf8), c); !why.empty()) throw FieldError(why);
            return Value(std::move(utf8));
        case Kind::Long: {
            if (utf8.empty()) return Value::null(Type::Long);
            auto n = parse_long(utf8);
            if (!n) throw FieldError(shown(utf8) + " 不是整数");
            return Value(*n);
        }
        case Kind::Decimal: {
            if (utf8.empty()) return Value::null(Type::Decimal);
            auto d = Decimal::parse(utf8);
            if (!d) throw FieldError(shown(utf8) + " 不是数字");
            return Value(fitting(*d, c));
        }
        case Kind::Date: {
            if (utf8.empty()) return Value::null(Type::Date);
            auto dt = DateTime::parse(utf8);
            if (!dt) throw FieldError(shown(utf8) + " 不是日期");
            // Unlike render, reading drops whatever time part the field has.
            return Value(dt->date);
        }
        case Kind::DateTime: {
            if (utf8.empty()) return Value::null(Type::DateTime);
            auto dt = DateTime::parse(utf8);
            if (!dt) throw FieldError(shown(utf8) + " 不是日期时间");
            return Value(*dt);
        }
    }
    throw FieldError("未知的列类型");
}

}  // namespace rt::dw::exchange
