#pragma once
// Positions of the system's windows are in layout units. Where a layout follows the artwork
// of a picture, it is given in the picture's pixels and converted here at the fixed ratio of
// units to pixels (rt::ui::units_across_per_pixels, units_down_per_pixels).
#include "runtime/ui/style.h"

namespace vemo9 {

constexpr int units_across(int pixels) {
    return pixels * rt::ui::units_across_per_pixels.units / rt::ui::units_across_per_pixels.pixels;
}
constexpr int units_down(int pixels) {
    return pixels * rt::ui::units_down_per_pixels.units / rt::ui::units_down_per_pixels.pixels;
}
constexpr rt::ui::Rect from_pixels(int x, int y, int width, int height) {
    return {units_across(x), units_down(y), units_across(width), units_down(height)};
}

}  // namespace vemo9
