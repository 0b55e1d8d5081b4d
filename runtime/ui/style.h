#pragma once
// Looks shared by windows and controls: colours as the forms platform numbers them, fonts,
// borders and text alignment. The front end maps them to its widgets.
#include <cstdint>
#include <string>

namespace rt::ui {

// A colour: red + 256 * green + 65536 * blue, or one of the platform's system colours.
struct Colour {
    std::int64_t value = 0;

    constexpr Colour() = default;
    constexpr Colour(std::int64_t v) : value(v) {}  // NOLINT: scripts write colours as numbers

    static const Colour Black;
    static const Colour White;
    static const Colour Silver;            // 12632256, rgb(192,192,192)
    static const Colour ButtonFace;        // the system's button face
    static const Colour WindowBackground;  // the system's window background
    static const Colour WindowText;        // the system's window text
    static const Colour Transparent;       // no fill: what is below shows

    friend constexpr bool operator==(Colour, Colour) = default;
};

// The colour of the three components, each 0..255.
constexpr Colour rgb(int r, int g, int b) {
    return Colour{std::int64_t{r} + 256 * std::int64_t{g} + 65536 * std::int64_t{b}};
}

inline constexpr Colour Colour::Black{0};
inline constexpr Colour Colour::White{16777215};
inline constexpr Colour Colour::Silver{12632256};
inline constexpr Colour Colour::ButtonFace{67108864};
inline constexpr Colour Colour::WindowBackground{1073741824};
inline constexpr Colour Colour::WindowText{33554432};
inline constexpr Colour Colour::Transparent{553648127};

// A font by face name, size in points and weight (400 normal, 700 bold).
struct Font {
    std::string face = "宋体";
    int size = 9;
    int weight = 400;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const Font&, const Font&) = default;
};

// The frame drawn around a control.
enum class Border { None, Box, ShadowBox, Lowered, Raised };

// Horizontal placement of a control's text.
enum class Alignment { Left, Center, Right };

// A rectangle in layout units: the unit of every position and size, converted to pixels by
// the front end at one fixed ratio per axis.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // True when `inner` lies wholly inside this rectangle.
    bool contains(const Rect& inner) const {
        return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
               inner.y + inner.height <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The fixed ratio of layout units to screen pixels, per axis, as the forms platform had it at
// 96 dots per inch: 32 units for 7 pixels across, 4 units for 1 pixel down.
struct UnitRatio {
    int units;
    int pixels;
};
inline constexpr UnitRatio units_across_per_pixels{32, 7};
inline constexpr UnitRatio units_down_per_pixels{4, 1};

// The mouse pointer shapes scripts ask for.
enum class Pointer { Arrow, HourGlass, Hand, Beam, Cross };

}  // namespace rt::ui
