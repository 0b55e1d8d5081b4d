#pragma once
// Inside the database layer: how a Value is bound to a statement parameter and how a result
// column is read back into a Value; the collation every connection has. The rules are listed in
// transaction.h.
#include <sqlite3.h>

#include <optional>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/db/column_type.h"

namespace rt::db::detail {

// Binds one parameter (1-based); returns the engine's result code.
int bind(sqlite3_stmt* stmt, int index, const Value& value);

// Reads result column `col` (0-based) of the current row as a column of type `type` into
// `out`, reusing the storage of a text that `out` holds. Throws DecimalError for a number that
// has no Decimal form (more than 18 digits); `out` is then unspecified.
void read(sqlite3_stmt* stmt, int col, const ColumnType& type, Value& out);
// When read() would give column `col` as plain text: true, and `text` its bytes where the
// engine holds them (valid until the next step).
bool read_text(sqlite3_stmt* stmt, int col, const ColumnType& type, std::string_view& text);

// Registers the collation GBK (text ordered by its GBK bytes) on a connection, which every
// connection to a database of ours needs: its indexes may be ordered by it.
void register_gbk_collation(sqlite3* db);

// The exact Decimal of a REAL: at `scale` (rounded half away from zero) or, when scale < 0, the
// shortest text that reads back as the same double. Nullopt when there is no such Decimal.
std::optional<Decimal> decimal_from_double(double d, int scale);

}  // namespace rt::db::detail
