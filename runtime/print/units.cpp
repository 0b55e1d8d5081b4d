/*
 * Converts the units of a definition and the names of papers into points. Both conversions start
 * from points_per_inch, so band positions and paper sizes share one measure.
 */
#include "runtime/print/units.h"

#include <array>
#include <utility>

#include "runtime/base/strings.h"
#include "runtime/ui/style.h"

namespace rt::print {
namespace {

// Points per millimetre, about 2.835; A4 comes out near 595.3 by 841.9 points.
constexpr double mm = points_per_inch / 25.4;

}  // namespace

Scale points_per_unit(dw::Units units) {
    constexpr double per_pixel = points_per_inch / 96.0;
    switch (units) {
        case dw::Units::Pixels:
            return {per_pixel, per_pixel};
        case dw::Units::InchThousandths:
            return {points_per_inch / 1000.0, points_per_inch / 1000.0};
        // An inch is 2.54 cm, hence 2540 thousandths of a centimetre.
        case dw::Units::CmThousandths:
            return {points_per_inch / 2540.0, points_per_inch / 2540.0};
        case dw::Units::Layout: {
            const ui::UnitRatio across = ui::units_across_per_pixels,
                                down = ui::units_down_per_pixels;
            // A pixel is 0.75 point, so 32 units across (7 pixels) make 5.25 points and 4 units
            // down (1 pixel) make 0.75.
            return {per_pixel * across.pixels / across.units, per_pixel * down.pixels / down.units};
        }
    }
    return {};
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
