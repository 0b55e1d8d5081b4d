#pragma once
// SaveAs CSV!: comma-separated GBK text, CRLF line ends, with an optional heading row. Values are
// written as the exchange format writes them; a text holding a comma, CR, LF or double quote is
// written in double quotes with its inner quotes doubled (the usual CSV quoting).
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/dw/exchange/column.h"
#include "runtime/dw/exchange/rows.h"
#include "runtime/dw/exchange/writer.h"

namespace rt::dw::saveas {

// As save_text(), with commas between the fields.
exchange::WriteResult save_csv(const std::filesystem::path& path,
                               std::span<const exchange::Column> columns,
                               const exchange::RowSource& rows,
                               std::optional<std::vector<std::string>> heading = std::nullopt);

}  // namespace rt::dw::saveas
