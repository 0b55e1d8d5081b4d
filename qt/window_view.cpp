/*
 * Shows one runtime window as Qt widgets and passes the user's input on to it. The constructor
 * builds the outer widget, the client area and the control views; opened() then fills them in and
 * shows them, and changed() updates one aspect at a time. Input comes in through key_pressed() and
 * eventFilter(), which ask the session whether the window accepts it. Running the window's code
 * can close the window or destroy the view, so window_ and top_ are tested again at many points.
 * closed() and abandon() both cut the link to the window, but only closed() tells the window and
 * disposes of the widgets.
 */
#include "qt/window_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "qt/control_view.h"
#include "qt/keys.h"
#include "qt/layout_units.h"
#include "qt/look.h"
#include "qt/menu_view.h"
#include "qt/qt_ui.h"
#include "qt/views/views.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/session.h"

namespace qtfront {
namespace {

using rt::ui::WindowKind;

// CustomizeWindowHint switches off Qt's default decorations, so just the hints added here appear.
// Without a title bar the control menu and the minimize and maximize boxes are not looked at,
// since they would have nowhere to sit.
Qt::WindowFlags chrome(const rt::ui::Window& w) {
    Qt::WindowFlags f = Qt::CustomizeWindowHint;
    if (!w.title_bar()) return f | Qt::FramelessWindowHint;
    f |= Qt::WindowTitleHint;
    if (w.control_menu()) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (w.min_box()) f |= Qt::WindowMinimizeButtonHint;
    if (w.max_box()) f |= Qt::WindowMaximizeButtonHint;
    return f;
}

// The search starts with the widget itself, and a null widget gives false.
template <class T>
bool inside(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<T*>(w)) return true;
    return false;
}

// The available area leaves out desktop parts such as a task bar. The fixed rectangle serves when
// there is no screen at all.
QRect screen_area(QWidget* near) {
    QScreen* s = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// The controls need client_ as their parent, so the widgets come first; the window learns of its
// view when everything exists.
WindowView::WindowView(QtUi& ui, rt::ui::Window& window) : ui_(ui), window_(&window) {
    make_widgets();
    make_controls(window, client_);
    window.set_view(this);
}

// The control views go before the widget tree their widgets hang in. top_ is null here if a
// deleteLater() from closed() has already run.
WindowView::~WindowView() {
    menu_.reset();
    by_control_.clear();
    controls_.clear();
    if (top_) {
        top_->removeEventFilter(this);
        delete top_.data();
    }
}

ControlView* WindowView::view_of(const rt::ui::Control& control) const {
    auto it = by_control_.find(&control);
    return it == by_control_.end() ? nullptr : it->second;
}

// Takes the nearest owner that has a view with a widget. window() steps from a sheet or an
// embedded child to the top-level window around it, as dialogs need a real window as parent.
QWidget* WindowView::owner_top() const {
    for (rt::ui::Window* o = window_->owner(); o; o = o->owner())
        if (WindowView* v = ui_.view_of(*o); v && v->top()) return v->top()->window();
    return nullptr;
}

// Sets type_, client_ and top_ for each kind. client_ carries the controls and top_ is what is
// moved, shown and closed; they are the same widget except in a main window and an MDI sheet.
void WindowView::make_widgets() {
    rt::ui::Window& w = *window_;
    QWidget* owner = owner_top();
    switch (w.kind()) {
        case WindowKind::Main: {
            type_ = Qt::Window;
            auto* frame = new QMainWindow(nullptr, type_ | chrome(w));
            mdi_ = new QMdiArea(frame);
            frame->setCentralWidget(mdi_);
            client_ = mdi_->viewport();
            status_ = frame->statusBar();
            top_ = frame;
            if (w.menu()) menu_ = std::make_unique<MenuView>(*this, *w.menu(), *frame);
            break;
        }
        case WindowKind::Child: {
            QMdiArea* area = nullptr;
            WindowView* holder = nullptr;
            // Looks up the owner chain for an MDI area and remembers the nearest owner with a view
            // on the way. A sheet opened from another sheet thus still lands in the frame's area,
            // and the holder counts only when no area is found.
            for (rt::ui::Window* o = w.owner(); o && !area; o = o->owner())
                if (WindowView* v = ui_.view_of(*o)) {
                    if (!holder) holder = v;
                    area = v->mdi_area();
                }
            auto* content = new QFrame();
            client_ = content;
            if (area) {
                type_ = Qt::SubWindow;
                // addSubWindow() wraps the content in a sub-window of its own, so top_ is the
                // wrapper and client_ the content.
                QMdiSubWindow* sub = area->addSubWindow(content, type_ | chrome(w));
                top_ = sub;
            } else if (holder && holder->client()) {
                // A child of a window without client area lies on that window.
                type_ = Qt::Widget;
                content->setParent(holder->client());
                top_ = content;
            } else {
                type_ = Qt::Window;
                content->setParent(owner, type_ | chrome(w));
                top_ = content;
            }
            break;
        }
        case WindowKind::Response:
        case WindowKind::Popup: {
            type_ = w.kind() == WindowKind::Response ? Qt::Dialog : Qt::Window;
            auto* content = new QFrame(owner, type_ | chrome(w));
            if (w.kind() == WindowKind::Response) content->setWindowModality(Qt::ApplicationModal);
            client_ = content;
            top_ = content;
            break;
        }
    }
    top_->setObjectName(QString::fromStdString(w.class_name()));
    show_chrome();
    show_icon();
    // Without tracking, Qt reports mouse moves only while a button is held.
    client_->setMouseTracking(true);
    top_->installEventFilter(this);
    if (client_ != top_) client_->installEventFilter(this);
}

// Works through nested containers depth first. Inner controls lie on the container's own widget if
// it has one, otherwise beside it on the same parent. make_view() has to return a view, as the
// result is used untested.
void WindowView::make_controls(const rt::ui::Container& container, QWidget* parent) {
    std::vector<ControlView*> made;
    for (rt::ui::Control* c : container.children()) {
        std::unique_ptr<ControlView> view = ui_.make_view(*this, *c, parent);
        ControlView* v = view.get();
        by_control_[c] = v;
        controls_.push_back(std::move(view));
        made.push_back(v);
        if (auto* inner = dynamic_cast<const rt::ui::Container*>(c))
            make_controls(*inner, v->container_widget() ? v->container_widget() : parent);
    }
    // Each raise() puts a widget on top, so layer 1 ends above layer 0 and later controls above
    // earlier ones. Made in the order A (layer 1), B (0), C (0), they are raised B, C, A and A
    // ends up in front.
    for (int layer : {0, 1})
        for (ControlView* v : made)
            if (v->layer() == layer && v->widget() && v->widget()->parentWidget() == parent)
                v->widget()->raise();
}

void WindowView::opened() {
    if (!window_) return;
    show_title();
    show_look();
    show_status();
    for (auto& c : controls_)
        c->refresh();
    // Must come before the window is shown: default sizes and centring apply only while it is not
    // visible.
    show_geometry();
    if (window_->visible()) {
        if (window_->window_state() == rt::ui::WindowState::Maximized)
            top_->showMaximized();
        else if (window_->window_state() == rt::ui::WindowState::Minimized)
            top_->showMinimized();
        else
            top_->show();
    }
    show_focus();
}

void WindowView::activated() {
    if (!top_ || !window_ || !window_->visible()) return;
    // Announced first, so that the WindowActivate event which follows is taken as the answer to
    // this request and not as the user's doing.
    ui_.activation_requested();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data())) {
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    top_->raise();
    top_->activateWindow();
}

// A second call finds window_ null and skips the detaching.
void WindowView::closed() {
    if (window_) {
        for (auto& c : controls_)
            c->detach();
        if (menu_) menu_->detach();
        window_->set_view(nullptr);
        window_ = nullptr;
    }
    if (top_) {
        top_->hide();
        // Deferred because the call can come from inside an event handler of these very widgets.
        top_->deleteLater();
    }
}

// Drops the window without calling it, unlike closed(); the widgets stay until the destructor.
void WindowView::abandon() {
    for (auto& c : controls_)
        c->abandon();
    if (menu_) menu_->abandon();
    window_ = nullptr;
}

bool WindowView::accepting_input() const {
    rt::ui::Session* s = ui_.run();
    return window_ && s && ui_.takes_input() && s->accepts_input(*window_);
}

// Same tests as accepting_input(), but the last step asks the session to activate the window and
// returns its answer.
bool WindowView::user_activates() {
    rt::ui::Session* s = ui_.run();
    return window_ && s && ui_.takes_input() && s->activate(*window_);
}

// Returns true to swallow the key and false to let the widget have it as well. Keys that to_key()
// does not know go to the widget even when the window accepts no input.
bool WindowView::key_pressed(QKeyEvent* event, QWidget* receiver) {
    if (!window_) return false;
    // Menus and the toolbar keep their own keyboard handling.
    if (inside<QMenuBar>(receiver) || inside<QToolBar>(receiver)) return false;
    auto key = to_key(event->key());
    if (!key) return false;
    if (!accepting_input()) return true;
    ui_.before_input();
    QPointer<WindowView> self(this);
    // Read by show_focus() if the key moves the focus, so that the new control gets it with the
    // Tab reason.
    tab_key_ = *key == rt::ui::Key::Tab;
    window_->user_key(*key);
    // user_key() may have destroyed this view, and then no member may be touched; or it may merely
    // have closed the window, which the test of window_ catches.
    if (!self) return true;
    tab_key_ = false;
    if (!window_) return true;
    switch (*key) {
        case rt::ui::Key::Enter: {
            // A multi-line edit takes Enter itself: the widget makes the new line.
            auto* mle = dynamic_cast<rt::ui::MultiLineEdit*>(window_->focused());
            return !(mle && !mle->display_only());
        }
        case rt::ui::Key::Tab:
        case rt::ui::Key::Escape:
            return true;
        default:
            return false;
    }
}

bool WindowView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Close:
            // The filter sits on the client area too, whose close events are not meant here.
            if (watched != top_) return false;
            // Only the run closes a window: the close box is a request that a window without
            // a control menu (or a refusing closequery) turns down.
            event->ignore();
            if (accepting_input()) {
                ui_.before_input();
                window_->user_close_box();
            }
            return true;
        case QEvent::Resize: {
            if (!window_ || applying_geometry_) return false;
            bool frame = window_->kind() == WindowKind::Main;
            // The runtime's size means the whole frame for a main window but the client area for
            // others, so just that widget's resize counts.
            if (watched != (frame ? top_.data() : client_.data())) return false;
            QSize now = static_cast<QResizeEvent*>(event)->size();
            const rt::ui::Rect& g = window_->geometry();
            // A size equal to the stored one has nothing new to report, and sizes taken before the
            // window is visible are not the user's.
            if (now == units::to_px(g.width, g.height) || !top_->isVisible()) return false;
            if (accepting_input())
                window_->user_resize(units::x_to_units(now.width()),
                                     units::y_to_units(now.height()));
            return false;
        }
        case QEvent::MouseMove: {
            if (watched != client_ || !window_ || !window_->mousemove) return false;
            if (!accepting_input()) return false;
            QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            window_->user_mouse_move(units::x_to_units(p.x()), units::y_to_units(p.y()));
            return false;
        }
        case QEvent::StatusTip:
            // The frame's status line shows what the run puts there: the microhelp of a
            // highlighted menu item. A menu sends the empty tip of its entry right after
            // highlighting it, which would blank that at once.
            return watched == top_ && status_;
        case QEvent::WindowActivate: {
            // The user brought this window forward by the desktop (its title bar, a task
            // switch): the run activates it too, unless the desktop is only answering an
            // activation the run asked for.
            if (watched != top_ || !window_ || ui_.activation_settling()) return false;
            QPointer<WindowView> self(this);
            // Waits for the next turn of the event loop, when the desktop's activation has gone
            // through, and tests everything afresh: the view may be gone or another window active
            // by then.
            QTimer::singleShot(0, this, [self] {
                if (!self || !self->window_ || !self->top_ || self->ui_.activation_settling())
                    return;
                rt::ui::Session* s = self->ui_.run();
                if (s && s->active_window() != self->window_ &&
                    QApplication::activeWindow() == self->top_->window())
                    self->user_activates();
            });
            return false;
        }
        default:
            return false;
    }
}

void WindowView::changed(const rt::ui::Change& change) {
    if (!window_ || !top_) return;
    switch (change.prop) {
        case rt::ui::Prop::Text:
            show_title();
            break;
        case rt::ui::Prop::Visible:
            // The two are equal exactly when they disagree, such as hidden true and visible true.
            // isHidden() is used because isVisible() is also false when just a parent is hidden.
            if (top_->isHidden() == window_->visible()) top_->setVisible(window_->visible());
            break;
        case rt::ui::Prop::Enabled:
            top_->setEnabled(window_->enabled());
            break;
        case rt::ui::Prop::Geometry:
            show_geometry();
            break;
        case rt::ui::Prop::Look:
            show_look();
            break;
        case rt::ui::Prop::Focus:
            show_focus();
            break;
        case rt::ui::Prop::Status:
            show_status();
            break;
        case rt::ui::Prop::Style:
            show_chrome();
            // The title bar counts in a sheet's outer size, and a style change can alter whether
            // the window is resizable.
            show_geometry();
            break;
        case rt::ui::Prop::Picture:
            show_icon();
            break;
        default:
            break;
    }
}

// In a main window client_ is the viewport of the MDI area and no QFrame, so the border part is
// skipped. The flags are compared first because setting them hides the window.
void WindowView::show_chrome() {
    // A window drawn without title bar shows its border on its client area.
    if (auto* f = qobject_cast<QFrame*>(client_.data())) {
        int style = window_->title_bar() ? QFrame::NoFrame : views::frame_style(window_->border());
        if (f->frameStyle() != style) f->setFrameStyle(style);
    }
    if (type_ == Qt::Widget) return;  // lies on another window: no chrome of its own
    Qt::WindowFlags want = type_ | chrome(*window_);
    if (top_->windowFlags() == want) return;
    bool shown = top_->isVisible();
    top_->setWindowFlags(want);  // hides a top-level window
    if (shown) top_->show();
}

void WindowView::show_icon() {
    QPixmap icon = window_->icon().empty() ? QPixmap() : ui_.pictures().pixmap(window_->icon());
    if (icon.isNull() && top_->windowIcon().isNull()) return;
    top_->setWindowIcon(icon.isNull() ? QIcon() : QIcon(icon));
}

void WindowView::show_title() {
    QString t = window_title(window_->title());
    if (top_->windowTitle() != t) top_->setWindowTitle(t);
}

// ButtonFace counts as no colour of its own and gives the application's window colour, or a mid
// grey behind the sheets of a main window.
void WindowView::show_look() {
    auto fill = fill_colour(window_->background_colour());
    if (window_->background_colour() == rt::ui::Colour::ButtonFace) fill.reset();
    if (mdi_) {
        mdi_->setBackground(fill ? QBrush(*fill) : QBrush(QColor(128, 128, 128)));
        return;
    }
    QPalette p = client_->palette();
    QColor want = fill ? *fill : QApplication::palette().color(QPalette::Window);
    if (p.color(QPalette::Window) != want) {
        p.setColor(QPalette::Window, want);
        client_->setPalette(p);
    }
    client_->setAutoFillBackground(true);
}

// Only main windows have a status line; for others this does nothing.
void WindowView::show_status() {
    if (status_ && status_->currentMessage().toStdString() != window_->status_text())
        status_->showMessage(QString::fromStdString(window_->status_text()));
}

// Resizes made while applying_geometry_ is above zero are not reported back by eventFilter(), so
// both ways out have to lower it again. An empty size leaves the widget's size alone, and a
// position of 0, 0 means none was given, except for sheets and embedded children, which are placed
// at it.
void WindowView::show_geometry() {
    const rt::ui::Rect& g = window_->geometry();
    QSize size = units::to_px(g.width, g.height);
    ++applying_geometry_;
    bool fixed = !window_->resizable();
    // A fixed window keeps its size; a resizable one may take any size.
    auto apply = [fixed](QWidget* w, QSize size) {
        // A fixed size sets both minimum and maximum, which is why the resizable path has to lift
        // both limits before it resizes.
        if (fixed) return w->setFixedSize(size);
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->resize(size);
    };
    if (window_->kind() == WindowKind::Main) {
        if (window_->window_state() == rt::ui::WindowState::Maximized && !top_->isVisible()) {
            top_->setGeometry(screen_area(top_));
        } else if (size.isValid() && !size.isEmpty()) {
            apply(top_, size);
        } else if (!top_->isVisible()) {
            QRect area = screen_area(top_);
            // A main window without a size gets four fifths of the screen: 1920 by 1040 gives 1536
            // by 832.
            top_->resize(area.width() * 4 / 5, area.height() * 4 / 5);
        }
        if (g.x != 0 || g.y != 0)
            top_->move(screen_area(top_).topLeft() +
                       QPoint(units::x_to_px(g.x), units::y_to_px(g.y)));
        else if (!top_->isVisible())
            top_->move(screen_area(top_).center() - top_->rect().center());
        --applying_geometry_;
        return;
    }
    if (size.isValid() && !size.isEmpty()) apply(client_, size);
    QPoint at(units::x_to_px(g.x), units::y_to_px(g.y));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data())) {
        // The sub-window adds its frame and title bar around the window's client area.
        QStyle* st = sub->style();
        int fw = st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
        int th =
            window_->title_bar() ? st->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) : 0;
        if (!window_->title_bar()) fw = 0;
        // The title bar takes the place of the top frame edge, so the width gains two edges and
        // the height one. A client area of 400 by 300 with an edge of 4 and a bar of 24 makes 408
        // by 328.
        sub->resize(client_->width() + 2 * fw, client_->height() + th + fw);
        sub->move(at);
    } else if (!top_->isWindow()) {
        top_->move(at);
    } else if (g.x != 0 || g.y != 0) {
        top_->move(screen_area(top_).topLeft() + at);
    } else if (!top_->isVisible()) {
        // No position: centred over the window that opened it, or on the screen.
        QWidget* owner = owner_top();
        QRect over = owner && owner->isVisible() ? owner->frameGeometry() : screen_area(top_);
        top_->move(over.center() - QPoint(top_->width() / 2, top_->height() / 2));
    }
    --applying_geometry_;
}

// Changes nothing if no control has the focus or its view offers no focus widget.
void WindowView::show_focus() {
    rt::ui::Control* f = window_->focused();
    if (!f) return;
    ControlView* v = view_of(*f);
    QWidget* fw = v ? v->focus_widget() : nullptr;
    if (!fw) return;
    // In an inactive window Qt already remembers this widget and will focus it on activation, so
    // there is nothing to set.
    if (fw->hasFocus() || (fw->window()->focusWidget() == fw && !fw->window()->isActiveWindow()))
        return;
    fw->setFocus(tab_key_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

}  // namespace qtfront
