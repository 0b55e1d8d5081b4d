#pragma once
// The writer of delimited GBK text: the exchange format (tab, no heading) and the Text and CSV
// save-as files, which differ only in the separator and an optional heading row.
//
// One line per row, each ending in CRLF; one separator between fields; values as field.h
// writes them. A text holding the separator, CR, LF or a double quote is written in double
// quotes with its inner quotes doubled; every other text is byte-identical to its GBK form. A
// row that would be an empty line (one column, null) is written as "" so that it reads back as
// a row. Text with no GBK form is an error, never replaced. A file whose values are written as
// stored (Layout::quoted false) holds every text as it is, double quotes included; a text
// holding the separator, CR or LF is then an error.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/dw/exchange/column.h"
#include "runtime/dw/exchange/rows.h"

namespace rt::dw::exchange {

struct Layout {
    char separator = '\t';
    // A heading row before the data: one text per column (empty texts allowed); none if unset.
    std::optional<std::vector<std::string>> heading;
    // false: no text is put in quotes (see above).
    bool quoted = true;
};

// The GBK bytes of the rows. Throws ExchangeError naming the row (1-based data row) and column
// of a value that cannot be written: no GBK form, a type that does not suit the column, more
// decimals than its scale. A heading of the wrong size throws std::invalid_argument.
std::string write(std::span<const Column> columns, const RowSource& rows,
                  const Layout& layout = {});
// The same bytes handed to `piece` as they are made, about a megabyte at a time, for writers
// that never hold a whole file. Exceptions of `piece` pass through.
void write(std::span<const Column> columns, const RowSource& rows, const Layout& layout,
           const std::function<void(std::string_view)>& piece);

// The outcome of writing a file: ok, or the reason in Chinese naming the file.
struct WriteResult {
    bool ok = false;
    std::string error;
};

// write() into `path` piece by piece, replacing it only once the whole file is written (a
// temporary file in the same folder, then renamed). On failure the old file, if any, is left as
// it was.
WriteResult write_file(const std::filesystem::path& path, std::span<const Column> columns,
                       const RowSource& rows, const Layout& layout = {});

}  // namespace rt::dw::exchange
