#pragma once
// Menus: a menu bar of items with drop-down items below them, attached to a window by
// constructing it with the window. A system menu derives from Menu and declares its items as
// members, in menu order:
//   MenuItem& m_glrz = add({.name = "m_glrz", .caption = "用户管理", .microhelp = "用户管理"});
//   MenuItem& m_6 = m_glrz.add({.name = "m_6", .caption = "用户注册"});
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/event.h"
#include "runtime/ui/object.h"

namespace rt::ui {

class Menu;

// How an item is created. A separator is an item whose caption is "-".
struct MenuItemSpec {
    std::string name{};             // any text: "m_exit", "m_导出用户注册信息", "m_-3"
    std::string caption{};          // "退出", "-"
    std::string microhelp{};        // shown in the frame's status line while highlighted
    std::string toolbar_text{};     // text of the item's toolbar entry
    std::string toolbar_picture{};  // picture of the item's toolbar entry ("Exit!")
    bool visible = true;
    bool toolbar_visible = true;
    bool enabled = true;
};

class MenuItem : public Object {
  public:
    MenuItem(Menu& menu, MenuItem* parent, MenuItemSpec item);

    // The window of its menu, the menu, and the item above it (nullptr for the menu bar).
    Window& window() const override;
    Menu& menu() const { return menu_; }
    MenuItem* parent() const { return parent_; }

    // Adds an item as the last one below this item and returns it.
    MenuItem& add(MenuItemSpec item);
    // The items below it, in menu order.
    const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }

    // The properties of MenuItemSpec; scripts set visibility and toolbar visibility by name.
    const std::string& caption() const { return spec_.caption; }
    void caption(std::string c);
    bool separator() const { return spec_.caption == "-"; }
    const std::string& microhelp() const { return spec_.microhelp; }
    void microhelp(std::string m);
    const std::string& toolbar_text() const { return spec_.toolbar_text; }
    const std::string& toolbar_picture() const { return spec_.toolbar_picture; }
    bool visible() const { return spec_.visible; }
    void visible(bool v);
    bool toolbar_visible() const { return spec_.toolbar_visible; }
    void toolbar_visible(bool v);
    bool enabled() const { return spec_.enabled; }
    void enabled(bool e);

    // Visible, and every item above it visible.
    bool shown() const;

    Event<void()> clicked{*this, "clicked"};  // chosen in the menu or on the toolbar

    // User actions: choosing the item in the menu (when shown and enabled), choosing its
    // toolbar entry (when toolbar-visible and enabled), highlighting it (the frame's status
    // line shows its microhelp until another item or none is highlighted).
    void user_click();
    void user_toolbar_click();
    void user_highlight();

  private:
    Menu& menu_;
    MenuItem* parent_;
    MenuItemSpec spec_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

// The menu bar: its items are the top-level items.
class Menu : public MenuItem {
  public:
    // Attaches the menu to `window` under the menu's name ("m_main").
    Menu(Window& window, std::string name);
    ~Menu() override;

    Window& window() const override { return window_; }
    // The item of that name at any depth; throws ScriptError when there is none.
    MenuItem& item(std::string_view name) const;
    // The same, or nullptr.
    MenuItem* find(std::string_view name) const;

    // The user leaves the menu and the toolbar, or closes the menu: no item is highlighted,
    // and the status line shows the text a script set again.
    void user_unhighlight();

  private:
    Window& window_;
};

}  // namespace rt::ui
