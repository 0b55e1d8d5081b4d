/*
 * Builds the printed document from a DataWindow in stages. sheet_of settles paper, margins and
 * zoom and fills the geometry that all later steps need; sheet_plans then gets the page plan and
 * adds the sheets for continued texts. Only when that list is complete can pages be numbered, and
 * only numbered pages can get their draw items, because page() and pageCount() may appear in them.
 * page_rows stops after the planning.
 */
#include "runtime/print/layout.h"

#include <algorithm>

#include "runtime/print/band_items.h"
#include "runtime/print/continued_text.h"
#include "runtime/print/page_plan.h"
#include "runtime/print/print_error.h"

namespace rt::print {
namespace {

// The paper, its content box and the geometry of the bands on it.
Document sheet_of(const dw::DataWindow& dw, PageGeometry& g) {
    const dw::Definition& d = dw.definition();
    const dw::PrintSettings& ps = d.print;
    auto upright = paper_size(ps.paper);
    if (!upright) throw PrintError("不支持的纸张：" + ps.paper);

    Document doc;
    doc.name = ps.document_name.empty() ? dw.data_object() : ps.document_name;
    doc.paper = {ps.paper, *upright, ps.orientation == 1};
    Size size = doc.paper.size();
    // Margins use the unzoomed unit, while the bands use g.scale, which includes the zoom.
    const Scale unit = points_per_unit(d.units);
    auto across = [&](int v) { return std::max(0, v) * unit.x; };
    auto down = [&](int v) { return std::max(0, v) * unit.y; };
    double left = across(ps.margin_left), top = down(ps.margin_top);
    doc.content = {left, top, size.width - left - across(ps.margin_right),
                   size.height - top - down(ps.margin_bottom)};
    if (doc.content.width < 1 || doc.content.height < 1)
        throw PrintError("页边距超出了纸张（" + ps.paper + "）");

    // Zoom is held between 10 and 1000 percent, so a setting of 5 gives 0.1 and the scale never
    // becomes zero through it.
    g.zoom = std::clamp(ps.zoom, 10, 1000) / 100.0;
    g.scale = unit * g.zoom;
    g.content = doc.content;
    return doc;
}

// The planned pages, each followed by the further sheets its continued texts run onto;
// `sheets` gets 0 for a planned page and k for its k-th further sheet.
std::vector<PagePlan> sheet_plans(const dw::DataWindow& dw, const PageGeometry& g,
                                  std::vector<std::size_t>& sheets) {
    std::vector<PagePlan> planned = plan_pages(dw, g);
    std::vector<PagePlan> plans;
    for (std::size_t p = 0; p < planned.size(); ++p) {
        std::size_t extra = 0;
        // Texts of different bands continue side by side on the same further sheets, so the
        // largest need counts, not the sum.
        for (const PlacedBand& band : planned[p].bands)
            extra = std::max(extra, continued_sheets(dw, band, g));
        for (std::size_t k = 0; k <= extra; ++k) {
            sheets.push_back(k);
            plans.push_back(planned[p]);
            // A copied restart flag would begin a new page count on each further sheet.
            if (k > 0) plans.back().restarts_count = false;
        }
    }
    return plans;
}

// Lays out every page, or only page `only` (from 1) with its draw items when it is not 0.
Document lay_out_pages(const dw::DataWindow& dw, long only) {
    PageGeometry g;
    Document doc = sheet_of(dw, g);
    std::vector<std::size_t> sheets;
    std::vector<PagePlan> plans = sheet_plans(dw, g, sheets);

    // Page numbers, and counts per run of pages between resets of the page count.
    doc.pages.resize(plans.size());
    for (std::size_t start = 0; start < plans.size();) {
        // The run's first page is taken without looking at its flag, so every pass moves forward.
        // With five pages of which the fourth restarts, the numbers are 1 to 3 of 3, then 1 to 2
        // of 2.
        std::size_t end = start + 1;
        while (end < plans.size() && !plans[end].restarts_count)
            ++end;
        for (std::size_t i = start; i < end; ++i) {
            doc.pages[i].number = static_cast<long>(i - start + 1);
            doc.pages[i].count = static_cast<long>(end - start);
        }
        start = end;
    }
    for (std::size_t i = 0; i < plans.size(); ++i) {
        Page& page = doc.pages[i];
        const PagePlan& plan = plans[i];
        page.first_row = plan.first_row;
        page.last_row = plan.last_row;
        // `only` is a position in the whole document, not the page number, which may restart.
        // Numbers and rows are set before the skip, so the other pages keep them.
        if (only != 0 && static_cast<long>(i) + 1 != only) continue;
        // A page without rows gets the range 1 to 0, which is empty.
        dw::PageFrame frame{page.number, page.count, plan.first_row > 0 ? plan.first_row : 1,
                            plan.first_row > 0 ? plan.last_row : 0};
        // The scope has to live until the last band's items are made.
        dw::DataWindow::PageScope scope(dw, frame);
        std::size_t sheet = sheets[i];
        for (const PlacedBand& band : plan.bands) {
            bool frame_band = band.band == "header" || band.band == "footer";
            // Header and footer are drawn in full on further sheets too; a body band appears there
            // only if its own continued texts reach that sheet.
            if (sheet == 0 || frame_band)
                add_band_items(dw, band, g, page.items);
            else if (continued_sheets(dw, band, g) >= sheet)
                add_band_items(dw, band, g, page.items, sheet);
        }
    }
    return doc;
}

}  // namespace

Document lay_out(const dw::DataWindow& dw) {
    return lay_out_pages(dw, 0);
}

Document lay_out(const dw::DataWindow& dw, long page) {
    return lay_out_pages(dw, std::max(1L, page));
}

std::vector<dw::PageRows> page_rows(const dw::DataWindow& dw) {
    std::vector<dw::PageRows> rows;
    try {
        PageGeometry g;
        sheet_of(dw, g);
        std::vector<std::size_t> sheets;
        for (const PagePlan& plan : sheet_plans(dw, g, sheets))
            rows.push_back({plan.first_row, plan.last_row});
    } catch (const PrintError&) {
        // Only PrintError is turned into the single page without rows; other exceptions reach the
        // caller.
        rows.clear();
    }
    if (rows.empty()) rows.push_back({});
    return rows;
}

}  // namespace rt::print
