/*
 * Implements a menu as a tree in which each item owns the items below it and the bar itself is the
 * root item. Setters store a property and notify; user actions check the item's state inside a
 * session action and then trigger clicked. Highlighting passes the item's microhelp to the window,
 * and leaving the menu passes no text.
 */
#include "runtime/ui/menu.h"

#include "runtime/base/script_error.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

MenuItem* find_in(const MenuItem& item, std::string_view name) {
    // Depth first in menu order, so with duplicate names the first one met wins.
    for (const auto& child : item.items()) {
        if (child->name() == name) return child.get();
        if (MenuItem* found = find_in(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

MenuItem::MenuItem(Menu& menu, MenuItem* parent, MenuItemSpec item)
    : Object(item.name), menu_(menu), parent_(parent), spec_(std::move(item)) {}

Window& MenuItem::window() const {
    return menu_.window();
}

MenuItem& MenuItem::add(MenuItemSpec item) {
    // Items are held by pointer, so returned references stay valid as the list grows.
    items_.push_back(std::make_unique<MenuItem>(menu_, this, std::move(item)));
    return *items_.back();
}

void MenuItem::caption(std::string c) {
    spec_.caption = std::move(c);
    notify(Prop::Text);
}

void MenuItem::microhelp(std::string m) {
    spec_.microhelp = std::move(m);
    notify(Prop::Text);
}

void MenuItem::visible(bool v) {
    if (spec_.visible == v) return;
    spec_.visible = v;
    notify(Prop::Visible);
}

void MenuItem::toolbar_visible(bool v) {
    if (spec_.toolbar_visible == v) return;
    spec_.toolbar_visible = v;
    notify(Prop::Visible);
}

void MenuItem::enabled(bool e) {
    if (spec_.enabled == e) return;
    spec_.enabled = e;
    notify(Prop::Enabled);
}

bool MenuItem::shown() const {
    // Stops below the bar, whose own visible flag has no effect here.
    for (const MenuItem* i = this; i && i != &menu_; i = i->parent_)
        if (!i->spec_.visible) return false;
    return true;
}

void MenuItem::user_click() {
    session().user_action([&] {
        if (shown() && enabled()) clicked.trigger();
    });
}

void MenuItem::user_toolbar_click() {
    session().user_action([&] {
        // Does not ask shown(): an item hidden in the menu can still be chosen on the toolbar.
        if (toolbar_visible() && enabled()) clicked.trigger();
    });
}

void MenuItem::user_highlight() {
    window().highlight(microhelp());
}

Menu::Menu(Window& window, std::string name)
    : MenuItem(*this, nullptr, {.name = std::move(name)}), window_(window) {
    window.menu_ = this;
}

Menu::~Menu() {
    // Detaches only if still attached; a menu built later for the same window has taken its place.
    if (window_.menu_ == this) window_.menu_ = nullptr;
}

MenuItem& Menu::item(std::string_view name) const {
    if (MenuItem* i = find(name)) return *i;
    throw ScriptError("菜单 " + this->name() + " 中没有菜单项 " + std::string(name));
}

MenuItem* Menu::find(std::string_view name) const {
    return find_in(*this, name);
}

void Menu::user_unhighlight() {
    window().highlight(std::nullopt);
}

}  // namespace rt::ui
