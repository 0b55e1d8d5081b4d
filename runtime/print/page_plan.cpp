/*
 * Distributes a report's bands over pages and answers questions about a band by its name. Planner
 * walks the rows once, placing group headers, details and trailers at a cursor that moves down the
 * last page in its list, then the summary. Headers and footers join only after all body bands are
 * placed, since they depend on the rows each page ended up with. A band's height includes the
 * growth that band_stretch reports for its nested reports.
 */
#include "runtime/print/page_plan.h"

#include <algorithm>

#include "runtime/print/nested_reports.h"

namespace rt::print {
namespace {

// Heights below this are rounding, not paper.
constexpr double kSlack = 1e-6;

class Planner {
  public:
    Planner(const dw::DataWindow& dw, const PageGeometry& g)
        : dw_(dw), def_(dw.definition()), g_(g) {
        header_ = height(def_.header.height);
        footer_ = height(def_.footer.height);
        body_top_ = g.content.y + header_;
        // A header and footer that leave no room still leave a sliver, so that every page
        // takes something and the layout ends.
        body_bottom_ = std::max(g.content.bottom() - footer_, body_top_ + 1.0);
    }

    // Good for one call per Planner, as the page list is moved out at the end.
    std::vector<PagePlan> run() {
        pages_.emplace_back();
        cursor_ = body_top_;
        long rows = dw_.row_count();
        int levels = static_cast<int>(def_.groups.size());
        for (long r = 1; r <= rows; ++r) {
            for (int g = 1; g <= levels; ++g) {
                if (!group_starts(g, r)) continue;
                const dw::Group& group = def_.groups[static_cast<std::size_t>(g - 1)];
                if (r > 1 && (group.new_page || group.reset_page_count)) {
                    // A page still empty is used as it is, so a group break right after a page
                    // change leaves no blank page. The restart flag then goes on whichever page is
                    // current.
                    if (page_used()) new_page();
                    if (group.reset_page_count) pages_.back().restarts_count = true;
                }
                body("header." + std::to_string(g), r, group.header.height);
            }
            body("detail", r, def_.detail.height);
            // Trailers close from the innermost group outwards. The test for the last row comes
            // first, so that row r + 1 is read only when it exists.
            for (int g = levels; g >= 1; --g)
                if (r == rows || group_starts(g, r + 1))
                    body("trailer." + std::to_string(g), r,
                         def_.groups[static_cast<std::size_t>(g - 1)].trailer.height);
        }
        // Also runs for a report without rows, where it carries row 0.
        body("summary", rows, def_.summary.height);
        // Page headers added any earlier would make page_used() true for pages without body bands.
        for (PagePlan& p : pages_)
            frame(p);
        return std::move(pages_);
    }

  private:
    double height(int units) const { return std::max(0, units) * g_.scale.y; }

    bool page_used() const { return pages_.back().bands.size() > 0; }

    void new_page() {
        pages_.emplace_back();
        cursor_ = body_top_;
    }

    // A body band as tall as defined and what its nested reports add.
    void body(const std::string& band, long row, int units) {
        Stretch st = band_stretch(dw_, band, row, g_);
        place(band, row, height(units) + st.extra, st.breaks);
    }

    // `breaks`: where a cut falls best (between the rows of nested reports), below the top.
    void place(const std::string& band, long row, double h, const std::vector<double>& breaks) {
        // A band of no height leaves no entry and so does not make the page count as used.
        if (h <= kSlack) return;
        // A band that does not fit the rest of a used page moves whole to the next one; only a
        // band taller than an empty page's body gets cut.
        if (cursor_ + h > body_bottom_ + kSlack && page_used()) new_page();
        // A band taller than what is left of an empty page is cut across pages.
        double done = 0;  // how much of the band earlier pages took
        while (true) {
            // Where the band's own top would lie, above the page's body on later parts, so that
            // its objects keep their offsets. With a body from 100 to 700 and a band of 1000, the
            // first part has top 100 and ends at 700; the second has top -500 and ends at 500.
            double top = cursor_ - done;
            double end = std::min(body_bottom_, top + h);
            if (end < top + h - kSlack)
                for (auto b = breaks.rbegin(); b != breaks.rend(); ++b)
                    if (top + *b <= end + kSlack && top + *b > cursor_ + kSlack) {
                        end = top + *b;
                        break;
                    }
            pages_.back().bands.push_back({band, row, top, cursor_, end});
            done += end - cursor_;
            if (h - done <= kSlack) {
                cursor_ = end;
                return;
            }
            new_page();
        }
    }

    // A change in an outer group's columns also starts every group inside it, even if the inner
    // values stay equal. Only neighbouring rows are compared, so a value that returns later starts
    // a new group.
    bool group_starts(int level, long row) const {
        if (row <= 1) return true;
        for (int g = 0; g < level; ++g)
            for (const std::string& col : def_.groups[static_cast<std::size_t>(g)].by)
                if (!(dw_.get_item(row, col) == dw_.get_item(row - 1, col))) return true;
        return false;
    }

    // Adds header and footer to a page and notes the rows it shows.
    void frame(PagePlan& p) const {
        long first = 0, last = 0;
        for (const PlacedBand& b : p.bands)
            if (b.band == "detail") {
                if (first == 0) first = b.row;
                last = b.row;
            }
        // Without a detail band, the page takes its rows from its other bands: one holding just
        // the summary shows the last row. Bands with row 0 are left out.
        if (first == 0)
            for (const PlacedBand& b : p.bands)
                if (b.row > 0) {
                    if (first == 0) first = b.row;
                    last = b.row;
                }
        p.first_row = first;
        p.last_row = last;
        // Inserted in front because bands are drawn in list order; the footer goes last.
        if (header_ > kSlack)
            p.bands.insert(p.bands.begin(),
                           {"header", first, g_.content.y, g_.content.y, g_.content.y + header_});
        if (footer_ > kSlack) {
            double top = g_.content.bottom() - footer_;
            p.bands.push_back({"footer", first, top, top, top + footer_});
        }
    }

    const dw::DataWindow& dw_;
    const dw::Definition& def_;
    PageGeometry g_;
    // header_ and footer_ are heights; the other three are positions from the top of the paper,
    // all in points.
    double header_ = 0, footer_ = 0, body_top_ = 0, body_bottom_ = 0, cursor_ = 0;
    std::vector<PagePlan> pages_;
};

// Finds a band by name: "trailer.2" gives the trailer of d.groups[1]. A level that is missing, not
// a number, 0 or beyond the defined groups gives null, as does an unknown name.
const dw::Band* band_of(const dw::Definition& d, const std::string& band) {
    if (band == "header") return &d.header;
    if (band == "detail") return &d.detail;
    if (band == "summary") return &d.summary;
    if (band == "footer") return &d.footer;
    auto dot = band.find('.');
    if (dot == std::string::npos) return nullptr;
    std::size_t level = 0;
    for (char c : band.substr(dot + 1)) {
        if (c < '0' || c > '9') return nullptr;
        level = level * 10 + static_cast<std::size_t>(c - '0');
    }
    if (level < 1 || level > d.groups.size()) return nullptr;
    const dw::Group& g = d.groups[level - 1];
    std::string kind = band.substr(0, dot);
    return kind == "header" ? &g.header : kind == "trailer" ? &g.trailer : nullptr;
}

}  // namespace

// The defined height in layout units, without zoom or nested growth; 0 for an unknown band.
int band_height(const dw::Definition& d, const std::string& band) {
    const dw::Band* b = band_of(d, band);
    return b ? b->height : 0;
}

// A band without a colour of its own, or an unknown one, gets the definition's colour. The
// reference points into `d` and lasts only as long as it does.
const dw::Attr& band_colour(const dw::Definition& d, const std::string& band) {
    const dw::Band* b = band_of(d, band);
    bool own = b && (b->color.is_expression() || !b->color.constant.empty());
    return own ? b->color : d.color;
}

std::vector<PagePlan> plan_pages(const dw::DataWindow& dw, const PageGeometry& geometry) {
    return Planner(dw, geometry).run();
}

}  // namespace rt::print
