#pragma once
// The columns of a delimited text file as the exchange format and the text save-as writers see
// them: a name for messages and the type that decides how a field is written and read. The
// DataWindow engine maps its column definitions onto these.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt::dw::exchange {

enum class Kind { Text, Long, Decimal, Date, DateTime };

struct Column {
    std::string name;
    Kind kind = Kind::Text;
    std::size_t width = 0;  // Text: at most this many GBK bytes (char(n)); 0 = unbounded
    int precision = 0;      // Decimal: total digits; 0 = not checked
    int scale = 0;          // Decimal: digits after the point, written and read at this scale

    static Column text(std::string name, std::size_t width = 0) {
        return {std::move(name), Kind::Text, width, 0, 0};
    }
    static Column integer(std::string name) { return {std::move(name), Kind::Long, 0, 0, 0}; }
    static Column decimal(std::string name, int precision, int scale) {
        return {std::move(name), Kind::Decimal, 0, precision, scale};
    }
    static Column date(std::string name) { return {std::move(name), Kind::Date, 0, 0, 0}; }
    static Column datetime(std::string name) { return {std::move(name), Kind::DateTime, 0, 0, 0}; }
};

// "char(10)", "long varchar", "long", "decimal(9,2)", "date", "datetime": for messages.
std::string describe(const Column& c);

}  // namespace rt::dw::exchange
