#pragma once
// Where a DataWindow's bands and objects lie on the screen. The header band stays at the top
// and the footer at the bottom; between them the rows follow one another from the first row
// shown, each as its detail band, with the header and trailer bands of the groups where a
// group starts and ends, and the summary band after the last row. Positions in the
// definition's units map to pixels at a fixed ratio (px: 1, in/1000: 0.096, cm/1000:
// 0.0378, layout: 7/32 across and 1/4 down, as the windows' layout units); the view scrolls
// horizontally by `x_offset` pixels. With the hand as row focus indicator a margin at the left
// keeps the hand clear of the first column.
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"

namespace qtfront::dwview {

// Pixels per definition unit.
struct Scale {
    double x = 1.0;
    double y = 1.0;
    int px_x(int units) const;
    int px_y(int units) const;
};
Scale scale_of(rt::dw::Units units);

// A band on the screen: its name ("header", "detail", "header.1" ...), the row its
// expressions are evaluated for (header and footer: the first row shown; summary: the last
// row; 0 when there are no rows), and its place.
struct PlacedBand {
    std::string name;
    long row = 0;
    int top = 0;
    int height = 0;
    bool is_detail() const { return name == "detail"; }
};

// What lies under a point: the row (0 outside the rows or on a header, footer or summary)
// and the object's name (rt::dw::no_object where there is none).
struct Hit {
    long row = 0;
    std::string object;
    int object_index = -1;
    QPoint at;  // the point inside the object, in pixels
};

class Layout {
  public:
    // The rows from `first_row` on (0: the DataWindow's first row shown), the first of them
    // scrolled up by `y_offset` pixels under the header (a row taller than the view).
    Layout(const rt::dw::DataWindow& dw, QSize viewport, int x_offset, long first_row = 0,
           int y_offset = 0);

    const std::vector<PlacedBand>& bands() const { return bands_; }
    const Scale& scale() const { return scale_; }
    // Rows whose detail band is wholly shown, or would be if there were rows enough (at
    // least 1), and the width of the widest band.
    long rows_fitting() const { return rows_fitting_; }
    int content_width() const { return content_width_; }
    int margin() const { return margin_; }
    // Where the widest band ends, in viewport pixels.
    int right_edge() const { return content_width_ - margin_ - x_offset_; }

    // The object's rectangle in a band, in viewport pixels.
    QRect object_rect(const rt::dw::LayoutObject& object, const PlacedBand& band) const;
    // A line object from (x, y) to (x + width, y + height).
    QLine object_line(const rt::dw::LayoutObject& object, const PlacedBand& band) const;
    // The detail band of a row, or nullptr when the row is not on the screen.
    const PlacedBand* detail_of(long row) const;
    // The object under a viewport point.
    Hit hit(QPoint p) const;

  private:
    bool group_starts(int level, long row) const;
    // Whether a column object before object `above` lies under `p` in `band`.
    bool column_under(int above, const PlacedBand& band, QPoint p) const;
    void place(const std::string& name, long row, int height, int& top);

    const rt::dw::DataWindow& dw_;
    Scale scale_;
    int x_offset_;
    int margin_ = 0;
    std::vector<PlacedBand> bands_;
    long rows_fitting_ = 1;
    int content_width_ = 0;
};

}  // namespace qtfront::dwview
