#pragma once
// The geometry pass of the page model: where the bands of a DataWindow fall on its printed
// pages. The header band tops every page and the footer band ends it; between them follow,
// row by row, the group headers where a group starts, the detail band, the group trailers
// where a group ends, and the summary band after the last row. A band that does not fit in
// what is left of a page goes to the next one; a band taller than a whole page (a long
// freeform form) is cut across as many pages as it needs. A group that starts a new page or
// resets the page count starts a page of its own.
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/print/page.h"

namespace rt::print {

struct PlacedBand {
    std::string band;  // "header", "detail", "summary", "footer", "header.1", "trailer.1"
    long row = 0;      // the row it shows (0: none)
    double top = 0;    // where the band's y = 0 lies on the page
    double clip_top = 0;
    double clip_bottom = 0;  // the part of the band printed on this page
};

struct PagePlan {
    std::vector<PlacedBand> bands;  // header, the body bands in order, footer
    bool restarts_count = false;    // page() starts again at 1 here
    long first_row = 0;             // the rows shown (0 when none)
    long last_row = 0;
};

struct PageGeometry {
    Scale scale;      // points per unit of the definition, across and down, the zoom applied
    double zoom = 1;  // the report's zoom (1 = 100 %), for font sizes
    Box content;      // the paper inside the margins
};

// The height of a band of the definition ("header", "detail", "header.1" ...) in layout
// units; 0 for a band it does not have.
int band_height(const dw::Definition& d, const std::string& band);
// The background colour of that band (the object's colour where the band has none).
const dw::Attr& band_colour(const dw::Definition& d, const std::string& band);

std::vector<PagePlan> plan_pages(const dw::DataWindow& dw, const PageGeometry& geometry);

}  // namespace rt::print
