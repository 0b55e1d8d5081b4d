#include "runtime/print/units.h"

#include <array>
#include <utility>

#include "runtime/base/strings.h"

namespace rt::print {
namespace {

constexpr double mm = points_per_inch / 25.4;

}  // namespace

double to_points(double length, dw::Units units) {
    switch (units) {
        case dw::Units::Pixels:
            return length * points_per_inch / 96.0;
        case dw::Units::InchThousandths:
            return length * points_per_inch / 1000.0;
        case dw::Units::CmThousandths:
            return length * points_per_inch / 2540.0;
    }
    return length;
}

std::optional<Size> paper_size(std::string_view name) {
    static const std::array<std::pair<const char*, Size>, 7> papers{{
        {"a3", {297 * mm, 420 * mm}},
        {"a4", {210 * mm, 297 * mm}},
        {"a5", {148 * mm, 210 * mm}},
        {"b4", {257 * mm, 364 * mm}},
        {"b5", {182 * mm, 257 * mm}},
        {"letter", {612, 792}},
        {"legal", {612, 1008}},
    }};
    std::string key = rt::lower(rt::trim(name));
    for (const auto& [n, size] : papers)
        if (key == n) return size;
    return std::nullopt;
}

}  // namespace rt::print
