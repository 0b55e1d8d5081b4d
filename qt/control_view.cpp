#include "qt/control_view.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>

#include "qt/layout_units.h"
#include "qt/look.h"
#include "qt/qt_ui.h"
#include "qt/window_view.h"

namespace qtfront {

// Forwards the widget's events to the view.
class ControlView::Hook : public QObject {
  public:
    explicit Hook(ControlView& view) : view_(view) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        return view_.control_ && view_.widget_event(watched, event);
    }

  private:
    ControlView& view_;
};

ControlView::ControlView(WindowView& host, rt::ui::Control& control, QWidget* widget)
    : host_(host), control_(&control), widget_(widget), hook_(std::make_unique<Hook>(*this)) {
    if (widget_) {
        widget_->setObjectName(QString::fromStdString(control.name()));
        watch(widget_);
    }
    control.set_view(this);
}

ControlView::~ControlView() {
    if (widget_) widget_->removeEventFilter(hook_.get());
}

QObject* ControlView::context() const {
    return hook_.get();
}

QtUi& ControlView::ui() const {
    return host_.ui();
}

void ControlView::watch(QObject* w) {
    w->installEventFilter(hook_.get());
}

void ControlView::detach() {
    if (control_) control_->set_view(nullptr);
    control_ = nullptr;
    detached();
}

bool ControlView::begin_input() {
    // A disabled control takes no click or key, whatever its kind: the toolkit keeps a disabled
    // widget's own reactions from it, not the events this view watches.
    if (!control_ || !control_->usable() || !host_.accepting_input()) return false;
    ui().before_input();
    return true;
}

std::vector<rt::ui::Prop> ControlView::shown_props() const {
    using rt::ui::Prop;
    return {Prop::Look, Prop::Geometry, Prop::Text, Prop::Enabled, Prop::Visible};
}

void ControlView::refresh() {
    for (rt::ui::Prop p : shown_props())
        if (control_ && widget_) show(p, 0);
}

void ControlView::changed(const rt::ui::Change& change) {
    if (control_ && widget_) show(change.prop, change.item);
}

void ControlView::show(rt::ui::Prop prop, long) {
    QWidget* w = widget_;
    switch (prop) {
        case rt::ui::Prop::Visible:
            if (w->isHidden() == control_->visible()) w->setVisible(control_->visible());
            break;
        case rt::ui::Prop::Enabled:
            if (w->isEnabled() != control_->enabled()) w->setEnabled(control_->enabled());
            break;
        case rt::ui::Prop::Geometry: {
            QRect r = units::to_px(control_->geometry());
            if (w->geometry() != r) w->setGeometry(r);
            break;
        }
        case rt::ui::Prop::Look:
            show_font_and_colours(w);
            break;
        default:
            break;
    }
}

void ControlView::show_font_and_colours(QWidget* w) {
    static const QColor disabled_ink(128, 128, 128);
    QFont f = to_qfont(control_->font());
    if (w->font() != f) w->setFont(f);
    QPalette p = w->palette();
    const QPalette& base = QApplication::palette();
    QColor ink = ink_colour(control_->text_colour()).value_or(base.color(text_role()));
    auto fill = fill_colour(control_->background_colour());
    QColor paint = fill.value_or(base.color(fill_role()));
    bool differs = p.color(QPalette::Active, text_role()) != ink ||
                   p.color(QPalette::Disabled, text_role()) != disabled_ink ||
                   p.color(fill_role()) != paint;
    if (differs) {
        // The text colour holds while the control is enabled; a disabled control shows its
        // text grey whatever its colour, as the platform draws it (the toolkit's own disabled
        // grey is too light to read on a grey ground).
        p.setColor(QPalette::Active, text_role(), ink);
        p.setColor(QPalette::Inactive, text_role(), ink);
        p.setColor(QPalette::Disabled, text_role(), disabled_ink);
        p.setColor(fill_role(), paint);
        w->setPalette(p);
    }
    bool autofill = fills_background() && fill.has_value();
    if (w->autoFillBackground() != autofill) w->setAutoFillBackground(autofill);
}

bool ControlView::widget_event(QObject*, QEvent* event) {
    // A click into a control that takes the focus moves the runtime's focus there. Focus
    // that follows a window's activation, a popup or the program itself is not the user's.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
        control_->takes_focus() && !control_->has_focus())
        feed([&] { control_->user_focus(); });
    return false;
}

}  // namespace qtfront
