#pragma once
// Nested reports on the printed page. A report object shows its child (DataWindow::report_child
// of the band's row): the child's header band once, then one detail band per child row, in the
// child's own layout units and fonts (the parent's zoom applied). A report is as tall as its
// rows need and never shorter than defined: the band grows by what its reports need beyond
// their defined heights, and every object of the band whose top lies at or below a report's
// defined bottom edge moves down by what that report (and each one above it) grew. Where the
// page plan cuts a grown band across sheets, it cuts between child rows (`breaks`).
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/print/page.h"
#include "runtime/print/page_plan.h"

namespace rt::print {

struct ReportPlace {
    int object = -1;  // index of the report object in the definition
    const dw::DataWindow* child = nullptr;
    double top = 0;     // points below the band's top, moved by the reports above it
    double header = 0;  // the child's header band, points
    double detail = 0;  // one child row, points
    double bottom = 0;  // the defined bottom edge, points below the band's top (unmoved)
    double grow = 0;    // beyond the defined height
};

struct Stretch {
    std::vector<ReportPlace> reports;
    double extra = 0;            // what the band grows beyond its defined height, points
    std::vector<double> breaks;  // points below the band's top between child rows, ascending
    // How far an object whose defined top lies `y` points below the band's top moves down.
    double shift(double y) const;
};

// The nested reports of a band in a row (0: none) and what they make of it.
Stretch band_stretch(const dw::DataWindow& dw, const std::string& band, long row,
                     const PageGeometry& g);

// The draw items of one report of a placed band: the child's bands that begin on the band's
// part of this page.
void add_report_items(const dw::DataWindow& dw, const ReportPlace& report, const PlacedBand& band,
                      const PageGeometry& g, std::vector<Item>& out);

}  // namespace rt::print
