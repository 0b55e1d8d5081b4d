#pragma once
// The common base of windows, controls and menu items: a name, the window it belongs to, and
// one view, the front end's widget, told of every change so that it stays in step.
#include <string>
#include <string_view>

namespace rt::ui {

class Window;
class Session;

// What changed on an object.
enum class Prop {
    Text,  // text, caption or title
    Visible,
    Enabled,
    Geometry,  // position or size
    Look,      // font, colours, border, alignment
    Style,     // behaviour flags: password, limit, display-only, default/cancel, sorted ...;
               // a window's chrome: title bar, control menu, boxes, resizable, border
    Checked,
    Picture,       // picture name or picture list; a window's icon
    Items,         // list items added, removed or reset
    Selection,     // selected item, page or tree item
    Focus,         // the window's focused control
    Status,        // the frame's status line
    TreeInserted,  // tree item `item` inserted
    TreeDeleted,   // tree item `item` and its subtree deleted
    TreeItem,      // tree item `item` changed (label, pictures, children flag, expanded)
};

// One change: the property and, for tree items, the item's handle.
struct Change {
    Prop prop;
    long item = 0;
};

// A front end's widget of one object. Told after every change, whether a script or a user
// action made it; a view compares before it writes its widget and raises no runtime event.
class View {
  public:
    virtual ~View() = default;
    virtual void changed(const Change& change) = 0;  // the object changed
};

class Object {
  public:
    explicit Object(std::string name) : name_(std::move(name)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The name the system gives it: "w_login", "sle_userpwd", "m_exit".
    const std::string& name() const { return name_; }
    // The window it belongs to (a window is its own).
    virtual Window& window() const = 0;
    // The run it belongs to.
    Session& session() const;

    // Attaches the front end's view (nullptr detaches it).
    void set_view(View* view) { view_ = view; }
    View* view() const { return view_; }

  protected:
    // Tells the view of a change.
    void notify(Prop prop, long item = 0) const {
        if (view_) view_->changed({prop, item});
    }

  private:
    std::string name_;
    View* view_ = nullptr;
};

}  // namespace rt::ui
