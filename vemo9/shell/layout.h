#pragma once
// Positions of the system's windows are in layout units. Where a layout follows the artwork
// of a picture, it is given in the picture's pixels and converted here at the forms
// platform's ratio at 96 dots per inch: 32 units for 7 pixels across, 4 units per pixel down.
#include "runtime/ui/style.h"

namespace vemo9 {

constexpr int units_across(int pixels) {
    return pixels * 32 / 7;
}
constexpr int units_down(int pixels) {
    return pixels * 4;
}
constexpr rt::ui::Rect from_pixels(int x, int y, int width, int height) {
    return {units_across(x), units_down(y), units_across(width), units_down(height)};
}

}  // namespace vemo9
