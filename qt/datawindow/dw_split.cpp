#include "qt/datawindow/dw_split.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <algorithm>

namespace qtfront::dwview {

// The handle the user drags to move the split.
class SplitControls::Handle : public QWidget {
  public:
    explicit Handle(SplitControls& owner) : QWidget(&owner), owner_(owner) {
        setFixedWidth(split_bar_width);
        setCursor(Qt::SplitHCursor);
        setObjectName(QStringLiteral("split_handle"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOption o;
        o.initFrom(this);
        o.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &o, &p, this);
    }
    void mousePressEvent(QMouseEvent* e) override { grab_ = e->position().toPoint().x(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        int x = owner_.area_.viewport()->mapFromGlobal(e->globalPosition().toPoint()).x();
        owner_.set_split(x - grab_);
    }

  private:
    SplitControls& owner_;
    int grab_ = 0;
};

SplitControls::SplitControls(QAbstractScrollArea& area)
    : QWidget(&area),
      area_(area),
      left_bar_(new QScrollBar(Qt::Horizontal, this)),
      handle_(new Handle(*this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(left_bar_);
    row->addWidget(handle_);
    left_bar_->setObjectName(QStringLiteral("split_left_bar"));
    left_bar_->hide();
    setFixedWidth(split_bar_width);
    connect(left_bar_, &QScrollBar::valueChanged, this, [this] {
        if (changed) changed();
    });
    area.addScrollBarWidget(this, Qt::AlignLeft);
}

void SplitControls::set_split(int px) {
    int room = area_.viewport()->width() - split_bar_width - 20;
    px = px < split_bar_width ? 0 : std::clamp(px, 0, std::max(0, room));
    if (px == split_) return;
    split_ = px;
    left_bar_->setVisible(px > 0);
    left_bar_->setFixedWidth(std::max(1, px));
    setFixedWidth(px + split_bar_width);
    if (changed) changed();
}

std::vector<Pane> SplitControls::panes(int width, int offset) const {
    if (split_ <= 0) return {{0, width, offset}};
    int right = split_ + split_bar_width;
    return {{0, split_, left_bar_->value()}, {right, std::max(0, width - right), offset}};
}

}  // namespace qtfront::dwview
