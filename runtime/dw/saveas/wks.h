#pragma once
// The WKS save-as format: the worksheet file of the first release of the Lotus 1-2-3 format
// (revision 0404h), in its public layout. Independent of the DataWindow engine: it takes rows
// of values and an optional heading row, which becomes the sheet's first row.
//
// Records, each a type and a body length (two little-endian bytes each) and the body: BOF;
// RANGE (the first and last column and row written; an empty sheet starts at column FFFFh);
// one cell record per value that is not null, row by row; EOF. Cells carry the format byte
// FFh (protected, the sheet's default format) and their column and row:
// - long and Decimal: NUMBER, an IEEE double;
// - bool: NUMBER 1 or 0;
// - text, Date, Time, DateTime: LABEL, the prefix "'" (left aligned), the GBK text and a zero
//   byte (dates as "yyyy-mm-dd", the form the program shows); an empty text writes no cell.
//
// A sheet holds at most 8,192 rows (the heading row included) and 256 columns, and a label at
// most 240 GBK bytes (the prefix not counted); more, or a text with no GBK form, is an error,
// never a silent cut. On any error nothing is written.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/base/value.h"

namespace rt::dw::saveas {

// What went wrong, in words for the user.
class WksError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t wks_max_rows = 8192;
inline constexpr std::size_t wks_max_columns = 256;
inline constexpr std::size_t wks_max_label = 240;

// The bytes of the file; `headings` empty: no heading row. Throws WksError.
std::string wks_file(const std::vector<std::vector<Value>>& rows,
                     const std::vector<std::string>& headings = {});

// Writes the file to `target`, replacing it atomically. Throws WksError, also when the file
// cannot be written (the text names it); the target is then unchanged.
void write_wks(const std::filesystem::path& target, const std::vector<std::vector<Value>>& rows,
               const std::vector<std::string>& headings = {});

}  // namespace rt::dw::saveas
