#pragma once
// The view of a frame's menu: the menu bar with its drop-downs, and the toolbar with an entry
// for every item that has a toolbar text or picture. Each menu item's view keeps its menu
// entry and toolbar entry in step with the item (caption, visible, toolbar-visible,
// enabled); choosing an entry feeds the item's user_click or user_toolbar_click, and
// highlighting an entry in the menu or on the toolbar feeds user_highlight (the frame's status
// line shows the microhelp). Once the pointer has left the menu bar and the toolbar with no
// drop-down open, or the drop-downs have closed, no item is highlighted (user_unhighlight).
#include <QObject>
#include <map>
#include <memory>
#include <vector>

#include "runtime/ui/menu.h"

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

namespace qtfront {

class WindowView;

class MenuView {
  public:
    MenuView(WindowView& host, rt::ui::Menu& menu, QMainWindow& frame);
    ~MenuView();
    MenuView(const MenuView&) = delete;
    MenuView& operator=(const MenuView&) = delete;

    // The entry of an item in the menu bar or a drop-down, and on the toolbar (nullptr when
    // it has none).
    QAction* action(const rt::ui::MenuItem& item) const;
    QAction* toolbar_action(const rt::ui::MenuItem& item) const;

    // The window closed: stop listening (the items are still alive); or they are gone.
    void detach();
    void abandon();

  private:
    class ItemView;
    class LeaveWatch;
    void add_items(rt::ui::MenuItem& parent, QWidget* into);
    // After the pointer left a menu part: nothing highlighted unless a drop-down is open.
    void left();

    WindowView& host_;
    QMainWindow& frame_;
    rt::ui::Menu* menu_;
    std::unique_ptr<LeaveWatch> watch_;
    std::vector<std::unique_ptr<ItemView>> items_;
    std::map<const rt::ui::MenuItem*, ItemView*> by_item_;
};

}  // namespace qtfront
