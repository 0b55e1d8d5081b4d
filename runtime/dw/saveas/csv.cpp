/*
 * Passes a CSV save straight to the exchange writer, with a comma as separator and the optional
 * heading moved into its format argument.
 */
#include "runtime/dw/saveas/csv.h"

namespace rt::dw::saveas {

exchange::WriteResult save_csv(const std::filesystem::path& path,
                               std::span<const exchange::Column> columns,
                               const exchange::RowSource& rows,
                               std::optional<std::vector<std::string>> heading) {
    return exchange::write_file(path, columns, rows, {',', std::move(heading)});
}

}  // namespace rt::dw::saveas
