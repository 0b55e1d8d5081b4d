#include "runtime/db/catalogue.h"

#include "runtime/base/gbk.h"

namespace rt::db {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int digits_before_point(const Decimal& d) {
    Decimal whole = d.truncate(0);
    std::int64_t n = whole.coefficient() < 0 ? -whole.coefficient() : whole.coefficient();
    int digits = 0;
    for (; n > 0; n /= 10)
        ++digits;
    return digits;
}

}  // namespace

const Column* Table::find(std::string_view column) const {
    for (const Column& c : columns)
        if (same_name(c.name, column)) return &c;
    return nullptr;
}

std::optional<std::string> check_value(const Column& c, const Value& v) {
    const std::string col = "列 " + c.name;
    if (v.is_null()) {
        if (c.not_null) return col + " 不能为空";
        return std::nullopt;
    }
    const ColumnType& t = c.type;
    switch (t.kind) {
        case Kind::Char:
        case Kind::LongVarchar: {
            if (v.type() != Type::Text) return col + " 需要文本值";
            if (auto refused = gbk::refusal(v.text())) return col + "：" + *refused;
            std::size_t bytes = gbk::length(v.text());
            if (t.kind == Kind::Char && bytes > static_cast<std::size_t>(t.width))
                return col + " 的值超出宽度 " + c.declared + "：共 " + std::to_string(bytes) +
                       " 个 GBK 字节，最多 " + std::to_string(t.width) + " 个";
            return std::nullopt;
        }
        case Kind::Numeric: {
            if (!v.is_number()) return col + " 需要数值";
            Decimal d;
            try {
                d = v.as_decimal().normalized();
            } catch (const DecimalError&) {  // a Long of 19 digits
                return col + " 的值 " + v.to_text() + " 超出 " + c.declared + " 的范围";
            }
            if (d.scale() > t.scale)
                return col + " 的值 " + d.to_string() + " 的小数超过 " + std::to_string(t.scale) +
                       " 位（" + c.declared + "）";
            if (digits_before_point(d) > t.precision - t.scale)
                return col + " 的值 " + d.to_string() + " 超出 " + c.declared + " 的范围";
            return std::nullopt;
        }
        case Kind::Integer:
            if (v.type() == Type::Long || (v.type() == Type::Decimal && v.as_decimal().is_whole()))
                return std::nullopt;
            return col + " 需要整数值";
        case Kind::Date:
            if (v.type() == Type::Date) return std::nullopt;
            return col + " 需要日期值";
        case Kind::DateTime:
            if (v.type() == Type::Date || v.type() == Type::DateTime) return std::nullopt;
            return col + " 需要日期时间值";
        case Kind::Other:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace rt::db
