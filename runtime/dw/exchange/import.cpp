#include "runtime/dw/exchange/import.h"

#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/reader.h"
#include "runtime/sys/files.h"

namespace rt::dw::exchange {

ImportResult import_file(const std::filesystem::path& path, std::span<const Column> columns,
                         std::string_view file_name, Fields fields) {
    ImportResult result;
    std::string bytes;
    if (auto status = sys::read_file(path, bytes); !status.ok()) {
        result.code = -1;
        result.error = status.message;
        return result;
    }
    try {
        const std::string name =
            file_name.empty() ? path.filename().string() : std::string(file_name);
        result.rows = read(bytes, columns, name, &result.lines, fields);
    } catch (const ExchangeError& e) {
        result.code = -3;
        result.error = e.what();
        return result;
    }
    result.code = result.rows.empty() ? -2 : static_cast<long>(result.rows.size());
    return result;
}

}  // namespace rt::dw::exchange
