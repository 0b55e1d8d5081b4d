#pragma once
// The base of every control: name, text, visibility, enabled state, position and size in
// layout units, font and colours, tab order, focus and drag and drop. A control kind that
// lives elsewhere (the DataWindow control of runtime/dw) derives from it like the others.
#include <string>

#include "runtime/ui/container.h"
#include "runtime/ui/event.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/object.h"
#include "runtime/ui/style.h"

namespace rt::ui {

// The kinds the front end renders.
enum class ControlKind {
    StaticText,
    Picture,
    PictureHyperlink,
    CommandButton,
    PictureButton,
    RadioButton,
    CheckBox,
    SingleLineEdit,
    MultiLineEdit,
    EditMask,
    GroupBox,
    Line,
    Rectangle,
    ListBox,
    DropDownListBox,
    Tab,
    TabPage,
    TreeView,
    MdiClient,
    DataWindow,  // the DataWindow control, defined by runtime/dw
};

// Drag(): start or stop dragging a control.
enum class DragAction { Begin, End, Cancel };

class Control : public Object {
  public:
    // Joins `parent` (the window, a tab control or a tab page) under the system's name.
    Control(Container& parent, std::string name);

    // What the control is, for the front end.
    virtual ControlKind kind() const = 0;
    // The window and the container it belongs to.
    Window& window() const override { return window_; }
    Container& parent() const { return parent_; }

    // Text (caption, label or contents), visibility and enabled state. Written by a script,
    // they raise no event.
    const std::string& text() const { return text_; }
    void text(std::string text);
    bool visible() const { return visible_; }
    void visible(bool v);
    bool enabled() const { return enabled_; }
    void enabled(bool e);

    // Position (relative to its container: the window or a tab page) and size.
    const Rect& geometry() const { return geometry_; }
    void geometry(const Rect& r);
    void move(int x, int y);
    void size(int width, int height);

    // Font and colours (colours are the platform's numbers, see style.h).
    const Font& font() const { return font_; }
    void font(const Font& f);
    void weight(int w);  // 400 normal, 700 bold
    Colour text_colour() const { return text_colour_; }
    void text_colour(Colour c);
    Colour background_colour() const { return background_colour_; }
    void background_colour(Colour c);
    Border border() const { return border_; }
    void border(Border b);

    // Tab order: Tab and the Enter-as-Tab helper visit controls by rising number, equal
    // numbers in creation order; 0 keeps a control out of the tab sequence.
    int tab_order() const { return tab_order_; }
    void tab_order(int n) { tab_order_ = n; }
    // Its place in the window's creation order.
    int creation_index() const { return creation_index_; }

    // Visible here and in every container up to the window (a control on a tab page that is
    // not selected is not shown).
    bool shown() const;
    // Shown and enabled, in containers that are enabled.
    bool usable() const;

    // SetFocus: moves the focus here, raising losefocus (and modified of an edit being left)
    // on the old control and getfocus here. 1, or -1 when this control cannot have the focus.
    int set_focus();
    // Whether it has its window's focus.
    bool has_focus() const;
    // Whether this kind of control takes the keyboard focus (pictures and texts do not).
    virtual bool takes_focus() const { return false; }
    // Whether a user can click it (buttons, pictures, radio buttons, check boxes).
    virtual bool clickable() const { return false; }

    // The picture that follows the pointer while the control is dragged.
    const std::string& drag_icon() const { return drag_icon_; }
    void drag_icon(std::string name);
    // Drag(Begin!) makes this the dragged object; End and Cancel stop dragging. 1 or -1.
    int drag(DragAction action);

    Event<void()> getfocus{*this, "getfocus"};          // the focus arrived here
    Event<void()> losefocus{*this, "losefocus"};        // the focus left (within the window)
    Event<void(Key)> keydown{*this, "keydown"};         // a key pressed while it has the focus
    Event<void(Control&)> dragdrop{*this, "dragdrop"};  // a dragged control released here

    // User actions, fed by the front end and the test driver; each is one event-loop step.
    // The user clicks the control: focus first (when it takes focus), then its reaction.
    void user_click();
    // The user puts the focus into the control (a click into an edit, a list).
    void user_focus();
    // The user releases the dragged object over this control: dragdrop(source).
    void user_drop();

  protected:
    // The control's reaction to a click once it has the focus (radio: check, then clicked).
    virtual void clicked_by_user() {}
    // The focus is leaving: edits raise modified when their text changed, then losefocus.
    virtual void leave() { losefocus.trigger(); }
    // The Enter key was pressed while it has the focus. Returns true when the control takes
    // Enter itself (a multi-line edit), so that the default button does not fire.
    virtual bool enter_pressed() { return false; }
    // A key was pressed while it has the focus, after its keydown event. Returns true when the
    // control handles the key itself (a DataWindow moving between its cells on Tab), so that
    // the window does not.
    virtual bool key_pressed(Key) { return false; }
    // Hooks after a script changed the text, or a script or user the visibility.
    virtual void text_changed() {}
    virtual void visible_changed() {}
    // A user action's first step: moves the focus here (running the leave events of the
    // control that had it). False when a handler kept the focus elsewhere.
    bool focus_for_user();
    // Sets the text as a user action does: no text_changed(), the view is told.
    void set_text_by_user(std::string text);

  private:
    friend class Window;
    Container& parent_;
    Window& window_;
    std::string text_;
    bool visible_ = true;
    bool enabled_ = true;
    Rect geometry_;
    Font font_;
    Colour text_colour_ = Colour::WindowText;
    Colour background_colour_ = Colour::ButtonFace;
    Border border_ = Border::None;
    int tab_order_ = 0;
    int creation_index_ = 0;
    std::string drag_icon_;
};

}  // namespace rt::ui
