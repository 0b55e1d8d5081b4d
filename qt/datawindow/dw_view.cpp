#include "qt/datawindow/dw_view.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QTimer>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <optional>
#include <set>

#include "qt/datawindow/dddw_popup.h"
#include "qt/datawindow/dw_layout.h"
#include "qt/datawindow/dw_painter.h"
#include "qt/datawindow/dw_preview.h"
#include "qt/datawindow/dw_split.h"
#include "qt/keys.h"
#include "qt/layout_units.h"
#include "qt/qt_ui.h"
#include "qt/text_limit.h"
#include "qt/views/views.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/edit_masks.h"

namespace qtfront::dwview {
namespace {

using rt::dw::DataWindowControl;
using rt::dw::EditStyle;
using rt::dw::LayoutObject;
using rt::ui::Prop;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

class DataWindowView;

// The widget: a scroll area whose viewport the view paints and whose mouse events it takes.
class Canvas : public QAbstractScrollArea {
  public:
    Canvas(DataWindowView& view, QWidget* parent);
    DataWindowView& view() const { return view_; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    DataWindowView& view_;
};

// Takes the keys that a DataWindow moves by before the window's own key handling sees them
// (it is installed on the application after the front end's filter, so it runs first), and
// lets every DataWindow view show the state after each user input.
class Router : public QObject {
  public:
    static Router& get() {
        static Router* r = new Router;  // lives as long as the application
        return *r;
    }
    void add(DataWindowView* v) {
        views_.insert(v);
        qApp->installEventFilter(this);  // again: ahead of filters installed since
        if (!timer_.isActive()) timer_.start();
    }
    void remove(DataWindowView* v) {
        views_.erase(v);
        if (views_.empty()) timer_.stop();
    }
    // Every view shows the control's state once the input being handled is done.
    void schedule();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Router();
    std::set<DataWindowView*> views_;
    bool pending_ = false;
    // Changes that no input caused (a script painting during a long run, a program's own
    // work) show within a fifth of a second.
    QTimer timer_;
};

// Keeps a cell editor within its column's edit mask as the user types (the literals put
// in), so that the control's own fitting (user_type) never has to refuse a keystroke.
class CellMask : public QValidator {
  public:
    CellMask(QObject* parent, std::string mask, bool number)
        : QValidator(parent), mask_(std::move(mask)), number_(number) {}
    State validate(QString& input, int& pos) const override {
        std::string text = input.toStdString();
        if (number_) return rt::ui::fits_number_mask(mask_, text) ? Acceptable : Invalid;
        auto fitted = rt::ui::fit_text_mask(mask_, text);
        if (!fitted) return Invalid;
        QString f = qs(*fitted);
        if (f != input) {
            pos = std::clamp(pos + static_cast<int>(f.size() - input.size()), 0,
                             static_cast<int>(f.size()));
            input = f;
        }
        return Acceptable;
    }

  private:
    std::string mask_;
    bool number_;
};

// The editor of a drop-down DataWindow column: its field shows the display value, and its
// list is the child drawn with its own layout (ChildList).
class ChildCombo : public QComboBox {
  public:
    ChildCombo(QWidget* parent, Pictures& pictures,
               std::function<const rt::dw::DataWindow*()> child)
        : QComboBox(parent), list_(new ChildList(this, pictures, std::move(child))) {}
    ChildList* list() const { return list_; }
    // What the list opens with: the edit style and the current value.
    std::function<std::pair<const EditStyle*, std::string>()> opening;

    void showPopup() override {
        if (!opening || !isEnabled()) return;
        auto [style, value] = opening();
        if (style) list_->open(QRect(mapToGlobal(QPoint(0, 0)), size()), *style, value);
    }
    void hidePopup() override { list_->hide(); }

  private:
    ChildList* list_;
};

// Hands a double click in a cell's editor to `to`: a double click anywhere on a row is the
// row's double click, also in the field being edited. The editor still takes it (a word is
// selected).
class DoubleClicks : public QObject {
  public:
    DoubleClicks(QObject* parent, std::function<void(QPoint global)> to)
        : QObject(parent), to_(std::move(to)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        auto* m = static_cast<QMouseEvent*>(e);
        // Once, also when a part of the editor passes the click on to the editor itself.
        if (m->button() == Qt::LeftButton && m->timestamp() != last_) {
            last_ = m->timestamp();
            to_(m->globalPosition().toPoint());
        }
        return false;
    }

  private:
    std::function<void(QPoint)> to_;
    quint64 last_ = 0;
};

struct EditorFor {
    long row = 0;
    int column = -1;
    bool operator==(const EditorFor&) const = default;
};

class DataWindowView : public ControlView {
  public:
    DataWindowView(WindowView& host, DataWindowControl& dw, QWidget* parent)
        : ControlView(host, dw, new Canvas(*this, parent)) {
        canvas()->setFocusPolicy(Qt::StrongFocus);
        canvas()->viewport()->setFocusPolicy(Qt::NoFocus);
        canvas()->setFrameStyle(views::frame_style(dw.border()));
        QObject::connect(canvas()->verticalScrollBar(), &QScrollBar::valueChanged, context(),
                         [this](int v) {
                             if (previewing())
                                 canvas()->viewport()->update();
                             else if (!writing() && dw_now())
                                 user_scrolled(v);
                         });
        QObject::connect(
            canvas()->verticalScrollBar(), &QScrollBar::actionTriggered, context(),
            [this](int action) {
                using A = QAbstractSlider::SliderAction;
                if (action == A::SliderSingleStepAdd || action == A::SliderPageStepAdd)
                    turn_page(true);
                else if (action == A::SliderSingleStepSub || action == A::SliderPageStepSub)
                    turn_page(false);
            });
        QObject::connect(canvas()->horizontalScrollBar(), &QScrollBar::valueChanged, context(),
                         [this](int) { sync(); });
        Router::get().add(this);
    }
    ~DataWindowView() override {
        Router::get().remove(this);
        if (drag_cursor_) QApplication::restoreOverrideCursor();
        if (editor_) editor_->deleteLater();
    }

    QWidget* focus_widget() const override {
        return editor_ ? editor_.data() : static_cast<QWidget*>(widget());
    }

    Canvas* canvas() const { return static_cast<Canvas*>(widget()); }
    Layout shown() const { return layout(); }
    DataWindowControl* dw_now() const { return static_cast<DataWindowControl*>(control()); }

    // Scroll bars, rows per page, the editor, the focus and a new paint, from the control.
    void sync();
    void paint(QPainter& p, QRect area);
    void mouse(QMouseEvent* e);
    bool key(QKeyEvent* e, QWidget* receiver);
    // In print preview: the wheel scrolls through the page shown and, at its foot or head,
    // turns to the next or previous page. False when the view is not in preview.
    bool wheel(QWheelEvent* e);
    // sync() when what the view shows has changed since the last one.
    void sync_if_changed() {
        if (stamp() != stamp_) sync();
    }
    bool owns(QWidget* w) const { return w && (w == widget() || widget()->isAncestorOf(w)); }
    // The dragged control released over this DataWindow at `global`.
    void drop_at(QPoint global);
    // Whether a press at `h` landed on the arrow of a cell that shows it in every row, and
    // that cell is now the current one.
    bool on_list_arrow(const Hit& h);
    // Shows the pictures that lie over the editor's cell `cell` of `band` in front of it.
    void cover_editor(QRect cell, const PlacedBand& band);

  protected:
    std::vector<Prop> shown_props() const override {
        auto p = ControlView::shown_props();
        p.push_back(Prop::Style);
        p.push_back(Prop::Items);
        return p;
    }
    void show(Prop prop, long item) override {
        switch (prop) {
            case Prop::Look: {
                ControlView::show(prop, item);
                int style = views::frame_style(dw_now()->border());
                if (canvas()->frameStyle() != style) canvas()->setFrameStyle(style);
                break;
            }
            case Prop::Visible:
            case Prop::Enabled:
            case Prop::Geometry:
                ControlView::show(prop, item);
                sync();
                break;
            default:
                sync();
        }
    }
    // The press places the focus (user_press), so a focus arriving by the mouse feeds nothing.
    bool widget_event(QObject*, QEvent*) override { return false; }
    void detached() override { drop_editor(); }

  private:
    bool previewing() const {
        const DataWindowControl* dw = dw_now();
        return dw && dw->has_object() && dw->preview_page() > 0;
    }
    // The page shown, laid out again only when the rows, the layout, the page, the print
    // settings or the view's size have changed: a repaint or a scroll does not plan the pages.
    const Preview& preview() const {
        const DataWindowControl& dw = *dw_now();
        QSize viewport = canvas()->viewport()->size();
        double dpi = canvas()->logicalDpiX();
        const ShownPreview* p = shown_preview_ ? &*shown_preview_ : nullptr;
        if (!p || p->dw != &dw || p->revision != dw.revision() || p->page != dw.preview_page() ||
            !(p->print == dw.definition().print) || p->viewport != viewport || p->dpi != dpi)
            shown_preview_.emplace(ShownPreview{&dw, dw.revision(), dw.preview_page(),
                                                dw.definition().print, viewport, dpi,
                                                Preview(dw, viewport, dpi)});
        return shown_preview_->preview;
    }
    struct ShownPreview {
        const DataWindowControl* dw;
        std::uint64_t revision;
        long page;
        rt::dw::PrintSettings print;
        QSize viewport;
        double dpi;
        Preview preview;
    };
    mutable std::optional<ShownPreview> shown_preview_;
    QPoint scrolled() const {
        return {canvas()->horizontalScrollBar()->value(), canvas()->verticalScrollBar()->value()};
    }
    void sync_preview();
    // At the foot (head) of the page shown, the next (previous) page from its head (foot).
    void turn_page(bool forward);

    // The panes shown (one, or two when the view is split), the layout of one, and the
    // layout of the right (or only) pane.
    std::vector<Pane> panes() const {
        int width = canvas()->viewport()->width();
        int offset = canvas()->horizontalScrollBar()->value();
        return split_ ? split_->panes(width, offset) : std::vector<Pane>{{0, width, offset}};
    }
    Layout layout_of(const Pane& pane) const {
        return Layout(*dw_now(), canvas()->viewport()->size(), pane.offset - pane.left, 0,
                      y_offset());
    }
    Layout layout() const { return layout_of(panes().back()); }
    // What lies under a viewport point (nothing on the split bar), in the pane's layout.
    Hit hit_at(QPoint at) const {
        for (const Pane& pane : panes())
            if (pane.contains_x(at.x()) && dw_now()->has_object()) return layout_of(pane).hit(at);
        return Hit{0, rt::dw::no_object, -1, {}};
    }
    bool on_split_bar(int x) const {
        return split_ && split_->split() > 0 && x >= split_->split() &&
               x < split_->split() + split_bar_width;
    }
    void sync_split();
    // A free-form DataWindow whose row is taller than the room between its header and footer
    // scrolls by pixels: the vertical bar counts pixels over all rows, and the first row shown
    // lies `y_offset_` pixels up under the header.
    struct ByPixels {
        int row = 1;   // the height of a row
        int room = 1;  // the height the rows are shown in
    };
    std::optional<ByPixels> by_pixels() const;
    int y_offset() const {
        return by_pixels() && dw_now()->first_row_on_page() == y_first_ ? y_offset_ : 0;
    }
    // The user moved the vertical bar to `v`.
    void user_scrolled(int v);
    // When the current item has changed since the last look, the least scrolling that brings
    // its field wholly into view (as far as it fits). True when the view scrolled.
    bool reveal_current();
    void sync_scroll_bars(const Layout& l);
    void sync_editor(const Layout& l);
    void drop_editor();
    QWidget* make_editor(const rt::dw::ColumnDef& cd, const LayoutObject& o);
    void show_editor_value();

    // The drag icon follows the pointer while this control is dragged (a picture that
    // cannot be read leaves the pointer as it is).
    void show_drag_icon() {
        DataWindowControl* dw = dw_now();
        bool dragged = dw && dw->session().dragged_object() == dw;
        QPixmap icon = dragged ? ui().pictures().pixmap(dw->drag_icon()) : QPixmap();
        if (!icon.isNull() && drag_cursor_ != dw->drag_icon()) {
            if (drag_cursor_)
                QApplication::changeOverrideCursor(QCursor(icon));
            else
                QApplication::setOverrideCursor(QCursor(icon));
            drag_cursor_ = dw->drag_icon();
        } else if (icon.isNull() && drag_cursor_) {
            QApplication::restoreOverrideCursor();
            drag_cursor_.reset();
        }
    }
    // A digest of what the view shows: the state, the objects, the items of the rows shown.
    std::size_t stamp() const;

    QPointer<QWidget> editor_;
    EditorFor editor_for_;
    // The pictures that lie over the editor's cell, shown in front of it.
    std::vector<QPointer<QLabel>> covers_;
    std::size_t stamp_ = 0;
    std::optional<std::string> drag_cursor_;  // the drag icon shown as the pointer
    SplitControls* split_ = nullptr;          // while the DataWindow scrolls split
    std::optional<int> splitting_;  // the grab offset while the bar is dragged in the rows
    long y_first_ = 0;              // the row that y_offset_ belongs to
    int y_offset_ = 0;
    struct Revealed {
        const rt::dw::Definition* object = nullptr;
        long row = 0;
        int column = -1;
        bool operator==(const Revealed&) const = default;
    };
    std::optional<Revealed> revealed_;  // the current item when the view last looked
};

// ---- Canvas ----

Canvas::Canvas(DataWindowView& view, QWidget* parent) : QAbstractScrollArea(parent), view_(view) {
    viewport()->setAutoFillBackground(false);
}

void Canvas::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    view_.paint(p, e->rect());
}

void Canvas::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    view_.sync();
}

void Canvas::mousePressEvent(QMouseEvent* e) {
    view_.mouse(e);
}
void Canvas::mouseReleaseEvent(QMouseEvent* e) {
    view_.mouse(e);
}
void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
    view_.mouse(e);
}
void Canvas::mouseMoveEvent(QMouseEvent* e) {
    view_.mouse(e);
}
void Canvas::wheelEvent(QWheelEvent* e) {
    if (!view_.wheel(e)) QAbstractScrollArea::wheelEvent(e);
}

// ---- Router ----

bool is_input(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::WindowActivate:
            return true;
        default:
            return false;
    }
}

Router::Router() {
    timer_.setInterval(200);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        std::vector<DataWindowView*> all(views_.begin(), views_.end());
        for (DataWindowView* v : all)
            if (views_.count(v)) v->sync_if_changed();
    });
}

void Router::schedule() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        std::vector<DataWindowView*> all(views_.begin(), views_.end());
        for (DataWindowView* v : all)
            if (views_.count(v)) v->sync();
    });
}

bool Router::eventFilter(QObject* watched, QEvent* event) {
    if (!is_input(event->type())) return false;
    schedule();
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    for (DataWindowView* v : views_)
        if (v->owns(w)) return v->key(static_cast<QKeyEvent*>(event), w);
    return false;
}

// ---- DataWindowView ----

void DataWindowView::paint(QPainter& p, QRect area) {
    DataWindowControl* dw = dw_now();
    if (!dw) return;
    if (previewing()) {
        preview().paint(p, area, scrolled(), ui().pictures());
        return;
    }
    int height = canvas()->viewport()->height();
    for (const Pane& pane : panes()) {
        QRect part = area & QRect(pane.left, 0, pane.width, height);
        if (part.isEmpty()) continue;
        p.save();
        p.setClipRect(part);
        paint_datawindow(p, *dw, layout_of(pane), part, ui().pictures());
        p.restore();
    }
    if (split_ && split_->split() > 0) {
        QStyleOption o;
        o.initFrom(canvas());
        o.rect = QRect(split_->split(), 0, split_bar_width, height);
        o.state |= QStyle::State_Raised;
        canvas()->style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &o, &p, canvas());
    }
}

void DataWindowView::sync_split() {
    bool on = dw_now()->hsplit_scroll();
    if (on && !split_) {
        split_ = new SplitControls(*canvas());
        split_->changed = [this] { sync(); };
    }
    if (!split_) return;
    if (!on) split_->set_split(0);  // the view is one pane again
    if (split_->isHidden() == on) split_->setVisible(on);
}

std::size_t DataWindowView::stamp() const {
    const DataWindowControl* dw = dw_now();
    if (!dw || !widget() || !widget()->isVisible()) return 0;
    std::size_t h = 0;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    auto text = [&](const std::string& t) { mix(std::hash<std::string>{}(t)); };
    mix(dw->has_object());
    mix(dw->has_focus());
    mix(dw->redraw());
    mix(static_cast<std::size_t>(dw->row_focus_indicator()));
    if (!dw->has_object()) return h;
    const rt::dw::Definition& d = dw->definition();
    mix(reinterpret_cast<std::uintptr_t>(&d));
    for (int v : {int(dw->preview_page()), d.print.preview_zoom, d.print.orientation, d.print.zoom})
        mix(static_cast<std::size_t>(v));
    for (long v : {dw->row_count(), dw->filtered_count(), dw->deleted_count(), dw->get_row(),
                   long{dw->get_column()}, dw->first_row_on_page(), dw->rows_per_page()})
        mix(static_cast<std::size_t>(v));
    text(dw->edit_pending() ? dw->get_text() : std::string());
    for (const LayoutObject& o : d.objects) {
        text(o.text);
        text(o.visible.constant);
        mix(static_cast<std::size_t>(o.x * 31 + o.width));
    }
    long last = std::min(dw->row_count(), dw->first_row_on_page() + dw->rows_per_page());
    for (long r = std::max(1L, dw->first_row_on_page()); r <= last; ++r) {
        mix(dw->is_selected(r));
        for (int c = 0; c < dw->column_count(); ++c)
            text(dw->column_value(rt::dw::Buffer::Primary, r, c).to_text());
    }
    return h;
}

void DataWindowView::sync() {
    DataWindowControl* dw = dw_now();
    if (!dw || !widget()) return;
    Writing w(*this);
    if (previewing()) {
        sync_preview();
        stamp_ = stamp();
        return;
    }
    sync_split();
    Layout first = layout();
    if (dw->has_object()) dw->set_rows_per_page(first.rows_fitting());
    sync_scroll_bars(first);
    if (reveal_current()) sync_scroll_bars(layout());
    Layout l = layout();  // the rows shown may have moved with the rows per page
    sync_editor(l);
    // Keyboard focus follows the run's: into the editor of the current item, if there is one.
    QWidget* fw = focus_widget();
    QWidget* now = QApplication::focusWidget();
    bool active = widget()->window()->isActiveWindow() && !QApplication::activePopupWidget();
    if (dw->has_focus() && active && now != fw && !fw->isAncestorOf(now))
        fw->setFocus(Qt::OtherFocusReason);
    if (dw->redraw()) canvas()->viewport()->update();
    stamp_ = stamp();
}

void DataWindowView::sync_preview() {
    drop_editor();
    if (split_) split_->setVisible(false);
    QSize room = preview().scroll_room();
    QSize view = canvas()->viewport()->size();
    auto fit = [](QScrollBar* bar, int max, int page) {
        if (bar->maximum() != max) bar->setRange(0, max);
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(20);
        bar->setTracking(true);
    };
    fit(canvas()->verticalScrollBar(), room.height(), view.height());
    fit(canvas()->horizontalScrollBar(), room.width(), view.width());
    if (canvas()->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
        canvas()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (canvas()->horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
        canvas()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (dw_now()->redraw()) canvas()->viewport()->update();
}

void DataWindowView::turn_page(bool forward) {
    DataWindowControl* dw = dw_now();
    if (writing() || !previewing()) return;
    QScrollBar* v = canvas()->verticalScrollBar();
    if (v->value() != (forward ? v->maximum() : v->minimum())) return;
    long before = dw->preview_page();
    feed([&] { forward ? dw->scroll_next_page() : dw->scroll_prior_page(); });
    if (!dw_now() || dw->preview_page() == before) return;
    sync();
    v->setValue(forward ? v->minimum() : v->maximum());
}

bool DataWindowView::wheel(QWheelEvent* e) {
    if (!previewing()) {
        // The wheel scrolls as the scroll bar does, where the control has one.
        DataWindowControl* dw = dw_now();
        bool across = e->angleDelta().x() != 0 && e->angleDelta().y() == 0;
        if (dw && !(across ? dw->hscroll_bar() : dw->vscroll_bar())) {
            e->accept();
            return true;
        }
        return false;
    }
    int delta = e->angleDelta().y();
    QScrollBar* v = canvas()->verticalScrollBar();
    if (delta < 0 && v->value() == v->maximum())
        turn_page(true);
    else if (delta > 0 && v->value() == v->minimum())
        turn_page(false);
    else
        v->setValue(v->value() - delta / 120 * 3 * v->singleStep());
    e->accept();
    return true;
}

void DataWindowView::sync_scroll_bars(const Layout& l) {
    DataWindowControl& dw = *dw_now();
    QScrollBar* v = canvas()->verticalScrollBar();
    long rows = dw.has_object() ? dw.row_count() : 0;
    if (auto px = by_pixels()) {
        long first = std::max(1L, dw.first_row_on_page());
        if (first != y_first_) y_first_ = first, y_offset_ = 0;
        int max = static_cast<int>(rows) * px->row - px->room;
        int above = static_cast<int>(first - 1) * px->row;
        y_offset_ = std::clamp(y_offset_, 0, std::min(px->row - 1, max - above));
        if (v->maximum() != max) v->setRange(0, max);
        v->setPageStep(px->room);
        v->setSingleStep(20);
        int value = above + y_offset_;
        if (v->value() != value) v->setValue(value);
    } else {
        int max_first = static_cast<int>(std::max(0L, rows - l.rows_fitting()));
        int first = static_cast<int>(std::clamp(dw.first_row_on_page() - 1, 0L, long{max_first}));
        if (v->maximum() != max_first) v->setRange(0, max_first);
        if (v->pageStep() != static_cast<int>(l.rows_fitting()))
            v->setPageStep(static_cast<int>(l.rows_fitting()));
        v->setSingleStep(1);
        if (v->value() != first) v->setValue(first);
    }
    v->setTracking(dw.live_scroll());
    auto vpolicy = dw.vscroll_bar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (canvas()->verticalScrollBarPolicy() != vpolicy)
        canvas()->setVerticalScrollBarPolicy(vpolicy);

    QScrollBar* h = canvas()->horizontalScrollBar();
    std::vector<Pane> shown = panes();
    int room = std::max(0, l.content_width() - shown.back().width);
    if (h->maximum() != room) h->setRange(0, room);
    h->setPageStep(std::max(1, shown.back().width));
    if (split_ && shown.size() == 2) {
        QScrollBar* left = split_->left_bar();
        int left_room = std::max(0, l.content_width() - shown.front().width);
        if (left->maximum() != left_room) left->setRange(0, left_room);
        left->setPageStep(std::max(1, shown.front().width));
    }
    auto hpolicy = dw.hscroll_bar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (canvas()->horizontalScrollBarPolicy() != hpolicy)
        canvas()->setHorizontalScrollBarPolicy(hpolicy);
}

std::optional<DataWindowView::ByPixels> DataWindowView::by_pixels() const {
    const DataWindowControl* dw = dw_now();
    if (!dw || !dw->has_object() || dw->row_count() == 0 || previewing()) return std::nullopt;
    const rt::dw::Definition& d = dw->definition();
    if (d.style != rt::dw::Definition::Style::Freeform) return std::nullopt;
    Scale scale = scale_of(d.units);
    int room =
        canvas()->viewport()->height() - scale.px_y(d.header.height) - scale.px_y(d.footer.height);
    int row = scale.px_y(d.detail.height);
    if (room < 1 || row <= room) return std::nullopt;
    return ByPixels{row, room};
}

void DataWindowView::user_scrolled(int v) {
    auto px = by_pixels();
    if (!px) {
        feed([&] { dw_now()->user_scroll(v + 1); });
        return;
    }
    long first = v / px->row + 1;
    y_first_ = first;
    y_offset_ = v % px->row;
    if (first != dw_now()->first_row_on_page())
        feed([&] { dw_now()->user_scroll(first); });
    else
        sync();
}

bool DataWindowView::reveal_current() {
    DataWindowControl& dw = *dw_now();
    // Not before the view is laid out on the screen: its size is not yet the control's.
    if (!dw.has_object() || !widget()->isVisible()) return false;
    long row = dw.get_row();
    Revealed now{&dw.definition(), row, row > 0 ? dw.get_column() - 1 : -1};
    if (revealed_ == now) return false;
    revealed_ = now;
    int oi = now.column >= 0 ? dw.definition().object_index(dw.column(now.column).name) : -1;
    if (oi < 0 || !dw.object_visible(oi, row)) return false;
    const LayoutObject& o = dw.definition().objects[static_cast<std::size_t>(oi)];
    bool moved = false;
    if (auto px = by_pixels()) {
        // Rows are laid one under another from pixel 0 of the scroll bar.
        Scale scale = scale_of(dw.definition().units);
        int top = static_cast<int>(row - 1) * px->row + scale.px_y(o.y);
        int bottom = top + scale.px_y(o.height);
        QScrollBar* v = canvas()->verticalScrollBar();
        int shown =
            static_cast<int>(std::max(1L, dw.first_row_on_page()) - 1) * px->row + y_offset();
        int to = shown;
        if (bottom > to + px->room) to = bottom - px->room;
        if (top < to) to = top;
        to = std::clamp(to, 0, static_cast<int>(dw.row_count()) * px->row - px->room);
        if (to != shown) {
            y_first_ = to / px->row + 1;
            y_offset_ = to % px->row;
            dw.set_first_row_shown(y_first_);
            QSignalBlocker quiet(v);
            v->setValue(to);
            moved = true;
        }
    }
    Layout shown = layout();
    const PlacedBand* band = shown.detail_of(row);
    if (!band || (split_ && split_->split() > 0)) return moved;
    QRect r = shown.object_rect(o, *band);
    QScrollBar* h = canvas()->horizontalScrollBar();
    int width = canvas()->viewport()->width();
    int was = h->value(), to = was;
    if (r.right() >= width) to = was + r.right() + 1 - width;
    if (r.left() - (to - was) < 0) to = was + r.left();  // its left end first
    to = std::clamp(to, 0, h->maximum());
    if (to != h->value()) {
        QSignalBlocker quiet(h);
        h->setValue(to);
        moved = true;
    }
    return moved;
}

void DataWindowView::drop_editor() {
    for (auto& cover : covers_)
        if (cover) cover->deleteLater();
    covers_.clear();
    if (!editor_) return;
    QWidget* e = editor_;
    editor_ = nullptr;
    bool had_focus = e->hasFocus() || e->isAncestorOf(QApplication::focusWidget());
    e->hide();
    e->deleteLater();
    if (had_focus && widget()) widget()->setFocus(Qt::OtherFocusReason);
}

void DataWindowView::sync_editor(const Layout& l) {
    DataWindowControl& dw = *dw_now();
    long row = dw.has_object() ? dw.get_row() : 0;
    int col = row > 0 ? dw.get_column() - 1 : -1;
    const PlacedBand* band = row > 0 ? l.detail_of(row) : nullptr;
    int oi = col >= 0 ? dw.definition().object_index(dw.column(col).name) : -1;
    bool wanted = band && oi >= 0 && dw.has_focus() && dw.usable() && dw.object_visible(oi, row) &&
                  !dw.column_protected(col, row);
    const LayoutObject* o =
        wanted ? &dw.definition().objects[static_cast<std::size_t>(oi)] : nullptr;
    EditStyle::Kind k = col >= 0 ? dw.column(col).edit.kind : EditStyle::Kind::Edit;
    if (k == EditStyle::Kind::CheckBox || k == EditStyle::Kind::RadioButtons) wanted = false;
    QRect cell;
    if (wanted) {
        // In the right pane if it shows the cell, else in the left one, clipped to its pane.
        int height = canvas()->viewport()->height();
        std::vector<Pane> shown = panes();
        for (auto it = shown.rbegin(); it != shown.rend() && cell.isEmpty(); ++it) {
            QRect r = layout_of(*it).object_rect(*o, *band);
            int inset = border_width(o->border);
            r.adjust(inset, inset, -inset, -inset);
            cell = r & QRect(it->left, 0, it->width, height);
        }
    }
    if (wanted && cell.isEmpty()) wanted = false;
    if (!wanted) {
        drop_editor();
        return;
    }
    EditorFor now{row, col};
    if (!editor_ || editor_for_ != now) {
        drop_editor();
        editor_ = make_editor(dw.column(col), *o);
        editor_for_ = now;
    }
    if (editor_->geometry() != cell) editor_->setGeometry(cell);
    show_editor_value();
    if (!editor_->isVisible()) editor_->show();
    cover_editor(cell, *band);
}

void DataWindowView::cover_editor(QRect cell, const PlacedBand& band) {
    // As the painter draws a picture in front of the cell it lies over, it stays in front of
    // the cell's editor.
    DataWindowControl& dw = *dw_now();
    const auto& objects = dw.definition().objects;
    std::size_t used = 0;
    for (const Pane& pane : panes()) {
        Layout pl = layout_of(pane);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const LayoutObject& o = objects[i];
            if (o.kind != LayoutObject::Kind::Picture || o.band != band.name ||
                !dw.object_visible(static_cast<int>(i), band.row))
                continue;
            QRect r = pl.object_rect(o, band);
            if (!pane.contains_x(r.center().x()) || !r.intersects(cell)) continue;
            if (used == covers_.size()) {
                auto* label = new QLabel(canvas()->viewport());
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
                label->setObjectName(QStringLiteral("picture_cover"));
                covers_.emplace_back(label);
            }
            QLabel* label = covers_[used++];
            label->setPixmap(ui().pictures().pixmap(o.picture).scaled(r.size()));
            label->setGeometry(r);
            label->show();
            label->raise();
        }
    }
    for (std::size_t i = used; i < covers_.size(); ++i)
        if (covers_[i]) covers_[i]->hide();
}

QWidget* DataWindowView::make_editor(const rt::dw::ColumnDef& cd, const LayoutObject& o) {
    QWidget* parent = canvas()->viewport();
    QWidget* e = nullptr;
    Qt::Alignment align = o.align == LayoutObject::Align::Right    ? Qt::AlignRight
                          : o.align == LayoutObject::Align::Center ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
    switch (cd.edit.kind) {
        case EditStyle::Kind::MultiLine: {
            auto* t = new QPlainTextEdit(parent);
            t->setFrameStyle(QFrame::NoFrame);
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            t->setTabChangesFocus(true);
            QObject::connect(t, &QPlainTextEdit::textChanged, context(), [this, t] {
                if (!writing() && dw_now())
                    feed([&] { dw_now()->user_type(t->toPlainText().toStdString()); });
            });
            e = t;
            break;
        }
        case EditStyle::Kind::DropDownList:
        case EditStyle::Kind::DropDownDW: {
            QComboBox* c = nullptr;
            if (cd.edit.kind == EditStyle::Kind::DropDownDW) {
                std::string column = cd.name;
                auto* cc = new ChildCombo(parent, ui().pictures(), [this, column] {
                    return dw_now()
                               ? static_cast<const rt::dw::DataWindow*>(dw_now()->drop_down(column))
                               : nullptr;
                });
                cc->opening = [this, column]() -> std::pair<const EditStyle*, std::string> {
                    DataWindowControl* dw = dw_now();
                    int i = dw ? dw->column_index(column) : -1;
                    if (i < 0) return {nullptr, {}};
                    return {&dw->column(i).edit, dw->get_text()};
                };
                cc->list()->chosen = [this, column](long row) {
                    DataWindowControl* dw = dw_now();
                    rt::dw::DataWindow* child = dw ? dw->drop_down(column) : nullptr;
                    int i = dw ? dw->column_index(column) : -1;
                    if (!child || i < 0) return;
                    std::string data =
                        child->get_item(row, dw->column(i).edit.data_column).to_text();
                    feed([&] { dw->user_choose(data); });
                };
                c = cc;
            } else {
                c = new QComboBox(parent);
            }
            c->setFrame(false);
            c->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));  // drops below
            c->setEditable(cd.edit.allow_edit);
            c->setMaxVisibleItems(cd.edit.lines > 0 ? cd.edit.lines : 10);
            QObject::connect(c, &QComboBox::activated, context(), [this, c](int i) {
                if (writing() || !dw_now()) return;
                std::string data = c->itemData(i).toString().toStdString();
                feed([&] { dw_now()->user_choose(data); });
            });
            if (c->lineEdit())
                QObject::connect(c->lineEdit(), &QLineEdit::textEdited, context(),
                                 [this](const QString& t) {
                                     if (!writing() && dw_now())
                                         feed([&] { dw_now()->user_type(t.toStdString()); });
                                 });
            e = c;
            break;
        }
        default: {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            line->setAlignment(align | Qt::AlignVCenter);
            line->setEchoMode(cd.edit.password ? QLineEdit::Password : QLineEdit::Normal);
            if (cd.edit.kind == EditStyle::Kind::EditMask) {
                line->setValidator(new CellMask(line, cd.edit.mask, cd.type.is_number()));
                line->setPlaceholderText(qs(cd.edit.mask));
            } else {
                // Typing stops at the column's GBK byte limit (the editor lives no longer
                // than the control's window, whose view drops it first).
                bool scrolls = cd.edit.auto_hscroll;
                line->setValidator(new TextLimit(
                    line, {[this] { return dw_now() ? dw_now()->typing_limit() : 0; },
                           [this] { return dw_now() ? dw_now()->get_text() : std::string(); },
                           [scrolls] { return scrolls; }}));
            }
            QObject::connect(line, &QLineEdit::textEdited, context(), [this](const QString& t) {
                if (!writing() && dw_now()) feed([&] { dw_now()->user_type(t.toStdString()); });
            });
            e = line;
            break;
        }
    }
    e->setFont(object_font(o.font));
    e->setObjectName(qs(cd.name));
    auto* relay = new DoubleClicks(e, [this](QPoint global) {
        // Once the editor's own handling is done: the row's script may close the window.
        Hit h = hit_at(canvas()->viewport()->mapFromGlobal(global));
        QTimer::singleShot(0, context(), [this, h] {
            if (DataWindowControl* dw = dw_now())
                feed([&] { dw->user_double_click(h.row, h.object); });
        });
    });
    e->installEventFilter(relay);
    for (QWidget* part : e->findChildren<QWidget*>())
        part->installEventFilter(relay);
    return e;
}

void DataWindowView::show_editor_value() {
    DataWindowControl& dw = *dw_now();
    const rt::dw::ColumnDef& cd = dw.column(editor_for_.column);
    QString text = qs(dw.get_text());
    bool read_only = !dw.current_item_typable();
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) {
        if (line->isReadOnly() != read_only) line->setReadOnly(read_only);
        if (line->text() != text) {
            int pos = line->cursorPosition();
            line->setText(text);
            line->setCursorPosition(std::min<int>(pos, static_cast<int>(text.size())));
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(editor_.data())) {
        if (area->isReadOnly() != read_only) area->setReadOnly(read_only);
        if (area->toPlainText() != text) {
            QTextCursor c = area->textCursor();
            int pos = c.position();
            area->setPlainText(text);
            c = area->textCursor();
            c.setPosition(std::min<int>(pos, static_cast<int>(text.size())));
            area->setTextCursor(c);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(editor_.data())) {
        // The entries: the code table, or the child's rows (display and data columns).
        std::vector<std::pair<QString, QString>> entries;
        if (cd.edit.kind == EditStyle::Kind::DropDownList) {
            for (const auto& code : cd.edit.codes)
                entries.emplace_back(qs(code.display), qs(code.data));
        } else if (rt::dw::DataWindow* child = dw.drop_down(cd.name)) {
            for (long r = 1; r <= child->row_count(); ++r)
                entries.emplace_back(qs(child->display_text(r, cd.edit.display_column)),
                                     qs(child->get_item(r, cd.edit.data_column).to_text()));
        }
        bool same = combo->count() == static_cast<int>(entries.size());
        for (int i = 0; same && i < combo->count(); ++i)
            same = combo->itemText(i) == entries[static_cast<std::size_t>(i)].first &&
                   combo->itemData(i).toString() == entries[static_cast<std::size_t>(i)].second;
        if (!same) {
            combo->clear();
            for (const auto& [shown, data] : entries)
                combo->addItem(shown, data);
        }
        int index = combo->findData(text);
        if (combo->isEditable()) {
            QString shown = index >= 0 ? combo->itemText(index) : text;
            if (combo->currentIndex() != index) combo->setCurrentIndex(index);
            if (combo->lineEdit()->text() != shown) combo->lineEdit()->setText(shown);
        } else {
            // A value without an entry shows as it is.
            combo->setPlaceholderText(text);
            if (combo->currentIndex() != index) combo->setCurrentIndex(index);
        }
        combo->setEnabled(!dw.column_protected(editor_for_.column, editor_for_.row));
    }
}

void DataWindowView::mouse(QMouseEvent* e) {
    DataWindowControl* dw = dw_now();
    QPoint at = e->position().toPoint();
    // The split bar in the rows is dragged like the handle beside the scroll bar.
    if (split_ && (splitting_ || (e->type() == QEvent::MouseButtonPress && on_split_bar(at.x())))) {
        if (e->type() == QEvent::MouseButtonPress) splitting_ = at.x() - split_->split();
        if (e->type() == QEvent::MouseMove) split_->set_split(at.x() - *splitting_);
        if (e->type() == QEvent::MouseButtonRelease) splitting_.reset();
        return;
    }
    if (dw) ui().note_modifiers(e->modifiers());
    if (!dw || e->button() != Qt::LeftButton) {
        if (dw && e->type() == QEvent::MouseMove) {
            QPoint u(units::x_to_units(at.x()), units::y_to_units(at.y()));
            if (dw->mousemove) feed([&] { dw->user_mouse_move(u.x(), u.y()); });
            show_drag_icon();
        }
        return;
    }
    int ux = units::x_to_units(at.x()), uy = units::y_to_units(at.y());
    if (previewing() && e->type() != QEvent::MouseButtonRelease) {
        // A previewed page has no rows to hit: a click lands on row 0.
        if (e->type() == QEvent::MouseButtonPress)
            feed([&] { dw->user_press(0, rt::dw::no_object, ux, uy); });
        else if (e->type() == QEvent::MouseButtonDblClick)
            feed([&] { dw->user_double_click(0, rt::dw::no_object); });
        return;
    }
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            Hit h = hit_at(at);
            feed([&] {
                dw->user_press(h.row, h.object, ux, uy);
                // A press on one of a radio column's buttons chooses its entry.
                int col = dw->object_column(h.object);
                if (col < 0 || h.row < 1 || dw->get_row() != h.row || dw->get_column() != col + 1)
                    return;
                const EditStyle& es = dw->column(col).edit;
                if (es.kind != EditStyle::Kind::RadioButtons) return;
                const auto& o = dw->definition().objects[static_cast<std::size_t>(h.object_index)];
                Layout l = layout();
                QRect r(QPoint(0, 0), l.object_rect(o, *l.detail_of(h.row)).size());
                int n = static_cast<int>(es.codes.size());
                for (int i = 0; i < n; ++i)
                    if (radio_rect(r, n, es.columns, i).contains(h.at)) {
                        dw->user_choose(es.codes[static_cast<std::size_t>(i)].data);
                        break;
                    }
            });
            if (on_list_arrow(h)) {
                // The arrow shown in every row opens the list at once.
                sync();
                if (auto* combo = qobject_cast<QComboBox*>(editor_.data())) combo->showPopup();
            }
            show_drag_icon();  // a drag may begin at the press
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (dw->session().dragged_object()) {
                // The dragged control released over a DataWindow lands on its row and object;
                // anywhere else the drag ends.
                QPoint global = e->globalPosition().toPoint();
                Canvas* target = nullptr;
                for (QWidget* w = QApplication::widgetAt(global); w && !target;
                     w = w->parentWidget())
                    target = dynamic_cast<Canvas*>(w);
                if (target)
                    target->view().drop_at(global);
                else
                    feed([&] { dw->session().user_drop_nowhere(); });
            }
            if (dw_now()) feed([&] { dw->user_release(ux, uy); });
            show_drag_icon();
            break;
        }
        case QEvent::MouseButtonDblClick: {
            Hit h = hit_at(at);
            feed([&] { dw->user_double_click(h.row, h.object); });
            break;
        }
        default:
            break;
    }
}

bool DataWindowView::on_list_arrow(const Hit& h) {
    DataWindowControl* dw = dw_now();
    int col = dw ? dw->object_column(h.object) : -1;
    if (col < 0 || h.row < 1 || dw->get_row() != h.row || dw->get_column() != col + 1) return false;
    if (!dw->column(col).edit.show_arrow) return false;
    const auto& o = dw->definition().objects[static_cast<std::size_t>(h.object_index)];
    Layout l = layout();
    const auto* band = l.detail_of(h.row);
    if (!band) return false;
    return list_arrow_rect(QRect(QPoint(0, 0), l.object_rect(o, *band).size())).contains(h.at);
}

void DataWindowView::drop_at(QPoint global) {
    DataWindowControl* dw = dw_now();
    if (!dw) return;
    Hit h = hit_at(canvas()->viewport()->mapFromGlobal(global));
    feed([&] { dw->user_drop(h.row, h.object); });
}

bool DataWindowView::key(QKeyEvent* e, QWidget*) {
    DataWindowControl* dw = dw_now();
    if (!dw || !dw->has_focus()) return false;
    auto k = to_key(e->key());
    if (!k) return false;
    if (*k == rt::ui::Key::Enter) {
        // A multi-line editor makes the new line itself.
        auto* area = qobject_cast<QPlainTextEdit*>(editor_.data());
        if (area && !area->isReadOnly()) {
            area->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        return false;
    }
    if (!dw->takes_key(*k)) return false;
    ui().note_modifiers(e->modifiers());  // the front end's filter has not seen this key
    feed([&] { dw->user_key(*k); });
    return true;
}

}  // namespace

std::optional<Layout> shown_layout(QWidget* widget) {
    auto* canvas = dynamic_cast<Canvas*>(widget);
    if (!canvas || !canvas->view().dw_now() || !canvas->view().dw_now()->has_object())
        return std::nullopt;
    return canvas->view().shown();
}

std::unique_ptr<ControlView> make_view(WindowView& host, rt::ui::Control& control,
                                       QWidget* parent) {
    auto* dw = dynamic_cast<DataWindowControl*>(&control);
    if (!dw) return nullptr;
    return std::make_unique<DataWindowView>(host, *dw, parent);
}

}  // namespace qtfront::dwview
