// Controls that show and do not edit: static text, pictures, group box, line, rectangle, the
// frame's MDI client area, and the empty frame of a kind shown elsewhere.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>

#include "qt/layout_units.h"
#include "qt/look.h"
#include "qt/qt_ui.h"
#include "qt/views/views.h"
#include "qt/window_view.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/controls/static_text.h"

namespace qtfront::views {
namespace {

using rt::ui::Prop;

class StaticTextView : public ControlView {
  public:
    StaticTextView(WindowView& host, rt::ui::StaticText& c, QWidget* parent)
        : ControlView(host, c, new QLabel(parent)), text_(c) {
        label()->setTextFormat(Qt::PlainText);
        label()->setFocusPolicy(Qt::NoFocus);
    }

  protected:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    void show(Prop prop, long item) override {
        switch (prop) {
            case Prop::Text:
                if (label()->text().toStdString() != text_.text())
                    label()->setText(QString::fromStdString(text_.text()));
                break;
            case Prop::Look:
            case Prop::Geometry: {
                ControlView::show(prop, item);
                int style = frame_style(text_.border());
                if (label()->frameStyle() != style) label()->setFrameStyle(style);
                // Text wraps like the platform's static text when there is room for a second
                // line, and stands in the middle of a one-line label.
                bool lines = label()->height() >= 2 * label()->fontMetrics().height();
                Qt::Alignment h = text_.alignment() == rt::ui::Alignment::Center  ? Qt::AlignHCenter
                                  : text_.alignment() == rt::ui::Alignment::Right ? Qt::AlignRight
                                                                                  : Qt::AlignLeft;
                Qt::Alignment a = h | (lines ? Qt::AlignTop : Qt::AlignVCenter);
                if (label()->alignment() != a) label()->setAlignment(a);
                if (label()->wordWrap() != lines) label()->setWordWrap(lines);
                break;
            }
            default:
                ControlView::show(prop, item);
        }
    }

  private:
    rt::ui::StaticText& text_;
};

class PictureView : public ControlView {
  public:
    PictureView(WindowView& host, rt::ui::Picture& c, QWidget* parent)
        : ControlView(host, c, new QLabel(parent)), picture_(c) {
        label()->setFocusPolicy(Qt::NoFocus);
        label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (c.kind() == rt::ui::ControlKind::PictureHyperlink)
            label()->setCursor(Qt::PointingHandCursor);
    }

    // A picture that holds other controls is the window's background.
    int layer() const override {
        for (rt::ui::Control* other : picture_.parent().children())
            if (other != &picture_ && other->kind() != rt::ui::ControlKind::Picture &&
                picture_.geometry().contains(other->geometry()))
                return 0;
        return 1;
    }

  protected:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.push_back(Prop::Picture);
        return p;
    }
    void show(Prop prop, long item) override {
        if (prop == Prop::Picture || prop == Prop::Look) {
            if (prop == Prop::Look) ControlView::show(prop, item);
            QPixmap p = ui().pictures().pixmap(picture_.picture_name());
            if (label()->pixmap().cacheKey() != p.cacheKey()) label()->setPixmap(p);
            if (label()->hasScaledContents() == picture_.original_size())
                label()->setScaledContents(!picture_.original_size());
            return;
        }
        if (prop != Prop::Text) ControlView::show(prop, item);
    }
    bool widget_event(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton &&
                label()->rect().contains(me->position().toPoint()))
                feed([&] { picture_.user_click(); });
            return true;
        }
        return ControlView::widget_event(watched, event);
    }

  private:
    rt::ui::Picture& picture_;
};

class GroupBoxView : public ControlView {
  public:
    GroupBoxView(WindowView& host, rt::ui::GroupBox& c, QWidget* parent)
        : ControlView(host, c, new QGroupBox(parent)), box_(c) {
        widget()->setFocusPolicy(Qt::NoFocus);
        widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    int layer() const override { return 0; }

  protected:
    bool fills_background() const override { return false; }
    void show(Prop prop, long item) override {
        auto* g = static_cast<QGroupBox*>(widget());
        if (prop == Prop::Text) {
            if (g->title().toStdString() != box_.text())
                g->setTitle(QString::fromStdString(box_.text()));
            return;
        }
        ControlView::show(prop, item);
    }

  private:
    rt::ui::GroupBox& box_;
};

// Paints a line or a rectangle of the control it belongs to.
class Drawing : public QWidget {
  public:
    using Paint = std::function<void(QPainter&)>;
    Drawing(QWidget* parent, Paint paint) : QWidget(parent), paint_(std::move(paint)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p);
    }

  private:
    Paint paint_;
};

int pen_width(int thickness) {
    return std::max(1, units::y_to_px(thickness));
}

QColor line_ink(rt::ui::Colour c) {
    return ink_colour(c).value_or(QColor(Qt::black));
}

class LineView : public ControlView {
  public:
    LineView(WindowView& host, rt::ui::Line& c, QWidget* parent)
        : ControlView(host, c, new Drawing(parent, [this](QPainter& p) { paint(p); })), line_(c) {}
    int layer() const override { return 0; }

  protected:
    void show(Prop prop, long item) override {
        if (prop == Prop::Geometry) {
            // The widget spans the line's two points, widened by the pen.
            int pw = pen_width(line_.thickness());
            QPoint a(units::x_to_px(line_.begin_x()), units::y_to_px(line_.begin_y()));
            QPoint b(units::x_to_px(line_.end_x()), units::y_to_px(line_.end_y()));
            QRect r = QRect(a, b).normalized().adjusted(-pw, -pw, pw, pw);
            if (widget()->geometry() != r) widget()->setGeometry(r);
            widget()->update();
            return;
        }
        if (prop == Prop::Look) widget()->update();
        if (prop != Prop::Text && prop != Prop::Look) ControlView::show(prop, item);
    }

  private:
    void paint(QPainter& p) {
        if (!control()) return;
        QPoint origin = widget()->pos();
        QPoint a(units::x_to_px(line_.begin_x()), units::y_to_px(line_.begin_y()));
        QPoint b(units::x_to_px(line_.end_x()), units::y_to_px(line_.end_y()));
        p.setPen(QPen(line_ink(line_.line_colour()), pen_width(line_.thickness())));
        p.drawLine(a - origin, b - origin);
    }
    rt::ui::Line& line_;
};

class RectangleView : public ControlView {
  public:
    RectangleView(WindowView& host, rt::ui::Rectangle& c, QWidget* parent)
        : ControlView(host, c, new Drawing(parent, [this](QPainter& p) { paint(p); })), rect_(c) {}
    int layer() const override { return 0; }

  protected:
    bool fills_background() const override { return false; }
    void show(Prop prop, long item) override {
        if (prop == Prop::Look) widget()->update();
        if (prop != Prop::Text && prop != Prop::Look) ControlView::show(prop, item);
    }

  private:
    void paint(QPainter& p) {
        if (!control()) return;
        int pw = pen_width(rect_.thickness());
        QRect r = widget()->rect().adjusted(pw / 2, pw / 2, -(pw + 1) / 2, -(pw + 1) / 2);
        if (auto fill = fill_colour(rect_.background_colour())) p.fillRect(widget()->rect(), *fill);
        p.setPen(QPen(line_ink(rect_.line_colour()), pw));
        p.drawRect(r);
    }
    rt::ui::Rectangle& rect_;
};

// The frame's client area is the frame's MDI area itself; it keeps the frame's layout.
class MdiClientView : public ControlView {
  public:
    MdiClientView(WindowView& host, rt::ui::Control& c, QWidget* parent)
        : ControlView(
              host, c,
              host.mdi_area() ? static_cast<QWidget*>(host.mdi_area()) : new QWidget(parent)) {
        if (!host.mdi_area()) widget()->hide();
    }

  protected:
    void show(Prop prop, long item) override {
        if (prop == Prop::Visible && host().mdi_area()) ControlView::show(prop, item);
    }
};

// A control whose kind is rendered elsewhere: its place, border and visibility.
class PlaceholderView : public ControlView {
  public:
    PlaceholderView(WindowView& host, rt::ui::Control& c, QWidget* parent)
        : ControlView(host, c, new QFrame(parent)) {
        static_cast<QFrame*>(widget())->setFrameStyle(frame_style(c.border()));
        widget()->setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void show(Prop prop, long item) override {
        if (prop != Prop::Text) ControlView::show(prop, item);
    }
};

template <class T>
T& as(rt::ui::Control& c) {
    return static_cast<T&>(c);
}

}  // namespace

std::unique_ptr<ControlView> make_static_text(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<StaticTextView>(h, as<rt::ui::StaticText>(c), p);
}
std::unique_ptr<ControlView> make_picture(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<PictureView>(h, as<rt::ui::Picture>(c), p);
}
std::unique_ptr<ControlView> make_group_box(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<GroupBoxView>(h, as<rt::ui::GroupBox>(c), p);
}
std::unique_ptr<ControlView> make_line(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<LineView>(h, as<rt::ui::Line>(c), p);
}
std::unique_ptr<ControlView> make_rectangle(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<RectangleView>(h, as<rt::ui::Rectangle>(c), p);
}
std::unique_ptr<ControlView> make_mdi_client(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<MdiClientView>(h, c, p);
}
std::unique_ptr<ControlView> make_placeholder(WindowView& h, rt::ui::Control& c, QWidget* p) {
    return std::make_unique<PlaceholderView>(h, c, p);
}

}  // namespace qtfront::views
