#pragma once
// The declared type of a column, as written in its table's definition ("char(10)",
// "numeric(9,2)"), reduced to what reading, writing and checking values need.
#include <string_view>

#include "runtime/base/value.h"

namespace rt::db {

enum class Kind {
    Char,         // char(n), character(n), varchar(n): text of at most n GBK bytes
    LongVarchar,  // long varchar, text, clob, varchar without a width: text of any length
    Numeric,      // numeric(p,s), decimal(p,s), numeric(p): exact decimal at scale s
    Integer,      // integer, int, smallint, bigint, tinyint
    Date,         // date, stored as "yyyy-mm-dd"
    DateTime,     // datetime, timestamp, stored as "yyyy-mm-dd hh:mm:ss"
    Other,        // anything else, and result columns that are expressions
};

struct ColumnType {
    Kind kind = Kind::Other;
    int width = 0;      // n of char(n)
    int precision = 0;  // p of numeric(p,s)
    int scale = 0;      // s of numeric(p,s)

    // Reads a declared type; letter case and blanks do not matter. Unknown or empty text (an
    // expression column has none) gives Kind::Other.
    static ColumnType parse(std::string_view declared);

    // The Value type of the kind, Type::Null for Kind::Other: the type of a null read from such
    // a column.
    Type value_type() const;

    friend bool operator==(const ColumnType&, const ColumnType&) = default;
};

}  // namespace rt::db
