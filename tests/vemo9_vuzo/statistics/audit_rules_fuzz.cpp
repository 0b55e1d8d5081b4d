// Audit rules come from the code-table import: any rule text must parse and evaluate over a
// report without a crash and without reading outside it. The first byte chooses the kind, the
// rest is the rule text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vemo9_vuzo/statistics/audit_rules.h"

namespace {

class Report : public vemo9_vuzo::audit::ReportValues {
  public:
    long rows() const override { return 3; }
    std::string code(long row) const override {
        if (row < 1 || row > 3) __builtin_trap();
        return row == 3 ? "B1" : "B" + std::to_string(row);
    }
    std::optional<rt::Decimal> number(long row, int position) const override {
        if (row < 1 || row > 3 || position < 3 || position > 9) __builtin_trap();
        if (row == 2 && position == 7) return std::nullopt;
        return rt::Decimal::from_parts(999999999999 * row - position, 2);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static constexpr std::string_view kinds[] = {"H", "Z", "*", "h"};
    std::string_view tj(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto rule = vemo9_vuzo::audit::parse(kinds[data[0] % 4], tj);
    for (long at : vemo9_vuzo::audit::failures(rule, Report{})) {
        if (at < 1 || at > 9) __builtin_trap();
    }
    return 0;
}
