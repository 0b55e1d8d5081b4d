#pragma once
// The DIF save-as format (Data Interchange Format): GBK text with CRLF line ends, in the public
// layout. Independent of the DataWindow engine: it takes rows of values and an optional
// heading row, which is written as the first data row.
//
// The header: TABLE (version 1, an empty title), VECTORS (the column count), TUPLES (the row
// count, the heading row included), DATA; then each row as "-1,0" and BOT followed by one entry
// per value, and at the end "-1,0" and EOD. Entries by the value's type:
// - long and Decimal: "0,<value>" (the decimal at its scale) and "V";
// - bool: "0,1" and "TRUE" or "0,0" and "FALSE";
// - null: an empty text;
// - text, Date, Time, DateTime: "1,0" and the text in double quotes, inner quotes doubled
//   (dates as "yyyy-mm-dd", the form the program shows).
// A text that holds a line break, or has no GBK form, is an error naming its row and column:
// the format has no way to carry it.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/base/value.h"

namespace rt::dw::saveas {

// What went wrong, in words for the user.
class DifError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The bytes of the file; `headings` empty: no heading row. Throws DifError.
std::string dif_file(const std::vector<std::vector<Value>>& rows,
                     const std::vector<std::string>& headings = {});

// Writes the file to `target`, replacing it atomically. Throws DifError, also when the file
// cannot be written (the text names it); the target is then unchanged.
void write_dif(const std::filesystem::path& target, const std::vector<std::vector<Value>>& rows,
               const std::vector<std::string>& headings = {});

}  // namespace rt::dw::saveas
