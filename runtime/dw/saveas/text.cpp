/*
 * Hands rows and columns to the exchange writer with a tab and the moved heading, and returns that
 * writer's result unchanged.
 */
#include "runtime/dw/saveas/text.h"

namespace rt::dw::saveas {

exchange::WriteResult save_text(const std::filesystem::path& path,
                                std::span<const exchange::Column> columns,
                                const exchange::RowSource& rows,
                                std::optional<std::vector<std::string>> heading) {
    return exchange::write_file(path, columns, rows, {'\t', std::move(heading)});
}

}  // namespace rt::dw::saveas
