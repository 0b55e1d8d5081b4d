#pragma once
// The draw items of one band placed on a page: its background, then its objects in definition
// order (the later over the earlier) with their attributes evaluated for the band's row --
// visible, colours, the text of columns as their edit style shows it (display formats, code
// tables, drop-down children, check boxes and radio buttons), computed fields -- and the grid
// lines of a grid. Call it inside the page's DataWindow::PageScope, so that page() and
// pageCount() answer for the page. Where a band is cut across pages, lines, rectangles and
// ellipses print on every part they cross and the other objects on the part where they begin.
// Nested reports print their child's rows and grow the band (nested_reports.h); continued
// texts carry their lines, the part that fits the frame on each sheet (continued_text.h).
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/print/page.h"
#include "runtime/print/page_plan.h"

namespace rt::print {

// `sheet`: 0 for the band's own sheet; k for the k-th further sheet its continued texts run
// onto, which shows only the band's texts, lines, rectangles and the continued texts' lines.
void add_band_items(const dw::DataWindow& dw, const PlacedBand& band, const PageGeometry& geometry,
                    std::vector<Item>& out, std::size_t sheet = 0);

// The items of the band's continued texts, each with all its lines.
std::vector<Item> continued_items(const dw::DataWindow& dw, const PlacedBand& band,
                                  const PageGeometry& geometry);

}  // namespace rt::print
