#pragma once
// SaveAs Text!: tab-separated GBK text, CRLF line ends, values written as the exchange format
// writes them (null empty, date "yyyy-mm-dd", decimal at its column's scale, texts with a tab,
// CR, LF or double quote in double quotes), with an optional heading row.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/dw/exchange/column.h"
#include "runtime/dw/exchange/rows.h"
#include "runtime/dw/exchange/writer.h"

namespace rt::dw::saveas {

// Writes `rows` to `path` (replaced only once completely written). `heading`, when given, holds
// one text per column (empty texts allowed) for a first line. The result is ok only when the
// whole file was written; otherwise it carries the reason naming the file.
exchange::WriteResult save_text(const std::filesystem::path& path,
                                std::span<const exchange::Column> columns,
                                const exchange::RowSource& rows,
                                std::optional<std::vector<std::string>> heading = std::nullopt);

}  // namespace rt::dw::saveas
