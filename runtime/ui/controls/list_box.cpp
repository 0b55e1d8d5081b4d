#include "runtime/ui/controls/list_box.h"

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {

int ListBox::select_item(int index) {
    if (index != 0 && !valid(index)) return -1;
    for (int i = 1; i <= total_items(); ++i)
        at(i).selected = i == index;
    notify(Prop::Selection);
    return index;
}

int ListBox::select_item(std::string_view text, int after) {
    int found = find_item(text, after);
    if (found < 1) return 0;
    return select_item(found);
}

int ListBox::state(int index) const {
    if (!valid(index)) return -1;
    return at(index).selected ? 1 : 0;
}

int ListBox::set_state(int index, bool selected) {
    if (index == 0) {
        for (int i = 1; i <= total_items(); ++i)
            at(i).selected = selected && multi_;
    } else {
        if (!valid(index)) return -1;
        if (!multi_ && selected) return select_item(index) > 0 ? 1 : -1;
        at(index).selected = selected;
    }
    notify(Prop::Selection);
    return 1;
}

int ListBox::selected_index() const {
    for (int i = 1; i <= total_items(); ++i)
        if (at(i).selected) return i;
    return 0;
}

std::string ListBox::selected_item() const {
    return text(selected_index());
}

int ListBox::total_selected() const {
    int n = 0;
    for (const auto& item : items())
        n += item.selected ? 1 : 0;
    return n;
}

void ListBox::user_choose(int index) {
    session().user_action([&] {
        if (!valid(index)) return;
        if (!focus_for_user()) return;
        if (multi_) {
            at(index).selected = !at(index).selected;
            notify(Prop::Selection);
        } else {
            select_item(index);
        }
        selectionchanged.trigger(index);
    });
}

}  // namespace rt::ui
