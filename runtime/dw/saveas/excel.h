#pragma once
// The Excel save-as format: a real BIFF8 workbook (.xls, Excel 97 to 2003) holding one worksheet,
// in an OLE2 compound file, as every spreadsheet program opens it. Independent of the DataWindow
// engine: it takes rows of values and an optional heading row.
//
// Cells, by the value's type:
// - null, and empty text: no cell;
// - text: a shared string (UTF-16), at most 32,767 characters;
// - long and Decimal: a number; one with more than the 15 significant digits that a spreadsheet
//   keeps is written as text instead, so that no digit is lost;
// - bool: a logical cell;
// - Date, Time, DateTime: text "yyyy-mm-dd", "hh:mm:ss", "yyyy-mm-dd hh:mm:ss", the form the
//   program shows, so the sheet reads the same in every spreadsheet program and locale.
//
// A worksheet holds at most 65,536 rows (the heading row included) and 256 columns; more is an
// error, never a silent cut. On any error nothing is written.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/base/value.h"

namespace rt::dw::saveas {

// What went wrong, in words for the user: "共 65537 行，超过 Excel 工作表 65536
// 行的上限（含标题行）".
class ExcelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t excel_max_rows = 65536;
inline constexpr std::size_t excel_max_columns = 256;

struct ExcelOptions {
    std::string sheet_name = "Sheet1";  // 1 to 31 characters, none of : \ / ? * [ ]
    std::vector<std::string> headings;  // the heading row's texts; empty: no heading row
};

// The bytes of the workbook file. Throws ExcelError.
std::string excel_workbook(const std::vector<std::vector<Value>>& rows,
                           const ExcelOptions& options = {});

// Writes the workbook to `target`, replacing it atomically. Throws ExcelError, also when the file
// cannot be written (the text names it); the target is then unchanged.
void write_excel(const std::filesystem::path& target, const std::vector<std::vector<Value>>& rows,
                 const ExcelOptions& options = {});

}  // namespace rt::dw::saveas
