#pragma once
// Horizontally split scrolling of a DataWindow: the view may show two panes side by side,
// each scrolled horizontally on its own, with a split bar between them. The split handle
// sits at the left end of the horizontal scroll bar; dragging it (or the bar in the rows)
// to the right opens the left pane, which gets its own scroll bar below it; dragging it back
// to the left edge closes the pane.
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractScrollArea;
class QScrollBar;

namespace qtfront::dwview {

// The width of the split bar between the panes, in pixels.
inline constexpr int split_bar_width = 6;

// A pane of the view: where it lies in the viewport (left edge, width) and how far its
// content is scrolled horizontally.
struct Pane {
    int left = 0;
    int width = 0;
    int offset = 0;
    bool contains_x(int x) const { return x >= left && x < left + width; }
};

// The widgets of the split beside the horizontal scroll bar of `area`.
class SplitControls : public QWidget {
  public:
    explicit SplitControls(QAbstractScrollArea& area);

    // The left pane's width in pixels (0: not split) and its scroll bar.
    int split() const { return split_; }
    QScrollBar* left_bar() const { return left_bar_; }
    // Moves the split (clamped so the right pane keeps some room); `changed` follows.
    void set_split(int px);
    // The panes of a viewport `width` pixels wide whose right pane is scrolled by `offset`.
    std::vector<Pane> panes(int width, int offset) const;
    // Told when the user moved the split or scrolled the left pane.
    std::function<void()> changed;

  private:
    class Handle;
    QAbstractScrollArea& area_;
    QScrollBar* left_bar_;
    Handle* handle_;
    int split_ = 0;
};

}  // namespace qtfront::dwview
