// Any bytes either read as rows or fail with an ExchangeError; the same bytes fed in pieces read
// the same rows or fail alike; rows that were read are written and read back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/reader.h"
#include "runtime/dw/exchange/writer.h"

namespace ex = rt::dw::exchange;

namespace {

bool same(const std::vector<ex::Row>& a, const std::vector<ex::Row>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r)
        for (std::size_t c = 0; c < a[r].size(); ++c)
            if (!(a[r][c] == b[r][c])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ex::Column cols[] = {ex::Column::text("a", 4), ex::Column::text("b"),
                                      ex::Column::integer("n"), ex::Column::decimal("d", 9, 2),
                                      ex::Column::date("day")};
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<ex::Row> rows;
    std::string error;
    try {
        rows = ex::read(bytes, cols, "fuzz.txt");
    } catch (const ex::ExchangeError& e) {
        error = e.what();
    }

    // In pieces of 1 to 16 bytes, as the first byte says: the rows before an error come first.
    std::vector<ex::Row> fed;
    std::string fed_error;
    const std::size_t piece = size ? 1 + data[0] % 16 : 1;
    try {
        ex::Reader reader(cols, "fuzz.txt", [&fed](const ex::Fields& f) {
            ex::Row& r = fed.emplace_back();
            for (std::size_t c = 0; c < f.size(); ++c)
                r.push_back(f.get(c));
        });
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            reader.feed(bytes.substr(at, piece));
        reader.finish();
    } catch (const ex::ExchangeError& e) {
        fed_error = e.what();
    }
    if (fed_error != error) std::abort();
    if (!error.empty()) return 0;
    if (!same(fed, rows)) std::abort();

    auto again = ex::read(ex::write(cols, ex::RowSource::of(rows)), cols, "again.txt");
    if (!same(again, rows)) std::abort();
    return 0;
}
