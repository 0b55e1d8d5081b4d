#pragma once
// The declared type of a DataWindow column or retrieval argument, as a definition writes it:
// "char(3)", "long varchar", "integer", "long", "numeric(9,2)", "decimal(9,2)", "number",
// "date", "datetime", "time". A char(n) column holds at most n GBK bytes.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/base/value.h"

namespace rt::dw {

struct ColumnType {
    enum class Kind { Char, LongText, Long, Decimal, Number, Date, DateTime, Time };

    Kind kind = Kind::Char;
    int width = 0;      // Char: the width in GBK bytes
    int precision = 0;  // Decimal: digits in all
    int scale = 0;      // Decimal: digits after the point

    static std::optional<ColumnType> parse(std::string_view text);

    // The type as Describe("<col>.ColType") answers it: "char(n)", "char(32766)" for long
    // text, "long", "decimal(s)", "number", "date", "datetime", "time".
    std::string describe() const;

    rt::Type value_type() const;
    bool is_text() const { return kind == Kind::Char || kind == Kind::LongText; }
    bool is_number() const {
        return kind == Kind::Long || kind == Kind::Decimal || kind == Kind::Number;
    }

    friend bool operator==(const ColumnType&, const ColumnType&) = default;
};

// Why `v` cannot be stored in a column of type `t`, or nullopt when it can; `conformed` then
// receives the value in the column's own form (a Long into a decimal column becomes a Decimal
// at the column's scale, a Date into a datetime column a DateTime, a null any null of the
// column's type). Text must have a GBK form and fit the width; numbers must fit the precision.
std::optional<std::string> conform(const ColumnType& t, const Value& v, Value& conformed);

// The value typed text stands for in a column of type `t` (the text of an edit, of an
// imported field): nullopt when the text is not a value of that type. Empty text is null for
// number and date columns, and "" for text columns.
std::optional<Value> parse_typed(const ColumnType& t, std::string_view text);

// The value the database gave for a column of type `t`, in the column's own form (a number
// into a text column becomes its text, a REAL into numeric(p,s) is rounded to s, a text into a
// date column is read as a date); blank text is null for number and date columns; nullopt when
// the value cannot be one of the column's type.
std::optional<Value> from_database(const ColumnType& t, const Value& v);

}  // namespace rt::dw
