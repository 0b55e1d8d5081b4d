#pragma once
// The dBASE III save-as format: a table (.dbf) and, when a field is a memo, its memo file
// (.dbt), in the public dBASE III layout. Independent of the DataWindow engine: it takes the
// columns (field name and type) and rows of values. Every caller that writes dBASE3! writes
// through this one writer.
//
// The table: version byte 0x03 (0x83 when a memo file goes with it), the date of the program's
// clock, the record count, the header and record lengths, the code-page mark 0x7A (code page
// 936, GBK) at offset 29; one 32-byte descriptor per field; 0x0D; the records, each with the
// blank "not deleted" flag; the end byte 0x1A. Field names are at most 10 ASCII characters,
// written in upper case: longer names are cut to 10, and two names that are equal after the cut
// (letter case ignored) are an error naming both columns, never renamed.
//
// Fields by the column's type:
// - char(n): C(n) for n up to 254, the GBK bytes padded with blanks; M (memo) above;
// - long text: M;
// - decimal(p,s): N(p+2,s) for s > 0, N(p+1,0) for s = 0, right-aligned at the column's scale;
// - long: N(11,0);
// - date: D, "yyyymmdd";
// - any other kind: C as wide as its longest text in the rows (M beyond 254 bytes).
// A null is blanks. A value longer than its field is an error naming the column and the row,
// never a cut.
//
// The memo file is the table's stem with ".dbt" (".DBT" when the table's extension is written
// in upper case): 512-byte blocks, block 0 holding the next free block number; each text starts
// at a block boundary and ends with 0x1A 0x1A; the record holds its first block as ten
// right-aligned digits, ten blanks for an empty or null memo.
//
// Both files are written through temporary files and renamed into place only when both are
// complete; on any error neither target changes. Both names are checked against the protected
// files. Every error names the file.
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/dw/column_type.h"
#include "runtime/dw/exchange/rows.h"
#include "runtime/sys/paths.h"

namespace rt::dw::saveas {

// What went wrong, in words for the user, naming the file.
class DBaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A column of the table: the name its field takes and the type its values have.
struct DBaseColumn {
    std::string name;
    ColumnType type;
};

// A field descriptor as the table's header holds it.
struct DBaseField {
    std::string name;  // upper case, at most 10 ASCII characters
    char type = 'C';   // 'C', 'N', 'D' or 'M'
    int length = 0;
    int decimals = 0;

    friend bool operator==(const DBaseField&, const DBaseField&) = default;
};

inline constexpr int dbase_max_char = 254;

// The memo file that goes with `table`.
std::filesystem::path dbase_memo_path(const std::filesystem::path& table);

// The fields of the columns over `rows` (the rows set the width of the kinds written as text).
// Throws DBaseError (without a file name) for a name that is empty or not ASCII, or two names
// equal after the cut.
std::vector<DBaseField> dbase_fields(std::span<const DBaseColumn> columns,
                                     const exchange::RowSource& rows);

// Writes the table to `target` and, when a field is a memo, its memo file. `protect`: files
// neither may replace (null: none). Throws DBaseError; both targets are then unchanged.
void write_dbase(const std::filesystem::path& target, std::span<const DBaseColumn> columns,
                 const exchange::RowSource& rows, const sys::ProtectedFiles* protect = nullptr);

}  // namespace rt::dw::saveas
