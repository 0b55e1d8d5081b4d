/*
 * Turns the type text of a column into a ColumnType and fits values to that type. Everything
 * starts from parse, whose kind, width, precision and scale then steer the other functions. Values
 * come in by three routes: conform checks a value about to be stored and words the refusal,
 * parse_typed reads typed or imported text, and from_database adapts what a query returned,
 * handing text for non-text columns to parse_typed. The functions keep no state between calls, and
 * a null comes out as a null of the column's own value type.
 */
#include "runtime/dw/column_type.h"

#include "runtime/base/convert.h"
#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/db/column_type.h"

namespace rt::dw {
namespace {

// Multiplies in 64-bit integers, so n must be small enough for the result to fit. Zero or a
// negative n gives 1.
std::int64_t power10(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

}  // namespace

// Tries the three DataWindow names first, trimmed and in lower case, and leaves all other text to
// the database layer's parser, whose kinds are then mapped to the kinds here. A result of nullopt
// means that the text names no type a column can have.
std::optional<ColumnType> ColumnType::parse(std::string_view text) {
    // The table types as the database layer reads them, and the DataWindow's own: "long" for
    // integers, "number" for computed numbers, "time".
    std::string s = rt::lower(rt::trim(text));
    // Fields that do not apply to a kind stay 0. The defaulted operator== compares all four
    // fields, so a stray width on a long would make two equal types differ.
    ColumnType t;
    if (s == "long") return ColumnType{Kind::Long};
    if (s == "number") return ColumnType{Kind::Number};
    if (s == "time") return ColumnType{Kind::Time};
    db::ColumnType d = db::ColumnType::parse(text);
    switch (d.kind) {
        case db::Kind::Char:
            // The upper bound is the same 32766 that describe answers for long text, so a wider
            // char is refused here and not turned into LongText.
            if (d.width < 1 || d.width > 32766) return std::nullopt;
            t.kind = Kind::Char;
            t.width = d.width;
            return t;
        case db::Kind::LongVarchar:
            return ColumnType{Kind::LongText};
        case db::Kind::Numeric:
            // conform computes 10 to the power of this precision in 64 bits, so the bound here
            // also limits what power10 is asked for.
            if (d.precision < 1 || d.precision > Decimal::max_digits) return std::nullopt;
            t.kind = Kind::Decimal;
            t.precision = d.precision;
            t.scale = d.scale;
            return t;
        case db::Kind::Integer:
            return ColumnType{Kind::Long};
        case db::Kind::Date:
            return ColumnType{Kind::Date};
        case db::Kind::DateTime:
            return ColumnType{Kind::DateTime};
        case db::Kind::Other:
            return std::nullopt;
    }
    return std::nullopt;
}

// Gives only the scale of a decimal, so numeric(9,2) comes back as "decimal(2)". The text does not
// carry the precision and cannot serve to rebuild the type.
std::string ColumnType::describe() const {
    switch (kind) {
        case Kind::Char:
            return "char(" + std::to_string(width) + ")";
        case Kind::LongText:
            return "char(32766)";
        case Kind::Long:
            return "long";
        case Kind::Decimal:
            return "decimal(" + std::to_string(scale) + ")";
        case Kind::Number:
            return "number";
        case Kind::Date:
            return "date";
        case Kind::DateTime:
            return "datetime";
        case Kind::Time:
            return "time";
    }
    return "!";
}

rt::Type ColumnType::value_type() const {
    switch (kind) {
        case Kind::Char:
        case Kind::LongText:
            return Type::Text;
        case Kind::Long:
            return Type::Long;
        case Kind::Decimal:
        case Kind::Number:
            return Type::Decimal;
        case Kind::Date:
            return Type::Date;
        case Kind::DateTime:
            return Type::DateTime;
        case Kind::Time:
            return Type::Time;
    }
    return Type::Null;
}

// Returns the reason for a refusal, or nullopt on success. conformed is assigned just before a
// successful return, so after a refusal it still holds what the caller had in it.
std::optional<std::string> conform(const ColumnType& t, const Value& v, Value& conformed) {
    if (v.is_null()) {
        conformed = Value::null(t.value_type());
        return std::nullopt;
    }
    switch (t.kind) {
        case ColumnType::Kind::Char:
        case ColumnType::Kind::LongText: {
            if (v.type() != Type::Text) return "不是文本";
            // Comes before the width test because that test counts GBK bytes, which presumes that
            // the text has a GBK form.
            if (auto refused = gbk::refusal(v.text())) return *refused;
            // Only char(n) has a width to keep. In a char(3), two Chinese characters need 4 bytes
            // and are refused, while one and a Latin letter need 3 and fit.
            if (t.kind == ColumnType::Kind::Char &&
                gbk::length(v.text()) > static_cast<std::size_t>(t.width))
                return "超过 " + std::to_string(t.width) + " 个字节（一个汉字占两个字节）";
            conformed = v;
            return std::nullopt;
        }
        case ColumnType::Kind::Long:
            if (!v.is_number()) return "不是数字";
            // A fraction is refused, not cut off: 12.5 does not become 12.
            if (v.type() == Type::Decimal && !v.as_decimal().is_whole()) return "不是整数";
            conformed = Value(v.as_long());
            return std::nullopt;
        case ColumnType::Kind::Decimal: {
            if (!v.is_number()) return "不是数字";
            // Rounds before the range test, since rounding can add a digit. For numeric(9,2) the
            // limit is 1000000000: 1234567.891 becomes 1234567.89 with coefficient 123456789 and
            // fits, while 9999999.996 becomes 10000000.00 with coefficient 1000000000 and is
            // refused, the message naming 9 - 2 = 7 integer digits.
            Decimal d = v.as_decimal().round(t.scale);
            std::int64_t limit = power10(t.precision);
            if (d.coefficient() >= limit || d.coefficient() <= -limit)
                return "超出 " + std::to_string(t.precision - t.scale) + " 位整数";
            conformed = Value(d);
            return std::nullopt;
        }
        case ColumnType::Kind::Number:
            if (!v.is_number()) return "不是数字";
            conformed = Value(v.as_decimal());
            return std::nullopt;
        case ColumnType::Kind::Date:
            // A DateTime is taken too, and its time of day is dropped.
            if (v.type() != Type::Date && v.type() != Type::DateTime) return "不是日期";
            conformed = Value(v.date());
            return std::nullopt;
        case ColumnType::Kind::DateTime:
            if (v.type() != Type::Date && v.type() != Type::DateTime) return "不是日期";
            conformed = Value(v.datetime());
            return std::nullopt;
        case ColumnType::Kind::Time:
            if (v.type() != Type::Time && v.type() != Type::DateTime) return "不是时间";
            conformed = Value(v.time());
            return std::nullopt;
    }
    return "类型不明";
}

// Keeps two empty answers apart: nullopt means the text is not a value of the type, while an
// optional holding a null Value means the text was blank.
std::optional<Value> parse_typed(const ColumnType& t, std::string_view text) {
    // Text columns leave before the trim and the blank test, so their spaces are kept.
    if (t.is_text()) return Value(text);
    std::string trimmed = rt::trim(text);
    if (trimmed.empty()) return Value::null(t.value_type());
    switch (t.kind) {
        case ColumnType::Kind::Long: {
            auto d = rt::number(trimmed);
            // Only whole numbers get past this test, so the truncation below loses nothing.
            if (!d || !d->is_whole()) return std::nullopt;
            return Value(d->to_long_truncated());
        }
        case ColumnType::Kind::Decimal:
        case ColumnType::Kind::Number: {
            auto d = rt::number(trimmed);
            if (!d) return std::nullopt;
            return Value(*d);
        }
        case ColumnType::Kind::Date: {
            // Text with a time after the date is accepted as a second try, and only its date part
            // is kept.
            if (auto d = Date::parse(trimmed)) return Value(*d);
            if (auto dt = DateTime::parse(trimmed)) return Value(dt->date);
            return std::nullopt;
        }
        case ColumnType::Kind::DateTime: {
            auto dt = DateTime::parse(trimmed);
            if (!dt) return std::nullopt;
            return Value(*dt);
        }
        case ColumnType::Kind::Time: {
            auto tm = Time::parse(trimmed);
            if (!tm) return std::nullopt;
            return Value(*tm);
        }
        default:
            return std::nullopt;
    }
}

std::optional<Value> from_database(const ColumnType& t, const Value& v) {
    if (v.is_null()) return Value::null(t.value_type());
    if (t.is_text()) return v.type() == Type::Text ? v : Value(v.to_text());
    // Text is settled here for the remaining kinds, so the switch below sees only values that are
    // neither null nor text.
    if (v.type() == Type::Text) {
        auto parsed = parse_typed(t, v.text());
        if (!parsed) return std::nullopt;
        // parse_typed does not round, so a decimal gets its scale here: "12.346" at scale 2
        // becomes 12.35. The null from blank text has to leave first, as it holds no number to
        // round.
        if (t.kind != ColumnType::Kind::Decimal || parsed->is_null()) return parsed;
        return Value(parsed->as_decimal().round(t.scale));
    }
    switch (t.kind) {
        case ColumnType::Kind::Long:
            if (v.type() == Type::Long) return v;
            // A database may return an integer column as a decimal. A whole one is converted, one
            // with a fraction gives nullopt.
            if (v.type() == Type::Decimal && v.as_decimal().is_whole())
                return Value(v.as_decimal().to_long_truncated());
            if (v.type() == Type::Bool) return Value(std::int64_t{v.boolean() ? 1 : 0});
            return std::nullopt;
        case ColumnType::Kind::Decimal:
            if (!v.is_number()) return std::nullopt;
            return Value(v.as_decimal().round(t.scale));
        case ColumnType::Kind::Number:
            if (!v.is_number()) return std::nullopt;
            return Value(v.as_decimal());
        case ColumnType::Kind::Date:
            if (v.type() != Type::Date && v.type() != Type::DateTime) return std::nullopt;
            return Value(v.date());
        case ColumnType::Kind::DateTime:
            if (v.type() != Type::Date && v.type() != Type::DateTime) return std::nullopt;
            return Value(v.datetime());
        case ColumnType::Kind::Time:
            if (v.type() != Type::Time && v.type() != Type::DateTime) return std::nullopt;
            return Value(v.time());
        // Text kinds returned at the top, so they do not reach this switch.
        default:
            return std::nullopt;
    }
}

}  // namespace rt::dw
