#pragma once
// Lengths on paper. The page model measures in points (1/72 inch) from the paper's top-left
// corner. The definitions' layout units and the paper sizes become points here and nowhere
// else: px is 1/96 inch (as on the screen), in/1000 a thousandth of an inch, cm/1000 a
// thousandth of a centimetre, and a layout unit of the forms platform 7/32 of a pixel across
// and 1/4 of a pixel down (rt::ui::units_across_per_pixels, units_down_per_pixels), so that
// x, widths and the left and right margins convert across, y, heights, band heights and the
// top and bottom margins down.
#include <optional>
#include <string_view>

#include "runtime/dw/definition.h"

namespace rt::print {

inline constexpr double points_per_inch = 72.0;

// Points per unit of a definition, across (x) and down (y).
struct Scale {
    double x = 1;
    double y = 1;
    Scale operator*(double factor) const { return {x * factor, y * factor}; }
    friend bool operator==(const Scale&, const Scale&) = default;
};
Scale points_per_unit(dw::Units units);

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The upright size of a paper by name, letter case ignored: A3, A4, A5, B4 and B5 (the JIS
// sizes office printers name so), Letter, Legal; nullopt for a name it does not know.
std::optional<Size> paper_size(std::string_view name);

}  // namespace rt::print
