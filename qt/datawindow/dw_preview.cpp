#include "qt/datawindow/dw_preview.h"

#include <algorithm>
#include <cmath>

#include "qt/print/page_painter.h"
#include "runtime/print/layout.h"
#include "runtime/print/print_error.h"
#include "runtime/print/units.h"

namespace qtfront::dwview {

Preview::Preview(const rt::dw::DataWindow& dw, QSize viewport, double dpi) : viewport_(viewport) {
    const rt::dw::PrintSettings& ps = dw.definition().print;
    scale_ = dpi / rt::print::points_per_inch * std::clamp(ps.preview_zoom, 10, 1000) / 100.0;
    rt::print::Size size{};
    try {
        long page = std::max(1L, dw.preview_page());
        rt::print::Document doc = rt::print::lay_out(dw, page);
        size = doc.paper.size();
        if (page <= static_cast<long>(doc.pages.size()))
            shown_ = std::move(doc.pages[static_cast<std::size_t>(page - 1)]);
    } catch (const rt::print::PrintError&) {
        // A report that cannot be laid out shows the ground alone.
    }
    page_ = QSize(static_cast<int>(std::lround(size.width * scale_)),
                  static_cast<int>(std::lround(size.height * scale_)));
}

QSize Preview::scroll_room() const {
    return QSize(std::max(0, page_.width() + 2 * ground - viewport_.width()),
                 std::max(0, page_.height() + 2 * ground - viewport_.height()));
}

QPoint Preview::origin(QPoint offset) const {
    int x = std::max(ground, (viewport_.width() - page_.width()) / 2) - offset.x();
    int y = std::max(ground, (viewport_.height() - page_.height()) / 2) - offset.y();
    return {x, y};
}

void Preview::paint(QPainter& p, QRect area, QPoint offset, Pictures& pictures) const {
    p.fillRect(area, QColor(128, 128, 128));
    if (page_.isEmpty()) return;
    p.save();
    p.translate(origin(offset));
    p.fillRect(QRect(QPoint(0, 0), page_), Qt::white);
    p.setClipRect(QRect(QPoint(0, 0), page_));
    qtfront::print::paint_page(p, shown_, scale_, pictures);
    p.restore();
}

}  // namespace qtfront::dwview
