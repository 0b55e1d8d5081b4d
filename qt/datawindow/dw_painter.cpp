#include "qt/datawindow/dw_painter.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QPainterPath>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <string_view>

#include "qt/look.h"
#include "runtime/base/format.h"

namespace qtfront::dwview {
namespace {

using rt::dw::ColumnDef;
using rt::dw::DataWindow;
using rt::dw::EditStyle;
using rt::dw::LayoutObject;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

const QPalette& palette() {
    static const QPalette p = QApplication::palette();
    return p;
}

Qt::Alignment alignment(const LayoutObject& o, bool multiline) {
    Qt::Alignment h = o.align == LayoutObject::Align::Right    ? Qt::AlignRight
                      : o.align == LayoutObject::Align::Center ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    return h | (multiline ? Qt::AlignTop : Qt::AlignVCenter);
}

void draw_border(QPainter& p, QRect r, int border, QColor ink) {
    switch (border) {
        case 1:  // shadow box
            p.setPen(ink);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.fillRect(QRect(r.left() + 2, r.bottom() + 1, r.width(), 2), Qt::darkGray);
            p.fillRect(QRect(r.right() + 1, r.top() + 2, 2, r.height()), Qt::darkGray);
            break;
        case 2:  // box
        case 3:  // resize
            p.setPen(ink);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case 4:  // underline
            p.setPen(ink);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        case 5:    // 3D lowered
        case 6: {  // 3D raised
            QColor dark(128, 128, 128), light(224, 224, 224);
            if (border == 6) std::swap(dark, light);
            p.setPen(dark);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(light);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            break;
        }
        default:
            break;
    }
}

// A text inside a rectangle, clipped to it, with a little room at the sides.
// The heading text object of a column (<column>_t): in a grid's header band it takes the
// look of a heading cell; the band's other texts (titles, page headings) are drawn as set.
bool is_heading(const rt::dw::Definition& d, const rt::dw::LayoutObject& o) {
    std::string_view name = o.name;
    return name.size() > 2 && name.ends_with("_t") &&
           d.column_index(name.substr(0, name.size() - 2)) >= 0;
}

void draw_text(QPainter& p, QRect r, const QString& text, Qt::Alignment align, bool wrap) {
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    QRect inner = r.adjusted(2, wrap ? 1 : 0, -2, 0);
    p.drawText(inner, static_cast<int>(align) | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
               text);
    p.restore();
}

// A text object (a label or a heading) on one line. The installed faces draw a little wider and
// taller than the system's own (宋体 9 point is 12 pixels high there), and the layouts give
// labels just their text's room: the line is narrowed to fit its box, by at most a fifth, and
// its glyphs are centred in the box's height, spilling evenly when taller, so that a heading
// such as "单位代码" is not cut. A label's border lies around its box (border_rect).
void draw_label(QPainter& p, QRect r, const QString& text, Qt::Alignment align) {
    p.save();
    QFont f = p.font();
    int room = r.width() - 2;
    for (int stretch = 100; stretch > 80 && QFontMetrics(f).horizontalAdvance(text) > room;) {
        f.setStretch(stretch -= 2);
        p.setFont(f);
    }
    QFontMetrics fm(f);
    QRect ink = fm.tightBoundingRect(text);
    int width = fm.horizontalAdvance(text);
    int x = align & Qt::AlignRight     ? r.right() - width
            : align & Qt::AlignHCenter ? r.left() + (r.width() - width + 1) / 2
                                       : r.left() + 1;
    int baseline = r.top() + (r.height() - ink.height()) / 2 - ink.top();
    int top = std::min(r.top(), baseline + ink.top());
    p.setClipRect(QRect(r.left(), top, r.width(), std::max(r.height(), ink.height())),
                  Qt::IntersectClip);
    p.drawText(QPoint(x, baseline), text);
    p.restore();
}

// The rectangle a border is drawn on: a text object's border lies around its box, as the
// platform draws it, leaving the whole box to the text; other objects' borders lie on the
// edge of their box, with their editor inside (border_width).
QRect border_rect(const LayoutObject& o, QRect r) {
    return o.kind == LayoutObject::Kind::Text && o.border != 0 ? r.adjusted(-1, -1, 1, 1) : r;
}

void draw_check(QPainter& p, QRect r, bool ticked, const QString& text, bool text_left,
                QColor ink) {
    int side = std::min({13, r.height() - 2, r.width()});
    if (side < 4) return;
    int y = r.top() + (r.height() - side) / 2;
    int x = text_left && !text.isEmpty() ? r.right() - side - 1 : r.left() + 2;
    if (text.isEmpty()) x = r.left() + (r.width() - side) / 2;
    QRect box(x, y, side, side);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(box, Qt::white);
    p.setPen(QPen(ink, 1));
    p.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    if (ticked) {
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.5);
        tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
        tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.25);
        p.setPen(QPen(ink, std::max(1.5, side / 7.0)));
        p.drawPath(tick);
    }
    p.restore();
    if (!text.isEmpty()) {
        QRect t = text_left
                      ? QRect(r.left(), r.top(), x - r.left() - 2, r.height())
                      : QRect(box.right() + 4, r.top(), r.right() - box.right() - 4, r.height());
        draw_text(p, t, text, Qt::AlignLeft | Qt::AlignVCenter, false);
    }
}

void draw_radios(QPainter& p, QRect r, const EditStyle& e, const std::string& value, QColor ink) {
    int n = static_cast<int>(e.codes.size());
    for (int i = 0; i < n; ++i) {
        const auto& code = e.codes[static_cast<std::size_t>(i)];
        QRect cell = radio_rect(r, n, e.columns, i);
        int side = std::min({12, cell.height() - 2, cell.width()});
        if (side < 4) continue;
        QRect dot(cell.left() + 2, cell.top() + (cell.height() - side) / 2, side, side);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(dot).adjusted(0.5, 0.5, -0.5, -0.5));
        if (code.data == value) {
            p.setBrush(ink);
            p.drawEllipse(QRectF(dot).adjusted(side * 0.3, side * 0.3, -side * 0.3, -side * 0.3));
        }
        p.restore();
        QRect t(dot.right() + 4, cell.top(), cell.right() - dot.right() - 4, cell.height());
        draw_text(p, t, qs(code.display), Qt::AlignLeft | Qt::AlignVCenter, false);
    }
}

// The text shown for a compute object (its value with the compute's format).
QString compute_text(const DataWindow& dw, const std::string& name, long row) {
    int k = dw.compute_index(name);
    if (k < 0) return {};
    try {
        rt::Value v = dw.compute_value(rt::dw::Buffer::Primary, row, k);
        return qs(rt::string(v, dw.definition().computes[static_cast<std::size_t>(k)].format));
    } catch (const std::exception&) {
        return {};
    }
}

void draw_column(QPainter& p, const DataWindow& dw, const LayoutObject& o, QRect r, long row,
                 QColor ink) {
    int c = dw.column_index(o.text);
    if (c < 0 || row < 1) return;
    const ColumnDef& cd = dw.column(c);
    switch (cd.edit.kind) {
        case EditStyle::Kind::CheckBox:
            draw_check(p, r, dw.check_box_ticked(row, c + 1), qs(cd.edit.text), cd.edit.text_left,
                       ink);
            return;
        case EditStyle::Kind::RadioButtons:
            draw_radios(p, r, cd.edit, dw.get_item(row, c + 1).to_text(), ink);
            return;
        case EditStyle::Kind::DropDownList:
        case EditStyle::Kind::DropDownDW:
            if (cd.edit.show_arrow) {
                QRect arrow = list_arrow_rect(r);
                draw_text(p, r.adjusted(0, 0, -arrow.width(), 0), qs(dw.display_text(row, c + 1)),
                          alignment(o, false), false);
                QStyleOptionButton button;
                button.rect = arrow;
                button.palette = palette();
                button.state = QStyle::State_Enabled | QStyle::State_Raised;
                QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &p);
                QStyleOption mark;
                mark.rect = arrow.adjusted(3, 3, -3, -3);
                mark.palette = palette();
                mark.state = QStyle::State_Enabled;
                QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &mark, &p);
                return;
            }
            break;
        default:
            break;
    }
    bool multi = cd.edit.kind == EditStyle::Kind::MultiLine || o.multiline;
    draw_text(p, r, qs(dw.display_text(row, c + 1)), alignment(o, multi), multi);
}

}  // namespace

std::optional<QColor> attribute_colour(const rt::dw::DataWindow& dw, const rt::dw::Attr& attr,
                                       long row) {
    if (!attr.is_expression() && attr.constant.empty()) return std::nullopt;
    rt::Value v = dw.attribute(attr, row);
    if (v.is_null() || !v.is_number()) return std::nullopt;
    rt::ui::Colour c{v.as_long()};
    return fill_colour(c);
}

QFont object_font(const rt::dw::Font& f) {
    return to_qfont(rt::ui::Font{f.face, f.size, f.bold ? 700 : 400, f.italic, f.underline});
}

QRect radio_rect(QRect rect, int count, int columns, int i) {
    columns = std::clamp(columns, 1, std::max(1, count));
    int per_column = (count + columns - 1) / columns;
    int w = rect.width() / columns, h = rect.height() / std::max(1, per_column);
    return QRect(rect.left() + (i / per_column) * w, rect.top() + (i % per_column) * h, w, h);
}

QRect list_arrow_rect(QRect cell) {
    int side = std::min(cell.height(), 18);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

int border_width(int border) {
    return border == 0 || border == 4 ? 0 : 1;
}

void paint_datawindow(QPainter& p, const DataWindow& dw, const Layout& layout, QRect area,
                      Pictures& pictures, const PaintOptions& options) {
    const QPalette& pal = palette();
    if (!dw.has_object()) {
        p.fillRect(area, pal.color(QPalette::Base));
        return;
    }
    const rt::dw::Definition& d = dw.definition();
    long first = dw.first_row_on_page();
    p.fillRect(area, attribute_colour(dw, d.color, first).value_or(Qt::white));
    bool grid = d.style == rt::dw::Definition::Style::Grid;
    long current = dw.get_row();
    int grid_right = std::min(area.right(), layout.right_edge());

    for (const PlacedBand& band : layout.bands()) {
        QRect band_rect(area.left(), band.top, area.width(), band.height);
        const rt::dw::Band* b = band.name == "header"    ? &d.header
                                : band.name == "footer"  ? &d.footer
                                : band.name == "summary" ? &d.summary
                                : band.is_detail()       ? &d.detail
                                                         : nullptr;
        if (b)
            if (auto fill = attribute_colour(dw, b->color, band.row)) p.fillRect(band_rect, *fill);
        bool selected = band.is_detail() && (options.highlight ? band.row == *options.highlight
                                                               : dw.is_selected(band.row));
        if (selected) p.fillRect(band_rect, pal.color(QPalette::Highlight));

        p.save();
        p.setClipRect(band_rect);
        for (std::size_t i = 0; i < d.objects.size(); ++i) {
            const LayoutObject& o = d.objects[i];
            if (o.band != band.name || !dw.object_visible(static_cast<int>(i), band.row)) continue;
            QRect r = layout.object_rect(o, band);
            if (!r.intersects(area)) continue;
            QColor ink = selected ? pal.color(QPalette::HighlightedText)
                                  : attribute_colour(dw, o.color, band.row).value_or(Qt::black);
            if (!selected)
                if (auto fill = attribute_colour(dw, o.background, band.row)) p.fillRect(r, *fill);
            p.setFont(object_font(o.font));
            p.setPen(ink);
            switch (o.kind) {
                case LayoutObject::Kind::Text:
                    if (grid && band.name == "header" && o.border == 0 && is_heading(d, o)) {
                        p.fillRect(r, pal.color(QPalette::Button));
                        qDrawShadePanel(&p, r, pal, false, 1);
                        p.setPen(pal.color(QPalette::ButtonText));
                    }
                    if (o.multiline)
                        draw_text(p, r, qs(o.text), alignment(o, true), true);
                    else
                        draw_label(p, r, qs(o.text), alignment(o, false));
                    break;
                case LayoutObject::Kind::Column:
                    draw_column(p, dw, o, r, band.row, ink);
                    break;
                case LayoutObject::Kind::Compute:
                    draw_text(p, r, compute_text(dw, o.name, band.row), alignment(o, o.multiline),
                              o.multiline);
                    break;
                case LayoutObject::Kind::Line:
                    p.setPen(QPen(ink, std::max(1, layout.scale().px_y(o.line_width))));
                    p.drawLine(layout.object_line(o, band));
                    break;
                case LayoutObject::Kind::Rectangle:
                case LayoutObject::Kind::Ellipse: {
                    p.setPen(QPen(ink, std::max(1, layout.scale().px_y(o.line_width))));
                    p.setBrush(Qt::NoBrush);
                    QRect inner = r.adjusted(0, 0, -1, -1);
                    if (o.kind == LayoutObject::Kind::Ellipse)
                        p.drawEllipse(inner);
                    else
                        p.drawRect(inner);
                    break;
                }
                case LayoutObject::Kind::Picture: {
                    QPixmap pm = pictures.pixmap(o.picture);
                    if (!pm.isNull()) p.drawPixmap(r, pm);
                    break;
                }
                case LayoutObject::Kind::Report:
                    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                    break;
            }
            draw_border(p, border_rect(o, r), o.border, ink);
        }
        p.restore();

        if (grid && (band.is_detail() || band.name == "header")) {
            // Grid lines: under each row and to the right of each column.
            p.setPen(QColor(192, 192, 192));
            p.drawLine(area.left(), band.top + band.height - 1, grid_right,
                       band.top + band.height - 1);
            if (band.is_detail())
                for (const LayoutObject& o : d.objects)
                    if (o.band == "detail" && o.kind == LayoutObject::Kind::Column) {
                        int x = layout.object_rect(o, band).right() + 1;
                        p.drawLine(x, band.top, x, band.top + band.height - 1);
                    }
        }
        if (band.is_detail() && band.row == current &&
            dw.row_focus_indicator() == rt::dw::DataWindow::FocusIndicator::Hand) {
            // The row focus indicator: a pointing hand at the left of the current row.
            int h = std::min(band.height - 2, 10), y = band.top + (band.height - h) / 2;
            QPolygon arrow(
                {QPoint(2, y), QPoint(2 + layout.margin() - 5, y + h / 2), QPoint(2, y + h)});
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::black);
            p.setBrush(QColor(0, 0, 128));
            p.drawPolygon(arrow);
            p.restore();
        }
    }
}

}  // namespace qtfront::dwview
