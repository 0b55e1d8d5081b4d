#include "runtime/base/value.h"

#include <ostream>

#include "runtime/base/gbk.h"

namespace rt {
namespace {

[[noreturn]] void wrong_type(Type held, std::string_view wanted) {
    throw ValueError("值的类型为 " + std::string(type_name(held)) + "，不能作为 " +
                     std::string(wanted) + " 读取");
}

template <class T>
int three_way(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

std::string_view type_name(Type t) {
    switch (t) {
        case Type::Null:
            return "null";
        case Type::Text:
            return "text";
        case Type::Long:
            return "long";
        case Type::Decimal:
            return "decimal";
        case Type::Date:
            return "date";
        case Type::Time:
            return "time";
        case Type::DateTime:
            return "datetime";
        case Type::Bool:
            return "bool";
    }
    return "?";
}

Value Value::null(Type t) {
    Value v;
    switch (t) {
        case Type::Null:
            return v;
        case Type::Text:
            v.data_ = std::string();
            break;
        case Type::Long:
            v.data_ = std::int64_t{0};
            break;
        case Type::Decimal:
            v.data_ = Decimal();
            break;
        case Type::Date:
            v.data_ = Date{};
            break;
        case Type::Time:
            v.data_ = Time{};
            break;
        case Type::DateTime:
            v.data_ = DateTime{};
            break;
        case Type::Bool:
            v.data_ = false;
            break;
    }
    v.null_ = true;
    return v;
}

void Value::assign_text(std::string_view s) {
    null_ = false;
    if (auto* text = std::get_if<std::string>(&data_)) {
        text->assign(s);
        return;
    }
    data_ = std::string(s);
}

const std::string& Value::text() const {
    if (type() != Type::Text) wrong_type(type(), "text");
    return std::get<std::string>(data_);
}

std::int64_t Value::as_long() const {
    if (type() == Type::Long) return std::get<std::int64_t>(data_);
    if (type() == Type::Decimal) {
        const Decimal& d = std::get<Decimal>(data_);
        if (!d.is_whole()) throw ValueError("小数 " + d.to_string() + " 不能作为整数读取");
        return d.to_long_truncated();
    }
    wrong_type(type(), "long");
}

Decimal Value::as_decimal() const {
    if (type() == Type::Decimal) return std::get<Decimal>(data_);
    if (type() == Type::Long) return Decimal(std::get<std::int64_t>(data_));
    wrong_type(type(), "decimal");
}

Date Value::date() const {
    if (type() == Type::Date) return std::get<Date>(data_);
    if (type() == Type::DateTime) return std::get<DateTime>(data_).date;
    wrong_type(type(), "date");
}

Time Value::time() const {
    if (type() == Type::Time) return std::get<Time>(data_);
    if (type() == Type::DateTime) return std::get<DateTime>(data_).time;
    wrong_type(type(), "time");
}

DateTime Value::datetime() const {
    if (type() == Type::DateTime) return std::get<DateTime>(data_);
    if (type() == Type::Date) return DateTime{std::get<Date>(data_), Time{}};
    wrong_type(type(), "datetime");
}

bool Value::boolean() const {
    if (type() != Type::Bool) wrong_type(type(), "bool");
    return std::get<bool>(data_);
}

std::string Value::to_text() const {
    if (is_null()) return {};
    switch (type()) {
        case Type::Null:
            return {};
        case Type::Text:
            return std::get<std::string>(data_);
        case Type::Long:
            return std::to_string(std::get<std::int64_t>(data_));
        case Type::Decimal:
            return std::get<Decimal>(data_).to_string();
        case Type::Date:
            return std::get<Date>(data_).to_iso();
        case Type::Time:
            return std::get<Time>(data_).to_string();
        case Type::DateTime:
            return std::get<DateTime>(data_).to_string();
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
    }
    return {};
}

bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type() || a.is_null() != b.is_null()) return false;
    if (a.is_null()) return true;
    return a.data_ == b.data_;
}

std::optional<int> compare(const Value& a, const Value& b) {
    if (a.is_null() || b.is_null()) return std::nullopt;
    Type ta = a.type(), tb = b.type();
    if (ta == Type::Text && tb == Type::Text) {
        int c = gbk::compare(a.text(), b.text());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.is_number() && b.is_number()) {
        if (ta == Type::Long && tb == Type::Long) return three_way(a.as_long(), b.as_long());
        // A whole number of more than 18 digits lies beyond every Decimal.
        constexpr std::int64_t limit = 999'999'999'999'999'999;
        for (const Value* v : {&a, &b}) {
            if (v->type() != Type::Long) continue;
            std::int64_t n = v->as_long();
            if (n > limit || n < -limit) return v == &a ? (n > 0 ? 1 : -1) : (n > 0 ? -1 : 1);
        }
        return a.as_decimal().compare(b.as_decimal());
    }
    bool a_dated = ta == Type::Date || ta == Type::DateTime;
    bool b_dated = tb == Type::Date || tb == Type::DateTime;
    if (a_dated && b_dated) return three_way(a.datetime(), b.datetime());
    if (ta == Type::Time && tb == Type::Time) return three_way(a.time(), b.time());
    if (ta == Type::Bool && tb == Type::Bool) return three_way(a.boolean(), b.boolean());
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
    if (v.is_null()) return os << "null(" << type_name(v.type()) << ")";
    if (v.type() == Type::Text) return os << '"' << v.text() << '"';
    return os << v.to_text() << " (" << type_name(v.type()) << ")";
}

}  // namespace rt
