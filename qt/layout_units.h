#pragma once
// Layout units and pixels. Every position and size of a window or control is given in the
// forms platform's layout units, which at 96 dpi are 7/32 of a pixel across and 1/4 of a pixel
// down: a window of 2400 x 1600 units is 525 x 400 pixels, a button of 300 x 100 units is
// 66 x 25 pixels. The ratio is fixed (it does not follow the screen's dpi), so that the
// system's layouts look as they were designed; fonts are sized in pixels at 96 dpi for the
// same reason (look.h). The ratio is the runtime's (rt::ui::units_across_per_pixels); this is
// the only place where the front end converts.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

#include "runtime/ui/style.h"

namespace qtfront::units {

inline constexpr double x_pixels_per_unit =
    static_cast<double>(rt::ui::units_across_per_pixels.pixels) /
    rt::ui::units_across_per_pixels.units;
inline constexpr double y_pixels_per_unit =
    static_cast<double>(rt::ui::units_down_per_pixels.pixels) / rt::ui::units_down_per_pixels.units;

inline int x_to_px(int units) {
    return static_cast<int>(std::lround(units * x_pixels_per_unit));
}
inline int y_to_px(int units) {
    return static_cast<int>(std::lround(units * y_pixels_per_unit));
}
inline int x_to_units(int px) {
    return static_cast<int>(std::lround(px / x_pixels_per_unit));
}
inline int y_to_units(int px) {
    return static_cast<int>(std::lround(px / y_pixels_per_unit));
}

inline QSize to_px(int width, int height) {
    return {x_to_px(width), y_to_px(height)};
}
inline QRect to_px(const rt::ui::Rect& r) {
    return {x_to_px(r.x), y_to_px(r.y), x_to_px(r.width), y_to_px(r.height)};
}

}  // namespace qtfront::units
