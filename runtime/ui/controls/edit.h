#pragma once
// Text entry: single-line and multi-line edits. A typing limit counts GBK bytes (the width
// of the column the text goes to) and never splits a character. Text with no GBK form is
// refused where it is typed, with a message box (title refusal_title, exclamation icon, the
// text of rt::gbk::refusal), and the field keeps its old text. `modified` runs when the user
// leaves the field or presses Enter after changing its text; a script's write raises nothing
// and becomes the text that later changes are measured against.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/ui/control.h"

namespace rt::ui {

// The title of the box that refuses text with no GBK form.
inline constexpr const char* refusal_title = "提示";

class EditBase : public Control {
  public:
    // Edits are drawn sunken unless a window gives them another border.
    EditBase(Container& parent, std::string name) : Control(parent, std::move(name)) {
        border(Border::Lowered);
    }
    using Control::text;

    // The typing limit in GBK bytes; 0: none.
    std::size_t limit() const { return limit_; }
    void limit(std::size_t gbk_bytes);
    // Display-only: the user can read and select the text but not change it.
    bool display_only() const { return display_only_; }
    void display_only(bool b);

    bool takes_focus() const override { return true; }
    Event<void()> modified{*this, "modified"};

    // The user changed the field's text to `text` (the whole new text, as typing, pasting or
    // deleting left it). Text beyond the limit is cut at the last whole character. Returns
    // false when refused; the view is then told to show the old text again.
    bool user_edit(std::string text);

    // Caret and selection, in GBK bytes as len counts them, never inside a character. The
    // selection runs from selected_start() for selected_length() bytes; with length 0 the
    // caret stands at selected_start(). A script's write of the text puts the caret at its end.
    std::size_t selected_start() const { return sel_start_; }
    std::size_t selected_length() const { return sel_length_; }
    std::string selected_text() const;
    // SelectText: selects `length` bytes from `start` (0-based); length 0 places the caret.
    // Both are drawn back to character boundaries within the text.
    void select_text(std::size_t start, std::size_t length);
    // ReplaceText: replaces the selection by `text` (inserts it at the caret when nothing is
    // selected) and leaves the caret after it. Works on display-only edits too.
    void replace_text(std::string_view text);
    // The user placed the caret or selected with the mouse (display-only edits included).
    void user_select(std::size_t start, std::size_t length);

  protected:
    // Whether the kind of edit takes this text (an edit mask checks its mask).
    virtual bool accepts(const std::string& text) const {
        (void)text;
        return true;
    }
    void leave() override;
    bool enter_pressed() override;
    void text_changed() override;
    // Runs modified when the text differs from the last one measured against.
    void raise_modified_if_changed();

  private:
    std::size_t limit_ = 0;
    bool display_only_ = false;
    std::string baseline_;
    std::size_t sel_start_ = 0;
    std::size_t sel_length_ = 0;
};

class SingleLineEdit : public EditBase {
  public:
    using EditBase::EditBase;
    ControlKind kind() const override { return ControlKind::SingleLineEdit; }

    // Masked input: the text shows as masking characters.
    bool password() const { return password_; }
    void password(bool b) {
        password_ = b;
        notify(Prop::Style);
    }
    // Scrolls horizontally as the user types past the right edge; without it typing stops at
    // the edge.
    bool auto_hscroll() const { return auto_hscroll_; }
    void auto_hscroll(bool b) {
        auto_hscroll_ = b;
        notify(Prop::Style);
    }

  private:
    bool password_ = false;
    bool auto_hscroll_ = true;
};

// Multi-line edit: Enter makes a new line (the default button does not fire); modified runs
// when the field is left.
class MultiLineEdit : public EditBase {
  public:
    using EditBase::EditBase;
    ControlKind kind() const override { return ControlKind::MultiLineEdit; }

    bool vscroll() const { return vscroll_; }
    void vscroll(bool b) {
        vscroll_ = b;
        notify(Prop::Style);
    }
    bool auto_vscroll() const { return auto_vscroll_; }
    void auto_vscroll(bool b) {
        auto_vscroll_ = b;
        notify(Prop::Style);
    }

  protected:
    bool enter_pressed() override { return true; }

  private:
    bool vscroll_ = false;
    bool auto_vscroll_ = false;
};

}  // namespace rt::ui
