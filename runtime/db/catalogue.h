#pragma once
// The declared columns of a table, read from the database at run time, and the check that a
// value fits its column. SQLite does not enforce char(n) widths or numeric(p,s) digits; writers
// of embedded SQL check their values here first, so that nothing is ever cut short silently.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/db/column_type.h"

namespace rt::db {

struct Column {
    std::string name;      // as declared
    std::string declared;  // the declared type text, as written ("char(10)", "numeric(9,2)")
    ColumnType type;       // the declared type, read
    bool not_null = false;
    int primary_key = 0;  // position in the primary key, 1-based; 0 when not part of it
};

struct Table {
    std::string name;             // as asked for
    std::vector<Column> columns;  // in declared order

    // The column of that name (letter case ignored, as SQL does), or nullptr.
    const Column* find(std::string_view column) const;
};

// Nullopt when the value may be stored in the column; otherwise a message naming the column:
// - null in a NOT NULL column;
// - char(n) and long varchar take Text only; char(n) at most n GBK bytes; the text must have
//   a GBK form;
// - numeric(p,s) takes Long or Decimal with at most p-s digits before the point and no
//   non-zero digit after the s-th (the value is never rounded here); integer takes Long or a
//   whole Decimal;
// - date takes Date; datetime takes Date or DateTime; other columns take anything.
std::optional<std::string> check_value(const Column& column, const Value& value);

}  // namespace rt::db
