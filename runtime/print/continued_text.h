#pragma once
// Long texts that continue. A column or compute object defined with `continue: true` is broken
// into lines by the page model, not by the painter, so that the page model knows where a sheet
// ends. The metric is that of the text's GBK form in the CJK faces the front end prints with:
// a double-byte character (every character outside ASCII) is one em of the object's font
// wide, a single-byte one half an em; explicit line breaks are kept; a line is 1.5 em high.
// The lines that do not fit the object's frame continue on following sheets in the same
// frame; each such sheet repeats the band's texts, lines and rectangles (not its other
// columns, computes or pictures), and the sheets stay pages of the one laid-out object.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/print/page_plan.h"

namespace rt::print {

inline constexpr double kContinuedLineHeight = 1.5;  // in ems

// The lines of `text` in a frame `width` points wide, for a font `em` points high.
std::vector<std::string> break_lines(std::string_view text, double width, double em);

// How many lines of that font a frame `height` points high holds (at least one).
std::size_t lines_per_frame(double height, double em);

// How many sheets beyond its own the continued texts of a placed band need.
std::size_t continued_sheets(const dw::DataWindow& dw, const PlacedBand& band,
                             const PageGeometry& g);

}  // namespace rt::print
