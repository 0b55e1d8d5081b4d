#pragma once
// List box: single selection, or multi-selection where a click toggles one entry. Hidden
// list boxes also serve as storage. Selecting from a script raises no event.
#include <string>
#include <string_view>

#include "runtime/ui/controls/list_control.h"

namespace rt::ui {

class ListBox : public ListControl {
  public:
    using ListControl::ListControl;
    ControlKind kind() const override { return ControlKind::ListBox; }

    bool multi_select() const { return multi_; }
    void multi_select(bool m) {
        multi_ = m;
        notify(Prop::Style);
    }

    // SelectItem(i): selects item i alone (0: none). Returns i, or -1 when out of range.
    int select_item(int index);
    // SelectItem(text, after): selects alone the first item after `after` that begins with
    // `text`. Returns its position, or 0 when none matches.
    int select_item(std::string_view text, int after = 0);
    // State(i): 1 selected, 0 not, -1 out of range.
    int state(int index) const;
    // SetState(i, b): selects or deselects item i (0: every item); a single-selection list
    // keeps at most one selected. 1, or -1 when out of range.
    int set_state(int index, bool selected);
    // The first selected position, or 0.
    int selected_index() const;
    // SelectedItem: the text of the first selected item, or "".
    std::string selected_item() const;
    int total_selected() const;

    // The user clicks item i: a single-selection list selects it alone, a multi-selection
    // list toggles it; then selectionchanged(i).
    void user_choose(int index);

  private:
    bool multi_ = false;
};

}  // namespace rt::ui
