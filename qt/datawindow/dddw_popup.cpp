#include "qt/datawindow/dddw_popup.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "qt/datawindow/dw_layout.h"
#include "qt/datawindow/dw_painter.h"

namespace qtfront::dwview {

ChildList::ChildList(QWidget* owner, Pictures& pictures,
                     std::function<const rt::dw::DataWindow*()> child)
    : QAbstractScrollArea(owner), pictures_(pictures), child_(std::move(child)) {
    setWindowFlags(Qt::Popup);
    setObjectName(QStringLiteral("dddw_list"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            [this] { viewport()->update(); });
}

namespace {

// Where the longest display text of the list ends in its row, in pixels: the list is at least
// that wide, so that every name shows whole (0 when the column is not shown).
int widest_name(const rt::dw::DataWindow& child, const std::string& display) {
    const rt::dw::Definition& d = child.definition();
    int index = d.object_index(display);
    if (index < 0) return 0;
    const rt::dw::LayoutObject& o = d.objects[static_cast<std::size_t>(index)];
    Scale scale = scale_of(d.units);
    QFontMetrics metrics(object_font(o.font));
    int text = 0;
    for (long r = 1; r <= child.row_count(); ++r)
        text = std::max(text, metrics.horizontalAdvance(
                                  QString::fromStdString(child.display_text(r, display))));
    // The painter keeps two pixels of room at each side of a text.
    return scale.px_x(o.x) + std::min(text + 6, scale.px_x(o.width));
}

}  // namespace

void ChildList::open(QRect cell, const rt::dw::EditStyle& style, const std::string& value) {
    const rt::dw::DataWindow* child = child_();
    if (!child || !child->has_object()) return;
    const rt::dw::Definition& d = child->definition();
    Scale scale = scale_of(d.units);
    long rows = child->row_count();
    lines_ = style.lines > 0 ? style.lines : 10;
    long shown = std::clamp(rows, 1L, lines_);
    int row_h = std::max(1, scale.px_y(d.detail.height));
    int height = scale.px_y(d.header.height) + static_cast<int>(shown) * row_h + 2 * frameWidth();
    int width = std::max(cell.width(), cell.width() * std::max(10, style.width_percent) / 100);
    width = std::max(width, widest_name(*child, style.display_column) + 2 * frameWidth());

    verticalScrollBar()->setRange(0, static_cast<int>(std::max(0L, rows - shown)));
    verticalScrollBar()->setPageStep(static_cast<int>(shown));
    highlight_ = 0;
    for (long r = 1; r <= rows && !highlight_; ++r)
        if (child->get_item(r, style.data_column).to_text() == value) highlight_ = r;
    if (highlight_ > 0) verticalScrollBar()->setValue(static_cast<int>(highlight_ - 1));
    if (verticalScrollBar()->maximum() > 0) width += verticalScrollBar()->sizeHint().width();

    // Below the cell, or above it when the screen has no room below.
    QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    width = std::min(width, area.width());
    QPoint at = cell.bottomLeft() + QPoint(0, 1);
    if (at.y() + height > area.bottom() && cell.top() - height >= area.top())
        at.setY(cell.top() - height);
    setGeometry(QRect(at, QSize(width, height)));
    show();
    setFocus(Qt::PopupFocusReason);
}

void ChildList::paintEvent(QPaintEvent* e) {
    const rt::dw::DataWindow* child = child_();
    QPainter p(viewport());
    if (!child) return;
    Layout l(*child, viewport()->size(), 0, verticalScrollBar()->value() + 1);
    PaintOptions options;
    options.highlight = highlight_;
    paint_datawindow(p, *child, l, e->rect(), pictures_, options);
}

long ChildList::row_at(QPoint point) const {
    const rt::dw::DataWindow* child = child_();
    if (!child) return 0;
    Layout l(*child, viewport()->size(), 0, verticalScrollBar()->value() + 1);
    return l.hit(point).row;
}

void ChildList::highlight(long row) {
    const rt::dw::DataWindow* child = child_();
    if (!child || row < 1 || row > child->row_count() || row == highlight_) return;
    highlight_ = row;
    QScrollBar* bar = verticalScrollBar();
    long first = bar->value() + 1, last = first + bar->pageStep() - 1;
    if (row < first) bar->setValue(static_cast<int>(row - 1));
    if (row > last) bar->setValue(static_cast<int>(row - bar->pageStep()));
    viewport()->update();
}

void ChildList::choose(long row) {
    hide();
    if (row > 0 && chosen) chosen(row);
}

// The viewport's mouse events arrive here in its own coordinates.
void ChildList::mouseMoveEvent(QMouseEvent* e) {
    highlight(row_at(e->position().toPoint()));
}

void ChildList::mouseReleaseEvent(QMouseEvent* e) {
    QPoint at = e->position().toPoint();
    if (!viewport()->rect().contains(at)) return hide();  // released outside the rows
    if (long row = row_at(at); row > 0) choose(row);
}

void ChildList::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Up:
            return highlight(std::max(1L, highlight_ - 1));
        case Qt::Key_Down:
            return highlight(highlight_ + 1);
        case Qt::Key_PageUp:
            return highlight(std::max(1L, highlight_ - lines_));
        case Qt::Key_PageDown: {
            const rt::dw::DataWindow* child = child_();
            if (child) highlight(std::min(child->row_count(), highlight_ + lines_));
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return choose(highlight_);
        case Qt::Key_Escape:
        case Qt::Key_F4:
            return hide();
        default:
            QAbstractScrollArea::keyPressEvent(e);
    }
}

}  // namespace qtfront::dwview
