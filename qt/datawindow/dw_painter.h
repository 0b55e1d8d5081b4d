#pragma once
// Paints a DataWindow from its definition and the engine: the object's and the bands'
// backgrounds, then every object in definition order with its attributes evaluated for the
// band's row (visible, colours; 553648127 and 536870912 draw no fill of their own), texts,
// column values as their edit style shows them (display formats, code tables and drop-down
// children translated, check boxes ticked only for their on value, radio buttons in N
// columns, passwords masked), computed fields, lines, rectangles, ellipses and pictures;
// grid lines and raised headings of a grid; selected rows highlighted; the row focus
// indicator at the current row.
#include <QColor>
#include <QPainter>
#include <optional>

#include "qt/datawindow/dw_layout.h"
#include "qt/pictures.h"
#include "runtime/dw/control/datawindow_control.h"

namespace qtfront::dwview {

// The colour of an attribute for a row (a colour number, or an expression giving one);
// nullopt for none (empty, transparent 553648127, default 536870912, a bad value).
std::optional<QColor> attribute_colour(const rt::dw::DataWindow& dw, const rt::dw::Attr& attr,
                                       long row);
// The Qt font of a definition font.
QFont object_font(const rt::dw::Font& font);

// Radio buttons of `codes` laid out in `columns` columns inside `rect`, filled column by
// column: the rectangle of entry i.
QRect radio_rect(QRect rect, int count, int columns, int i);

// The width of an object border's frame on each side (the editor of an item lies inside).
int border_width(int border);

// The arrow button of a drop-down cell whose arrow shows in every row, at the right of the
// cell `cell` (the same place as the editor's own arrow).
QRect list_arrow_rect(QRect cell);

// How a DataWindow is painted besides what its definition and rows say.
struct PaintOptions {
    // The one row drawn highlighted in place of the selected rows (a drop-down list's row
    // under the pointer), when set.
    std::optional<long> highlight{};
};

void paint_datawindow(QPainter& p, const rt::dw::DataWindow& dw, const Layout& layout, QRect area,
                      Pictures& pictures, const PaintOptions& options = {});

}  // namespace qtfront::dwview
