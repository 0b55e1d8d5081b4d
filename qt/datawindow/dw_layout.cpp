#include "qt/datawindow/dw_layout.h"

#include <algorithm>
#include <cmath>

#include "qt/layout_units.h"
#include "runtime/dw/control/datawindow_control.h"

namespace qtfront::dwview {

using rt::dw::LayoutObject;

int Scale::px_x(int units) const {
    return static_cast<int>(std::lround(units * x));
}

int Scale::px_y(int units) const {
    return static_cast<int>(std::lround(units * y));
}

Scale scale_of(rt::dw::Units units) {
    switch (units) {
        case rt::dw::Units::Pixels:
            return {1.0, 1.0};
        case rt::dw::Units::InchThousandths:
            return {0.096, 0.096};
        case rt::dw::Units::CmThousandths:
            return {96.0 / 2540.0, 96.0 / 2540.0};
        case rt::dw::Units::Layout:
            return {units::x_pixels_per_unit, units::y_pixels_per_unit};
    }
    return {};
}

Layout::Layout(const rt::dw::DataWindow& dw, QSize viewport, int x_offset, long first_row,
               int y_offset)
    : dw_(dw), x_offset_(x_offset) {
    if (!dw.has_object()) return;
    const rt::dw::Definition& d = dw.definition();
    scale_ = scale_of(d.units);
    if (dw.row_focus_indicator() == rt::dw::DataWindow::FocusIndicator::Hand) margin_ = 12;
    x_offset_ -= margin_;
    for (const LayoutObject& o : d.objects)
        content_width_ = std::max(content_width_, scale_.px_x(o.x + std::max(0, o.width)));
    content_width_ += margin_;

    long rows = dw.row_count();
    long first =
        rows == 0 ? 0 : std::clamp(first_row > 0 ? first_row : dw.first_row_on_page(), 1L, rows);
    int header = scale_.px_y(d.header.height), footer = scale_.px_y(d.footer.height);
    int bottom = std::max(header, viewport.height() - footer);
    int top = 0;
    place("header", first, header, top);
    top -= std::max(0, y_offset);  // the rows scrolled up under the header by pixels
    long fitting = 0;
    int levels = static_cast<int>(d.groups.size());
    for (long r = first; r >= 1 && r <= rows && top < bottom; ++r) {
        for (int g = 1; g <= levels; ++g)
            if (group_starts(g, r))
                place("header." + std::to_string(g), r,
                      scale_.px_y(d.groups[static_cast<std::size_t>(g - 1)].header.height), top);
        int h = std::max(1, scale_.px_y(d.detail.height));
        if (top + h <= bottom) ++fitting;
        place("detail", r, h, top);
        for (int g = levels; g >= 1; --g)
            if (r == rows || group_starts(g, r + 1))
                place("trailer." + std::to_string(g), r,
                      scale_.px_y(d.groups[static_cast<std::size_t>(g - 1)].trailer.height), top);
        if (r == rows) place("summary", rows, scale_.px_y(d.summary.height), top);
    }
    if (rows == 0) place("summary", 0, scale_.px_y(d.summary.height), top);
    // The page holds as many rows as fit, also where the rows end before its foot.
    int detail = std::max(1, scale_.px_y(d.detail.height));
    if (top < bottom) fitting += (bottom - std::max(top, header)) / detail;
    rows_fitting_ = std::max(1L, fitting);
    if (y_offset > 0 && !bands_.empty() && bands_.front().name == "header")
        std::rotate(bands_.begin(), bands_.begin() + 1, bands_.end());  // drawn over the rows
    int footer_top = viewport.height() - footer;
    if (footer > 0) bands_.push_back({"footer", first, footer_top, footer});
}

void Layout::place(const std::string& name, long row, int height, int& top) {
    if (height <= 0) return;
    bands_.push_back({name, row, top, height});
    top += height;
}

bool Layout::group_starts(int level, long row) const {
    if (row <= 1) return true;
    const rt::dw::Definition& d = dw_.definition();
    for (int g = 0; g < level; ++g)
        for (const std::string& col : d.groups[static_cast<std::size_t>(g)].by)
            if (!(dw_.get_item(row, col) == dw_.get_item(row - 1, col))) return true;
    return false;
}

QRect Layout::object_rect(const LayoutObject& o, const PlacedBand& band) const {
    int x = scale_.px_x(o.x) - x_offset_;
    int y = band.top + scale_.px_y(o.y);
    return QRect(x, y, scale_.px_x(o.width), scale_.px_y(o.height)).normalized();
}

QLine Layout::object_line(const LayoutObject& o, const PlacedBand& band) const {
    return QLine(scale_.px_x(o.x) - x_offset_, band.top + scale_.px_y(o.y),
                 scale_.px_x(o.x + o.width) - x_offset_, band.top + scale_.px_y(o.y + o.height));
}

bool Layout::column_under(int above, const PlacedBand& band, QPoint p) const {
    const auto& objects = dw_.definition().objects;
    for (int i = above - 1; i >= 0; --i) {
        const LayoutObject& o = objects[static_cast<std::size_t>(i)];
        if (o.kind == LayoutObject::Kind::Column && o.band == band.name &&
            dw_.object_visible(i, band.row) &&
            object_rect(o, band).adjusted(0, 0, 1, 1).contains(p))
            return true;
    }
    return false;
}

const PlacedBand* Layout::detail_of(long row) const {
    for (const PlacedBand& b : bands_)
        if (b.is_detail() && b.row == row) return &b;
    return nullptr;
}

Hit Layout::hit(QPoint p) const {
    Hit h;
    h.object = rt::dw::no_object;
    const PlacedBand* band = nullptr;
    // The footer lies over the rows that run below it.
    for (const PlacedBand& b : bands_)
        if (p.y() >= b.top && p.y() < b.top + b.height) band = &b;
    if (!band || !dw_.has_object()) return h;
    if (band->is_detail()) h.row = band->row;
    const auto& objects = dw_.definition().objects;
    // The topmost object there; shapes only where no other object is.
    int shape = -1;
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i) {
        const LayoutObject& o = objects[static_cast<std::size_t>(i)];
        if (o.band != band->name || !dw_.object_visible(i, band->row)) continue;
        QRect r = object_rect(o, *band);
        if (!r.adjusted(0, 0, 1, 1).contains(p)) continue;
        // Shapes, and pictures that lie over a column (the arrow of a picker cell), take a
        // click only where no other object is.
        bool is_shape = o.kind == LayoutObject::Kind::Line ||
                        o.kind == LayoutObject::Kind::Rectangle ||
                        o.kind == LayoutObject::Kind::Ellipse ||
                        (o.kind == LayoutObject::Kind::Picture && column_under(i, *band, p));
        if (is_shape) {
            if (shape < 0) shape = i;
            continue;
        }
        shape = i;
        break;
    }
    if (shape >= 0) {
        const LayoutObject& o = objects[static_cast<std::size_t>(shape)];
        h.object = o.name;
        h.object_index = shape;
        h.at = p - object_rect(o, *band).topLeft();
    }
    return h;
}

}  // namespace qtfront::dwview
