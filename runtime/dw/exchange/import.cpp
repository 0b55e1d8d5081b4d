#include "runtime/dw/exchange/import.h"

#include "runtime/dw/exchange/error.h"
#include "runtime/sys/files.h"

namespace rt::dw::exchange {

ImportResult import_file(const std::filesystem::path& path, std::span<const Column> columns,
                         const RowSink& sink, std::string_view file_name, Quoting quoting) {
    ImportResult result;
    long rows = 0;
    const std::string name = file_name.empty() ? path.filename().string() : std::string(file_name);
    Reader reader(
        columns, name,
        [&](const Fields& row) {
            sink(row);
            ++rows;
        },
        quoting);
    try {
        auto status =
            sys::read_file(path, [&reader](std::string_view piece) { reader.feed(piece); });
        if (!status.ok()) {
            result.error = status.message;
            return result;
        }
        reader.finish();
    } catch (const ExchangeError& e) {
        result.code = -3;
        result.error = e.what();
        return result;
    }
    result.code = rows ? rows : -2;
    return result;
}

}  // namespace rt::dw::exchange
