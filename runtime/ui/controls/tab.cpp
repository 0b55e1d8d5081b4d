#include "runtime/ui/controls/tab.h"

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {

Tab::Tab(Container& parent, std::string name)
    : Control(parent, std::move(name)), Container(parent.container_window()) {}

void Tab::added(Control&) {
    if (selected_ == 0) selected_ = 1;
}

std::vector<TabPage*> Tab::pages() const {
    std::vector<TabPage*> out;
    for (Control* c : children())
        out.push_back(static_cast<TabPage*>(c));
    return out;
}

TabPage* Tab::page(int index) const {
    if (index < 1 || index > static_cast<int>(children().size())) return nullptr;
    return static_cast<TabPage*>(children()[static_cast<std::size_t>(index - 1)]);
}

int Tab::index_of(const TabPage& page) const {
    const auto& c = children();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i] == &page) return static_cast<int>(i) + 1;
    return 0;
}

int Tab::select_tab(int index) {
    TabPage* p = page(index);
    if (!p || !p->visible()) return -1;
    selected_ = index;
    notify(Prop::Selection);
    return 1;
}

int Tab::select_tab(const TabPage& page) {
    return select_tab(index_of(page));
}

void Tab::page_visibility_changed() {
    TabPage* current = selected_page();
    if (current && current->visible()) return;
    // The selected page was hidden (or none was visible): the first visible page takes its
    // place, without an event.
    selected_ = 0;
    for (TabPage* p : pages())
        if (p->visible()) {
            selected_ = index_of(*p);
            break;
        }
    notify(Prop::Selection);
}

void Tab::user_select(int index) {
    session().user_action([&] {
        TabPage* p = page(index);
        if (!p || !p->visible() || index == selected_) return;
        if (!focus_for_user()) return;
        selected_ = index;
        notify(Prop::Selection);
        selectionchanged.trigger(index);
    });
}

TabPage::TabPage(Tab& tab, std::string name)
    : Control(tab, std::move(name)), Container(tab.container_window()), tab_(tab) {}

}  // namespace rt::ui
