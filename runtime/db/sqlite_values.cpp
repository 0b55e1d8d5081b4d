#include "runtime/db/sqlite_values.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "runtime/base/gbk.h"

namespace rt::db::detail {
namespace {

int gbk_collate(void*, int na, const void* a, int nb, const void* b) {
    std::string_view x(static_cast<const char*>(a), static_cast<std::size_t>(na));
    std::string_view y(static_cast<const char*>(b), static_cast<std::size_t>(nb));
    try {
        return gbk::compare(x, y);
    } catch (...) {  // the engine cannot take an exception; bytes still give a total order
        return x.compare(y);
    }
}

int bind_text(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

std::optional<Decimal> parse_chars(double d, std::chars_format format, int precision) {
    char buf[400];
    auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, d, format)
                           : std::to_chars(buf, buf + sizeof buf, d, format, precision);
    if (r.ec != std::errc()) return std::nullopt;
    return Decimal::parse(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

std::string_view text_of(sqlite3_stmt* stmt, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)))
             : std::string_view();
}

constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// The Decimal of a REAL at `scale` without going through its text, when the scaled value is
// small and lies so near a whole number that rounding its shortest text gives that number.
std::optional<Decimal> near_decimal(double d, int scale) {
    if (scale < 0 || scale > Decimal::max_scale) return std::nullopt;
    const double x = d * powers_of_ten[scale];
    if (!(std::fabs(x) < 0x1p40)) return std::nullopt;
    const double whole = std::nearbyint(x);
    if (std::fabs(x - whole) > 1e-3) return std::nullopt;
    return Decimal::from_parts(static_cast<std::int64_t>(whole), scale);
}

}  // namespace

int bind(sqlite3_stmt* stmt, int index, const Value& v) {
    if (v.is_null()) return sqlite3_bind_null(stmt, index);
    switch (v.type()) {
        case Type::Null:
            return sqlite3_bind_null(stmt, index);
        case Type::Text:
            return bind_text(stmt, index, v.text());
        case Type::Long:
            return sqlite3_bind_int64(stmt, index, v.as_long());
        case Type::Decimal: {
            // Whole amounts are exact INTEGERs; others are the nearest double, which reads back
            // exactly once rounded to the column's scale (at most 15 significant digits).
            Decimal d = v.as_decimal();
            if (d.is_whole()) return sqlite3_bind_int64(stmt, index, d.to_long_truncated());
            std::string s = d.to_string();
            double x = 0;
            std::from_chars(s.data(), s.data() + s.size(), x);
            return sqlite3_bind_double(stmt, index, x);
        }
        case Type::Date:
            return bind_text(stmt, index, v.date().to_iso());
        case Type::Time:
            return bind_text(stmt, index, v.time().to_string());
        case Type::DateTime:
            return bind_text(stmt, index, v.datetime().to_string());
        case Type::Bool:
            return sqlite3_bind_int(stmt, index, v.boolean() ? 1 : 0);
    }
    return sqlite3_bind_null(stmt, index);
}

std::optional<Decimal> decimal_from_double(double d, int scale) {
    if (!std::isfinite(d)) return std::nullopt;
    if (auto near = near_decimal(d, scale)) return near;
    try {
        if (auto shortest = parse_chars(d, std::chars_format::fixed, -1))
            return scale < 0 ? *shortest : shortest->round(scale);
        // Too many digits after the point for the shortest form: round in the conversion.
        return parse_chars(d, std::chars_format::fixed, scale < 0 ? Decimal::max_scale : scale);
    } catch (const DecimalError&) {
        return std::nullopt;
    }
}

void read(sqlite3_stmt* stmt, int col, const ColumnType& t, Value& out) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_NULL:
            out = Value::null(t.value_type());
            return;
        case SQLITE_INTEGER: {
            std::int64_t n = sqlite3_column_int64(stmt, col);
            out = t.kind == Kind::Numeric ? Value(Decimal(n).round(t.scale)) : Value(n);
            return;
        }
        case SQLITE_FLOAT: {
            double d = sqlite3_column_double(stmt, col);
            auto dec = decimal_from_double(d, t.kind == Kind::Numeric ? t.scale : -1);
            if (!dec) throw DecimalError("数值 " + std::to_string(d) + " 超出 18 位有效数字的范围");
            out = Value(*dec);
            return;
        }
        default:
            break;
    }
    std::string_view text = text_of(stmt, col);
    if (t.kind == Kind::Date) {
        if (auto d = Date::parse(text)) {
            out = Value(*d);
            return;
        }
    }
    if (t.kind == Kind::Date || t.kind == Kind::DateTime) {
        if (auto dt = DateTime::parse(text)) {
            out = Value(*dt);
            return;
        }
    }
    out.assign_text(text);
}

bool read_text(sqlite3_stmt* stmt, int col, const ColumnType& t, std::string_view& text) {
    int stored = sqlite3_column_type(stmt, col);
    if (stored != SQLITE_TEXT && stored != SQLITE_BLOB) return false;
    if (t.kind == Kind::Date || t.kind == Kind::DateTime) return false;
    text = text_of(stmt, col);
    return true;
}

void register_gbk_collation(sqlite3* db) {
    sqlite3_create_collation_v2(db, "GBK", SQLITE_UTF8, nullptr, gbk_collate, nullptr);
}

}  // namespace rt::db::detail
