#pragma once
// The print preview of a DataWindow view: the page shown (DataWindow::preview_page) laid out
// by the page model and painted with qtfront::print::paint_page at the preview zoom
// (print_settings().preview_zoom percent of its printed size at the screen's resolution),
// centred on a grey ground, in the page's orientation. Where the page is larger than the
// view, the view's scroll bars move over it.
#include <QPainter>
#include <QRect>
#include <QSize>

#include "qt/pictures.h"
#include "runtime/dw/datawindow.h"
#include "runtime/print/page.h"

namespace qtfront::dwview {

class Preview {
  public:
    // The page shown of `dw`, laid out for a view of `viewport` pixels at `dpi` dots per inch.
    Preview(const rt::dw::DataWindow& dw, QSize viewport, double dpi);

    double scale() const { return scale_; }  // pixels per point
    QSize page_size() const { return page_; }
    // How far the scroll bars reach: what the page and its ground need beyond the view.
    QSize scroll_room() const;
    // Paints the ground and the page, scrolled by `offset` (the scroll bars' values).
    void paint(QPainter& p, QRect area, QPoint offset, Pictures& pictures) const;
    // Where the page's top-left corner lies in the view, scrolled by `offset`.
    QPoint origin(QPoint offset) const;

    static constexpr int ground = 12;  // grey around the page, in pixels

  private:
    rt::print::Page shown_;
    QSize viewport_;
    QSize page_;
    double scale_ = 1;
};

}  // namespace qtfront::dwview
