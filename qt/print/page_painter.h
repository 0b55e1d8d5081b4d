#pragma once
// Paints a page of the page model (runtime/print/page.h) with a QPainter: band backgrounds,
// texts in their fonts (the faces mapped to installed Chinese fonts as on the screen, look.h)
// cut off at their frames (continued texts in the lines the page model gave them), lines,
// rectangles, ellipses, pictures, check boxes and radio buttons, and the borders of objects, each
// item inside its band's part of the page. The same painting serves paper, PDF files and a print
// preview.
#include <QPainter>

#include "qt/pictures.h"
#include "runtime/print/page.h"

namespace qtfront::print {

// `scale`: device units per point, the device's origin at the paper's top-left corner
// (the device's resolution / 72 for a printer or PDF; a preview multiplies in its zoom).
void paint_page(QPainter& painter, const rt::print::Page& page, double scale, Pictures& pictures);

}  // namespace qtfront::print
