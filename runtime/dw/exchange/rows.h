#pragma once
// Rows as the exchange format reads and writes them: one Value per column, in column order.
#include <cstddef>
#include <functional>
#include <vector>

#include "runtime/base/value.h"

namespace rt::dw::exchange {

using Row = std::vector<Value>;

// The cells a writer reads: `count` rows, each cell read through `cell(row, column)` (0-based),
// so that a caller writes from its own buffers without copying them first. The reference must
// stay valid until the next call.
struct RowSource {
    std::size_t count = 0;
    std::function<const Value&(std::size_t row, std::size_t column)> cell;

    // Rows held as Row vectors, each with at least as many values as the writer has columns.
    static RowSource of(const std::vector<Row>& rows) {
        return {rows.size(),
                [&rows](std::size_t r, std::size_t c) -> const Value& { return rows[r][c]; }};
    }
    static RowSource of(std::vector<Row>&&) = delete;  // the rows must outlive the source
};

}  // namespace rt::dw::exchange
