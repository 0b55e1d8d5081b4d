/*
 * Measures how far nested reports stretch a band and draws their child rows. band_stretch runs
 * during page planning and gives the extra height and the preferred cut positions.
 * add_report_items later takes a measured ReportPlace and a placed part of the band, and passes
 * the child's bands that begin there to add_band_items with a geometry of their own.
 */
#include "runtime/print/nested_reports.h"

#include <algorithm>

#include "runtime/print/band_items.h"

namespace rt::print {
namespace {

constexpr double kSlack = 1e-6;

}  // namespace

double Stretch::shift(double y) const {
    double s = 0;
    // Compares with the defined, unmoved bottom edges, so `y` must be a defined position too.
    for (const ReportPlace& r : reports)
        if (r.bottom <= y + kSlack) s += r.grow;
    return s;
}

Stretch band_stretch(const dw::DataWindow& dw, const std::string& band, long row,
                     const PageGeometry& g) {
    Stretch st;
    // Row 0 stands for a band without a row; it gets an empty stretch and keeps its defined
    // height.
    if (row < 1 || row > dw.row_count()) return st;
    const dw::Definition& d = dw.definition();
    for (std::size_t i = 0; i < d.objects.size(); ++i) {
        const dw::LayoutObject& o = d.objects[i];
        if (o.kind != dw::LayoutObject::Kind::Report || o.band != band) continue;
        if (!dw.object_visible(static_cast<int>(i), row)) continue;
        const dw::DataWindow* child = dw.report_child(row, o.name);
        if (!child) continue;
        const dw::Definition& cd = child->definition();
        // The child's own units, but the parent's zoom.
        double cs = points_per_unit(cd.units).y * g.zoom;
        ReportPlace p;
        p.object = static_cast<int>(i);
        p.child = child;
        p.top = o.y * g.scale.y;
        p.bottom = (o.y + o.height) * g.scale.y;
        p.header = std::max(0, cd.header.height) * cs;
        p.detail = std::max(0, cd.detail.height) * cs;
        long rows = child->row_count();
        if (rows > 0) {
            double needed = p.header + static_cast<double>(rows) * p.detail;
            // A report 20 points high whose child has a 10 point header and 5 rows of 8 needs 50,
            // so it grows by 30. An empty child adds nothing.
            p.grow = std::max(0.0, needed - o.height * g.scale.y);
        }
        st.reports.push_back(p);
    }
    std::sort(st.reports.begin(), st.reports.end(),
              [](const ReportPlace& a, const ReportPlace& b) { return a.bottom < b.bottom; });
    for (ReportPlace& p : st.reports) {
        // Needs every report's grow, hence this second loop after all are collected.
        p.top += st.shift(p.top);
        st.extra += p.grow;
        long rows = p.child->row_count();
        // Row 0 gives the edge between header and first row, and the last value is the end of the
        // last row.
        for (long r = 0; r <= rows; ++r)
            st.breaks.push_back(p.top + p.header + static_cast<double>(r) * p.detail);
    }
    std::sort(st.breaks.begin(), st.breaks.end());
    return st;
}

void add_report_items(const dw::DataWindow& dw, const ReportPlace& report, const PlacedBand& band,
                      const PageGeometry& g, std::vector<Item>& out) {
    const dw::LayoutObject& o = dw.definition().objects[static_cast<std::size_t>(report.object)];
    const dw::DataWindow& child = *report.child;
    PageGeometry cg;
    cg.zoom = g.zoom;
    cg.scale = points_per_unit(child.definition().units) * g.zoom;
    cg.content = {g.content.x + o.x * g.scale.x, band.top + report.top, o.width * g.scale.x, 0};
    auto part = [&](const std::string& name, long row, double top, double height) {
        if (height <= kSlack) return;
        // Each band of the child prints on the part of the parent where it begins.
        if (top < band.clip_top - kSlack || top >= band.clip_bottom - kSlack) return;
        // A child band that begins here but reaches beyond the parent's part is clipped at that
        // part's end.
        PlacedBand b{name, row, top, top, std::min(band.clip_bottom, top + height)};
        add_band_items(child, b, cg, out);
    };
    double top = band.top + report.top;
    long rows = child.row_count();
    part("header", rows > 0 ? 1 : 0, top, report.header);
    for (long r = 1; r <= rows; ++r)
        part("detail", r, top + report.header + static_cast<double>(r - 1) * report.detail,
             report.detail);
}

}  // namespace rt::print
