#include "runtime/db/host.h"

#include <limits>

namespace rt::db::host {
namespace {

std::string cannot(const Value& v, std::string_view what) {
    return "值的类型为 " + std::string(type_name(v.type())) + "，不能读入" + std::string(what) +
           "变量";
}

}  // namespace

std::optional<std::string> assign(const Value& v, Value& out) {
    out = v;
    return std::nullopt;
}

std::optional<std::string> assign(const Value& v, std::string& out) {
    out = v.to_text();
    return std::nullopt;
}

std::optional<std::string> assign(const Value& v, std::int64_t& out) {
    if (v.is_null()) {
        out = 0;
        return std::nullopt;
    }
    if (!v.is_number()) return cannot(v, "整数");
    if (v.type() == Type::Decimal && !v.as_decimal().is_whole())
        return "小数 " + v.as_decimal().to_string() + " 不能读入整数变量";
    out = v.as_long();
    return std::nullopt;
}

std::optional<std::string> assign(const Value& v, int& out) {
    std::int64_t n = 0;
    if (auto error = assign(v, n)) return error;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return "整数 " + std::to_string(n) + " 超出 int 变量的范围";
    out = static_cast<int>(n);
    return std::nullopt;
}

std::optional<std::string> assign(const Value& v, Decimal& out) {
    if (v.is_null()) {
        out = Decimal();
        return std::nullopt;
    }
    if (!v.is_number()) return cannot(v, "小数");
    out = v.as_decimal();
    return std::nullopt;
}

std::optional<std::string> assign(const Value& v, Date& out) {
    if (v.is_null()) {
        out = Date{};
        return std::nullopt;
    }
    if (v.type() != Type::Date && v.type() != Type::DateTime) return cannot(v, "日期");
    out = v.date();
    return std::nullopt;
}

std::optional<std::string> assign(const Value& v, DateTime& out) {
    if (v.is_null()) {
        out = DateTime{};
        return std::nullopt;
    }
    if (v.type() != Type::Date && v.type() != Type::DateTime) return cannot(v, "日期时间");
    out = v.datetime();
    return std::nullopt;
}

std::string count_mismatch(std::size_t columns, std::size_t variables) {
    return "结果有 " + std::to_string(columns) + " 列，接收变量有 " + std::to_string(variables) +
           " 个";
}

std::optional<std::string> in_column(std::size_t column, std::optional<std::string> error) {
    if (!error) return error;
    return "第 " + std::to_string(column + 1) + " 列：" + *error;
}

}  // namespace rt::db::host
