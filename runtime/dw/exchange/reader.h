#pragma once
// The reader of the exchange format: GBK text, one row per line, one tab between fields, no
// heading.
//
// - Lines end in LF or CRLF; a last line without a line end counts. Empty lines are skipped
//   (the writer never makes one), so a file of no or only empty lines has no rows.
// - A field is a quoted field only when it starts and ends with a double quote and every quote
//   inside is doubled; it may then hold tabs, CR and LF, and its inner quotes are undoubled.
//   Any other field is taken bare, as it stands (so "5"寸 is the text "5"寸).
// - Fields go by position into the columns and are read as field.h says; an empty field is
//   null for every type. A line must hold exactly one field per column (its empty last
//   fields still between their tabs); fewer or more is an error naming both counts. A file
//   that fills only the leading columns of a layout is read with a layout of those columns.
// - Strict GBK: a malformed byte sequence is an error, never replaced.
// - A file whose values are written as stored, without quotes (Fields::Bare), has every field
//   taken as it stands, quotes included.
// Errors name the file, the line and the column; the whole read is all-or-nothing.
#include <span>
#include <string_view>
#include <vector>

#include "runtime/dw/exchange/column.h"
#include "runtime/dw/exchange/rows.h"

namespace rt::dw::exchange {

// How fields are taken: quoted or bare as above, or every field bare (a file without quotes).
enum class Fields { Quoted, Bare };

// The rows of a file's bytes; `file_name` is how messages name the file. Throws ExchangeError.
// `row_lines`, when given, receives the line on which each row starts (1-based), for callers
// that check the values further and must name the line.
std::vector<Row> read(std::string_view bytes, std::span<const Column> columns,
                      std::string_view file_name, std::vector<std::size_t>* row_lines = nullptr,
                      Fields fields = Fields::Quoted);

}  // namespace rt::dw::exchange
