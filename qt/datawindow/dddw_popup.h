#pragma once
// The list of a drop-down DataWindow: the child DataWindow drawn with its own layout (its
// headings and the columns it shows) in a popup below the cell, `lines` rows high (10 when
// the edit style gives none; a scroll bar beyond), the column's width times its width percent
// wide and at least as wide as its longest display text. The row
// holding the current value is highlighted at first; then the row under the pointer or
// reached by the arrow keys. A click on a row or Enter chooses it; Esc or a click outside
// closes the list without a choice.
#include <QAbstractScrollArea>
#include <functional>
#include <optional>

#include "qt/pictures.h"
#include "runtime/dw/datawindow.h"

namespace qtfront::dwview {

class ChildList : public QAbstractScrollArea {
  public:
    // `child` gives the child DataWindow while the list is open (nullptr: it has none now).
    ChildList(QWidget* owner, Pictures& pictures, std::function<const rt::dw::DataWindow*()> child);

    // Opens below `cell` (global coordinates) with the row whose data column holds `value`
    // highlighted and in view.
    void open(QRect cell, const rt::dw::EditStyle& style, const std::string& value);
    // The user chose a row (the list has closed).
    std::function<void(long row)> chosen;
    // The row highlighted now (0: none).
    long highlighted() const { return highlight_; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    long row_at(QPoint viewport_point) const;
    void highlight(long row);
    void choose(long row);

    Pictures& pictures_;
    std::function<const rt::dw::DataWindow*()> child_;
    long highlight_ = 0;
    long lines_ = 10;
};

}  // namespace qtfront::dwview
