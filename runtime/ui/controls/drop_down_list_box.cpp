#include "runtime/ui/controls/drop_down_list_box.h"

#include "runtime/base/gbk.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {

void DropDownListBox::show_item(int index) {
    for (int i = 1; i <= total_items(); ++i)
        at(i).selected = i == index;
    notify(Prop::Selection);
}

int DropDownListBox::select_item(int index) {
    if (index != 0 && !valid(index)) return -1;
    show_item(index);
    set_text_by_user(index == 0 ? std::string() : text(index));
    return index;
}

int DropDownListBox::select_item(std::string_view text, int after) {
    int found = find_item(text, after);
    if (found < 1) return 0;
    return select_item(found);
}

int DropDownListBox::selected_index() const {
    for (int i = 1; i <= total_items(); ++i)
        if (at(i).selected) return i;
    return 0;
}

void DropDownListBox::text_changed() {
    int match = 0;
    for (int i = 1; i <= total_items() && !match; ++i)
        if (at(i).text == text()) match = i;
    show_item(match);
}

void DropDownListBox::user_choose(int index) {
    session().user_action([&] {
        if (!valid(index)) return;
        if (!focus_for_user()) return;
        select_item(index);
        selectionchanged.trigger(index);
    });
}

bool DropDownListBox::user_edit(std::string typed) {
    bool accepted = false;
    session().user_action([&] {
        if (!allow_edit_) {
            notify(Prop::Text);
            return;
        }
        if (auto why = gbk::refusal(typed)) {
            notify(Prop::Text);
            session().message_box(refusal_title, *why, Icon::Exclamation);
            return;
        }
        set_text_by_user(std::move(typed));
        text_changed();
        accepted = true;
    });
    return accepted;
}

}  // namespace rt::ui
