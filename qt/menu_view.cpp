/*
 * Builds a window's menu bar, drop-downs and toolbar from a tree of runtime menu items and keeps
 * the two sides in step. The tree is walked once, giving each item an ItemView that copies the
 * item's state to its Qt actions and passes their signals back as user input. Pointer leave and
 * hide events take a separate path, through LeaveWatch to left(), which ends the highlight. Both
 * paths go quiet once detach() or abandon() has cleared the pointers to the runtime's menu.
 */
#include "qt/menu_view.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "qt/qt_ui.h"
#include "qt/window_view.h"
#include "runtime/ui/object.h"

namespace qtfront {

// One menu item: its entry in the menu bar or a drop-down, and its toolbar entry.
class MenuView::ItemView : public rt::ui::View {
  public:
    ItemView(MenuView& menu, rt::ui::MenuItem& item, QAction* action, QAction* tool)
        : menu_(menu), item_(&item), action_(action), tool_(tool) {
        item.set_view(this);
        show();
        // context_ is the receiver of every connection, so they end with this view even if the
        // actions, which belong to the Qt widgets, live on.
        QObject::connect(action_, &QAction::triggered, &context_, [this] {
            if (begin()) item_->user_click();
        });
        QObject::connect(action_, &QAction::hovered, &context_, [this] {
            if (begin()) item_->user_highlight();
        });
        if (tool_) {
            QObject::connect(tool_, &QAction::triggered, &context_, [this] {
                if (begin()) item_->user_toolbar_click();
            });
            QObject::connect(tool_, &QAction::hovered, &context_, [this] {
                if (begin()) item_->user_highlight();
            });
        }
    }

    void changed(const rt::ui::Change&) override { show(); }
    // Clears the item's pointer back to this view, so the item must still be alive here.
    void detach() {
        if (item_) item_->set_view(nullptr);
        item_ = nullptr;
    }
    // Forgets the item without touching it, unlike detach().
    void abandon() { item_ = nullptr; }
    QAction* action() const { return action_; }
    QAction* tool() const { return tool_; }

  private:
    // Gate for every signal: false once the item is gone or while the host refuses input.
    // Otherwise before_input() runs ahead of the item's user_* call.
    bool begin() {
        if (!item_ || !menu_.host_.accepting_input()) return false;
        menu_.host_.ui().before_input();
        return true;
    }
    // Setters run only on a difference, so a change notice that alters nothing visible leaves the
    // actions alone. A toolbar entry has its own visibility but shares the item's enabled state.
    void show() {
        if (!item_) return;
        QString caption = QString::fromStdString(item_->caption());
        if (!action_->isSeparator() && action_->text() != caption) action_->setText(caption);
        if (action_->isVisible() != item_->visible()) action_->setVisible(item_->visible());
        if (action_->isEnabled() != item_->enabled()) action_->setEnabled(item_->enabled());
        if (tool_) {
            if (tool_->isVisible() != item_->toolbar_visible())
                tool_->setVisible(item_->toolbar_visible());
            if (tool_->isEnabled() != item_->enabled()) tool_->setEnabled(item_->enabled());
        }
    }

    MenuView& menu_;
    rt::ui::MenuItem* item_;
    QAction* action_;
    QAction* tool_;
    QObject context_;
};

// Tells the menu's view when the pointer leaves the menu bar, a drop-down or the toolbar, or
// a drop-down closes.
class MenuView::LeaveWatch : public QObject {
  public:
    explicit LeaveWatch(MenuView& view) : view_(view) {}
    bool eventFilter(QObject*, QEvent* event) override {
        // The check waits for the next pass of the event loop, when a drop-down that is opening or
        // closing has settled. With this object as context, a pending call is dropped if the watch
        // is destroyed first.
        if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] { view_.left(); });
        return false;
    }

  private:
    MenuView& view_;
};

// watch_ must exist before add_items(), which installs it on each drop-down. The toolbar is looked
// up afterwards because add_items() may be what creates it.
MenuView::MenuView(WindowView& host, rt::ui::Menu& menu, QMainWindow& frame)
    : host_(host), frame_(frame), menu_(&menu), watch_(std::make_unique<LeaveWatch>(*this)) {
    frame.menuBar()->installEventFilter(watch_.get());
    add_items(menu, frame.menuBar());
    if (auto* bar = frame_.findChild<QToolBar*>(QStringLiteral("toolbar")))
        bar->installEventFilter(watch_.get());
}

void MenuView::left() {
    // Moving from the bar into an open drop-down also raises a leave event, but the user is still
    // in the menu then.
    if (!menu_ || QApplication::activePopupWidget()) return;
    QPoint at = QCursor::pos();
    // The toolbar entry of this list is null when no item asked for one.
    for (QWidget* w :
         {static_cast<QWidget*>(frame_.menuBar()),
          static_cast<QWidget*>(frame_.findChild<QToolBar*>(QStringLiteral("toolbar")))})
        if (w && w->isVisible() && w->rect().contains(w->mapFromGlobal(at))) return;
    menu_->user_unhighlight();
}

// Defined here, where ItemView and LeaveWatch are complete types that the owning pointers can
// delete.
MenuView::~MenuView() = default;

void MenuView::add_items(rt::ui::MenuItem& parent, QWidget* into) {
    for (const auto& child : parent.items()) {
        rt::ui::MenuItem& item = *child;
        QString caption = QString::fromStdString(item.caption());
        QAction* action = nullptr;
        QMenu* sub = nullptr;
        // Separators are tested first, so one never gets a drop-down or a toolbar entry.
        if (item.separator()) {
            action = new QAction(into);
            action->setSeparator(true);
            into->addAction(action);
        } else if (!item.items().empty()) {
            sub = new QMenu(caption, into);
            sub->installEventFilter(watch_.get());
            // The drop-down's own action stands for the item, so hiding or disabling the item acts
            // on the whole drop-down.
            action = sub->menuAction();
            into->addAction(action);
        } else {
            action = new QAction(caption, into);
            into->addAction(action);
        }
        action->setObjectName(QString::fromStdString(item.name()));
        QAction* tool = nullptr;
        if (!item.separator() &&
            (!item.toolbar_text().empty() || !item.toolbar_picture().empty())) {
            // Found by object name, so the first item that needs a toolbar creates it and later
            // ones, at any depth, share it.
            QToolBar* bar = frame_.findChild<QToolBar*>(QStringLiteral("toolbar"));
            if (!bar) {
                bar = frame_.addToolBar(QStringLiteral("toolbar"));
                bar->setObjectName(QStringLiteral("toolbar"));
                bar->setMovable(false);
                bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            }
            QPixmap picture = host_.ui().pictures().pixmap(item.toolbar_picture());
            // An item with only a picture takes its caption as text; one whose picture does not
            // load shows text alone.
            QString text = QString::fromStdString(
                item.toolbar_text().empty() ? item.caption() : item.toolbar_text());
            tool = picture.isNull() ? bar->addAction(text) : bar->addAction(QIcon(picture), text);
            tool->setObjectName(QString::fromStdString(item.name()));
            tool->setToolTip(text);
            // The toolbar entry of an item with a drop-down drops the same items down.
            if (sub) {
                tool->setMenu(sub);
                if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(tool)))
                    button->setPopupMode(QToolButton::InstantPopup);
            }
        }
        auto view = std::make_unique<ItemView>(*this, item, action, tool);
        // items_ owns the view and by_item_ only points to it, so the raw pointer is taken before
        // the move.
        by_item_[&item] = view.get();
        items_.push_back(std::move(view));
        if (sub) add_items(item, sub);
    }
}

QAction* MenuView::action(const rt::ui::MenuItem& item) const {
    auto it = by_item_.find(&item);
    return it == by_item_.end() ? nullptr : it->second->action();
}

// Null both for an item outside this menu and for one without a toolbar entry.
QAction* MenuView::toolbar_action(const rt::ui::MenuItem& item) const {
    auto it = by_item_.find(&item);
    return it == by_item_.end() ? nullptr : it->second->tool();
}

void MenuView::detach() {
    // Cleared first, so a leave check still waiting in the event loop finds no menu and does
    // nothing.
    menu_ = nullptr;
    for (auto& i : items_)
        i->detach();
}

// Same cut as detach(), but no runtime item is accessed, so it does not need them to be alive.
void MenuView::abandon() {
    menu_ = nullptr;
    for (auto& i : items_)
        i->abandon();
}

}  // namespace qtfront
