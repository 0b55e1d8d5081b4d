#pragma once
// Loading an exchange-format file as the DataWindow ImportFile does, with its return codes:
//   n >= 1  the file's rows
//   -2      a readable file with no rows (empty, or empty lines only)
//   -1      the file is missing or cannot be read
//   -3      the file is malformed (encoding, field count, a value that does not fit its column
//           or type)
// The file is read piece by piece and each row handed to the sink as soon as it is read and
// checked, so that a load holds what its rows hold and little more. For -1 and -3 the sink
// has had the rows before the failure: the caller drops them, so that no row is taken.
// The caller resolves the file name (current directory, letter case) before calling.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "runtime/dw/exchange/column.h"
#include "runtime/dw/exchange/reader.h"

namespace rt::dw::exchange {

struct ImportResult {
    long code = -1;
    std::string error;  // for -1 and -3: why, naming the file (and the line and column)
};

// `file_name` is how the messages of -3 name the file; by default the path's last part. The
// messages of -1 are those of rt::sys::read_file, naming the path. An ExchangeError of the sink
// counts as a malformed file; its other exceptions pass through. `quoting`: how fields are
// taken, as reader.h says.
ImportResult import_file(const std::filesystem::path& path, std::span<const Column> columns,
                         const RowSink& sink, std::string_view file_name = {},
                         Quoting quoting = Quoting::Quoted);

}  // namespace rt::dw::exchange
