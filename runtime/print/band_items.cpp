#include "runtime/print/band_items.h"

#include <algorithm>

#include "runtime/base/format.h"
#include "runtime/print/continued_text.h"
#include "runtime/print/fitted_text.h"
#include "runtime/print/nested_reports.h"

namespace rt::print {
namespace {

using dw::EditStyle;
using dw::LayoutObject;

constexpr double kSlack = 1e-6;
constexpr std::int64_t kWhite = 16777215;
const ui::Colour kGridLine = ui::Colour::Silver;

std::optional<ui::Colour> colour(const dw::DataWindow& dw, const dw::Attr& attr, long row) {
    if (!attr.is_expression() && attr.constant.empty()) return std::nullopt;
    Value v = dw.attribute(attr, row);
    if (v.is_null() || !v.is_number()) return std::nullopt;
    try {
        return ui::Colour{v.as_long()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool is_shape(LayoutObject::Kind k) {
    return k == LayoutObject::Kind::Line || k == LayoutObject::Kind::Rectangle ||
           k == LayoutObject::Kind::Ellipse;
}

std::string compute_text(const dw::DataWindow& dw, const std::string& compute, long row) {
    int k = dw.compute_index(compute);
    if (k < 0) return {};
    try {
        Value v = dw.compute_value(dw::Buffer::Primary, row, k);
        return rt::string(v, dw.definition().computes[static_cast<std::size_t>(k)].format);
    } catch (const std::exception&) {
        return {};
    }
}

// A column object as its edit style shows the row's value; false when it shows nothing.
bool fill_column(const dw::DataWindow& dw, const LayoutObject& o, long row, Item& it) {
    int c = dw.column_index(o.text);
    if (c < 0 || row < 1 || row > dw.row_count()) return false;
    const dw::ColumnDef& cd = dw.column(c);
    switch (cd.edit.kind) {
        case EditStyle::Kind::CheckBox:
            it.kind = Item::Kind::CheckBox;
            it.ticked = dw.check_box_ticked(row, c + 1);
            it.text = cd.edit.text;
            it.text_left = cd.edit.text_left;
            return true;
        case EditStyle::Kind::RadioButtons: {
            it.kind = Item::Kind::RadioButtons;
            Value v = dw.get_item(row, c + 1);
            std::string data = v.is_null() ? std::string() : v.to_text();
            for (const auto& code : cd.edit.codes) {
                if (!v.is_null() && code.data == data)
                    it.selected = static_cast<int>(it.options.size());
                it.options.push_back(code.display);
            }
            it.columns = cd.edit.columns;
            return true;
        }
        default:
            it.kind = Item::Kind::Text;
            it.text = dw.display_text(row, c + 1);
            it.wrap = cd.edit.kind == EditStyle::Kind::MultiLine || o.multiline;
            return true;
    }
}

Box frame_of(const LayoutObject& o, const PlacedBand& band, const PageGeometry& g) {
    Box b{g.content.x + o.x * g.scale.x, band.top + o.y * g.scale.y, o.width * g.scale.x,
          o.height * g.scale.y};
    if (o.kind == LayoutObject::Kind::Line) return b;  // a line keeps its direction
    if (b.width < 0) b = {b.x + b.width, b.y, -b.width, b.height};
    if (b.height < 0) b = {b.x, b.y + b.height, b.width, -b.height};
    return b;
}

void add_grid_lines(const dw::Definition& d, const PlacedBand& band, const PageGeometry& g,
                    const Box& clip, double band_bottom, std::vector<Item>& out) {
    double right = g.content.x;
    std::vector<double> edges;
    for (const LayoutObject& o : d.objects)
        if (o.band == "detail" && o.kind == LayoutObject::Kind::Column) {
            double x = g.content.x + (o.x + o.width) * g.scale.x;
            edges.push_back(x);
            right = std::max(right, x);
        }
    right = std::min(right, g.content.right());
    auto line = [&](double x1, double y1, double x2, double y2) {
        Item it;
        it.kind = Item::Kind::Line;
        it.row = band.row;
        it.frame = {x1, y1, x2 - x1, y2 - y1};
        it.clip = clip;
        it.ink = kGridLine;
        it.line_width = 0.5;
        out.push_back(std::move(it));
    };
    for (double x : edges)
        line(x, band.top, x, band_bottom);
    line(g.content.x, band_bottom, right, band_bottom);
}

// What a further sheet of continued texts repeats of a band.
bool repeated(LayoutObject::Kind k) {
    return k == LayoutObject::Kind::Text || k == LayoutObject::Kind::Line ||
           k == LayoutObject::Kind::Rectangle;
}

// The part of a continued text's lines that sheet `sheet` shows; `whole`: all of them.
void continue_text(Item& it, std::size_t sheet, bool whole) {
    it.wrap = true;
    it.line_height = it.font.size * kContinuedLineHeight;
    it.lines = break_lines(it.text, it.frame.width - 2 * kTextSide, it.font.size);
    if (!whole) {
        std::size_t per = lines_per_frame(it.frame.height, it.font.size);
        std::size_t from = std::min(it.lines.size(), sheet * per);
        std::size_t to = std::min(it.lines.size(), from + per);
        it.lines = std::vector<std::string>(it.lines.begin() + static_cast<std::ptrdiff_t>(from),
                                            it.lines.begin() + static_cast<std::ptrdiff_t>(to));
    }
    it.text.clear();
    for (std::size_t i = 0; i < it.lines.size(); ++i)
        it.text += (i ? "\n" : "") + it.lines[i];
}

void band_items(const dw::DataWindow& dw, const PlacedBand& band, const PageGeometry& g,
                std::vector<Item>& out, std::size_t sheet, bool only_continued) {
    const dw::Definition& d = dw.definition();
    const long row = band.row;
    const Stretch stretch = band_stretch(dw, band.band, row, g);
    const double full = band_height(d, band.band) * g.scale.y + stretch.extra;
    const bool cut =
        band.clip_top > band.top + kSlack || band.clip_bottom < band.top + full - kSlack;
    const Box clip{g.content.x, band.clip_top, g.content.width, band.clip_bottom - band.clip_top};

    auto fill = colour(dw, band_colour(d, band.band), row);
    if (!only_continued && fill && fill->value != kWhite) {
        Item it;
        it.kind = Item::Kind::Fill;
        it.row = row;
        it.frame = clip;
        it.clip = clip;
        it.fill = fill;
        out.push_back(std::move(it));
    }

    for (std::size_t i = 0; i < d.objects.size(); ++i) {
        const LayoutObject& o = d.objects[i];
        if (o.band != band.band) continue;
        if (only_continued && !o.continued) continue;
        if (sheet > 0 && !o.continued && !repeated(o.kind)) continue;
        Box frame = frame_of(o, band, g);
        if (o.kind != LayoutObject::Kind::Report) frame.y += stretch.shift(o.y * g.scale.y);
        // A nested report prints the child's bands that begin on this part.
        if (cut && o.kind != LayoutObject::Kind::Report) {
            double top = std::min(frame.y, frame.bottom()),
                   bottom = std::max(frame.y, frame.bottom());
            bool here = is_shape(o.kind)
                            ? bottom > band.clip_top + kSlack && top < band.clip_bottom - kSlack
                            : top >= band.clip_top - kSlack && top < band.clip_bottom - kSlack;
            if (!here) continue;
        }
        if (!dw.object_visible(static_cast<int>(i), row)) continue;

        Item it;
        it.object = o.name;
        it.row = row;
        it.frame = frame;
        it.clip = clip;
        it.font = {o.font.face, o.font.size * g.zoom, o.font.bold, o.font.italic, o.font.underline};
        it.align = o.align;
        it.ink = colour(dw, o.color, row);
        it.fill = colour(dw, o.background, row);
        it.border = o.border;
        // A pen's width counts down, as the screen draws it.
        it.line_width = std::max(0, o.line_width) * g.scale.y;
        switch (o.kind) {
            case LayoutObject::Kind::Text:
                it.kind = Item::Kind::Text;
                it.text = o.text;
                it.wrap = o.multiline;
                break;
            case LayoutObject::Kind::Column:
                if (!fill_column(dw, o, row, it)) continue;
                break;
            case LayoutObject::Kind::Compute:
                it.kind = Item::Kind::Text;
                it.text = compute_text(dw, o.text, row);
                it.wrap = o.multiline;
                break;
            case LayoutObject::Kind::Line:
                it.kind = Item::Kind::Line;
                break;
            case LayoutObject::Kind::Rectangle:
                it.kind = Item::Kind::Rectangle;
                break;
            case LayoutObject::Kind::Ellipse:
                it.kind = Item::Kind::Ellipse;
                break;
            case LayoutObject::Kind::Picture:
                it.kind = Item::Kind::Picture;
                it.picture = o.picture;
                break;
            case LayoutObject::Kind::Report:
                for (const ReportPlace& r : stretch.reports)
                    if (r.object == static_cast<int>(i)) add_report_items(dw, r, band, g, out);
                continue;
        }
        if (o.continued && it.kind == Item::Kind::Text)
            continue_text(it, sheet, only_continued);
        else
            fit_text(it, g.zoom);
        out.push_back(std::move(it));
    }

    if (sheet == 0 && !only_continued && d.style == dw::Definition::Style::Grid &&
        (band.band == "header" || band.band == "detail"))
        add_grid_lines(d, band, g, clip, band.top + full, out);
}

}  // namespace

void add_band_items(const dw::DataWindow& dw, const PlacedBand& band, const PageGeometry& g,
                    std::vector<Item>& out, std::size_t sheet) {
    band_items(dw, band, g, out, sheet, false);
}

std::vector<Item> continued_items(const dw::DataWindow& dw, const PlacedBand& band,
                                  const PageGeometry& g) {
    std::vector<Item> out;
    band_items(dw, band, g, out, 0, true);
    return out;
}

}  // namespace rt::print
