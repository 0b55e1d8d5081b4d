// Any bytes either read as rows or fail with an ExchangeError; rows that were read are written
// and read back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/reader.h"
#include "runtime/dw/exchange/writer.h"

namespace ex = rt::dw::exchange;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ex::Column cols[] = {ex::Column::text("a", 4), ex::Column::text("b"),
                                      ex::Column::integer("n"), ex::Column::decimal("d", 9, 2),
                                      ex::Column::date("day")};
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<ex::Row> rows;
    try {
        rows = ex::read(bytes, cols, "fuzz.txt");
    } catch (const ex::ExchangeError&) {
        return 0;
    }
    auto again = ex::read(ex::write(cols, ex::RowSource::of(rows)), cols, "again.txt");
    if (again.size() != rows.size()) std::abort();
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < std::size(cols); ++c)
            if (!(again[r][c] == rows[r][c])) std::abort();
    return 0;
}
