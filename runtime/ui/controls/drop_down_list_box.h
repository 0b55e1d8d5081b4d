#pragma once
// Drop-down list box: a list of items below a text field. Not editable, the field shows the
// chosen item; editable, the user may also type. The text is read and written as text();
// writing it selects the item equal to it, if any, and raises no event.
#include <string>
#include <string_view>

#include "runtime/ui/controls/list_control.h"

namespace rt::ui {

class DropDownListBox : public ListControl {
  public:
    using ListControl::ListControl;
    ControlKind kind() const override { return ControlKind::DropDownListBox; }

    // AllowEdit: may the user type into the field (switchable at run time)?
    bool allow_edit() const { return allow_edit_; }
    void allow_edit(bool b) {
        allow_edit_ = b;
        notify(Prop::Style);
    }
    bool vscroll() const { return vscroll_; }
    void vscroll(bool b) {
        vscroll_ = b;
        notify(Prop::Style);
    }

    // SelectItem(i): the field shows item i (0: clears the field). Returns i, or -1.
    int select_item(int index);
    // SelectItem(text, after): selects the first item after `after` that begins with `text`.
    // Returns its position, or 0 when none matches.
    int select_item(std::string_view text, int after = 0);
    // The position of the item the field shows, or 0.
    int selected_index() const;

    // The user chooses item i from the list: the field shows it, then selectionchanged(i).
    void user_choose(int index);
    // The user types into an editable field (refused as edits refuse: see edit.h).
    bool user_edit(std::string text);

  protected:
    void text_changed() override;

  private:
    void show_item(int index);
    bool allow_edit_ = false;
    bool vscroll_ = false;
};

}  // namespace rt::ui
