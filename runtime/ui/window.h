#pragma once
// The base of every window of the system: `class w_login : public rt::ui::Window`. A window
// holds its controls as members named as the system names them, sets its properties and
// event handlers in its constructor, and is opened by class name through the Session (the
// class registers itself with RT_WINDOW in its .cpp).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/script_error.h"
#include "runtime/base/value.h"
#include "runtime/ui/container.h"
#include "runtime/ui/control.h"
#include "runtime/ui/event.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/object.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/style.h"

namespace rt::ui {

class CommandButton;
class Menu;

// Main: an MDI frame with menu, toolbar, status line and client area. Response: modal, the
// opener waits until it closes. Popup: modeless, kept in front of its owner. Child: inside
// its owner (the frame).
enum class WindowKind { Main, Response, Popup, Child };

enum class WindowState { Normal, Maximized, Minimized };

class Window : public Object, public Container {
  public:
    // Only the Session creates windows (Session::open); the class name comes from there.
    explicit Window(Session& session);
    ~Window() override;

    Window& window() const override { return const_cast<Window&>(*this); }
    // ClassName(): the registered class name, "w_login".
    const std::string& class_name() const { return name(); }

    // Kind and chrome, set in the constructor; like every property they may change later,
    // except the kind, which is fixed once the window is open (how it runs, modal or not,
    // was decided by the opening): a later change is ignored.
    WindowKind kind() const { return kind_; }
    void kind(WindowKind k);
    const std::string& title() const { return title_; }
    void title(std::string t);
    bool title_bar() const { return title_bar_; }
    void title_bar(bool b);
    // Without a control menu a window is left only by its own buttons: the close box and the
    // window manager's close do nothing.
    bool control_menu() const { return control_menu_; }
    void control_menu(bool b);
    // Minimize and maximize boxes, resizable frame, border, icon ("AppIcon!"), state.
    bool min_box() const { return min_box_; }
    void min_box(bool b);
    bool max_box() const { return max_box_; }
    void max_box(bool b);
    bool resizable() const { return resizable_; }
    void resizable(bool b);
    Border border() const { return border_; }
    void border(Border b);
    const std::string& icon() const { return icon_; }
    void icon(std::string name);
    WindowState window_state() const { return state_; }
    void window_state(WindowState s);

    // Position and size in layout units.
    const Rect& geometry() const { return geometry_; }
    void geometry(const Rect& r);
    void move(int x, int y);
    void size(int width, int height);  // raises no resize event

    // Background colour; visible (a window hidden in its open event never shows); enabled
    // (a disabled window takes no input).
    Colour background_colour() const { return background_colour_; }
    void background_colour(Colour c);
    bool visible() const { return visible_; }
    void visible(bool v);
    bool enabled() const { return enabled_; }
    void enabled(bool e);

    // The menu attached by constructing a Menu with this window, or nullptr.
    Menu* menu() const { return menu_; }
    // The frame's status line: the microhelp of the menu item the user highlights, and while
    // none is highlighted the text a script set (SetMicroHelp; empty at first).
    const std::string& status_text() const { return highlighted_ ? *highlighted_ : status_text_; }
    void status_text(std::string text);

    // Open from the end of its construction until it closes.
    bool is_open() const { return life_ != nullptr; }
    // The parameter it was opened with (null when none).
    const Parm& parm() const { return parm_; }
    // The window that was active when it opened: it is closed with it (modeless windows)
    // and becomes active again when it closes.
    Window* owner() const { return owner_; }
    // Close: closequery may refuse; the opener reads null. 1, or -1 when refused.
    int close();
    // CloseWithReturn: closes and gives `value` to the opener. 1, or -1 when refused.
    int close_with_return(Parm value);
    // Whether the user can close it by the close box (it has a title bar and a control menu).
    bool closable_by_user() const { return title_bar_ && control_menu_; }

    // The control of that name anywhere in the window; throws ScriptError when there is none.
    Control& control(std::string_view name) const;
    // The same, of kind T; throws ScriptError when it is of another kind.
    template <class T>
    T& control(std::string_view name) const {
        if (auto* c = dynamic_cast<T*>(&control(name))) return *c;
        throw ScriptError("窗口 " + class_name() + " 的控件 " + std::string(name) +
                          " 不是所需的类型");
    }
    // The control that has the focus, or nullptr. Each window keeps its own focus: opening,
    // activating or closing another window raises no focus events here.
    Control* focused() const { return focus_; }
    // The Enter-as-Tab helper: moves the focus to the next control in tab order (or the
    // previous one), raising the focus events.
    void focus_next(bool backward = false);
    // The first enabled button flagged default (cancel), visible or not; nullptr when none.
    CommandButton* default_button() const;
    CommandButton* cancel_button() const;

    // Makes an instance variable readable and writable by name from other windows, which
    // may not see this class (std::string, long, int, bool, Decimal or Value).
    template <class T>
    void expose(std::string name, T& variable);
    // Whether a variable of that name is exposed (an opener of another class may lack it).
    bool has_var(std::string_view name) const { return vars_.find(name) != vars_.end(); }
    // The exposed variable's value; throws ScriptError when none has that name.
    Value var(std::string_view name) const;
    // Writes an exposed variable; throws ScriptError for an unknown name or a wrong type.
    void set_var(std::string_view name, const Value& value);

    Event<void()> open{*this, "open"};                    // after construction, before it shows
    Event<void()> activate{*this, "activate"};            // each time it becomes the active window
    Event<int()> closequery{*this, "closequery"};         // a nonzero answer refuses the close
    Event<void()> close_event{*this, "close"};            // the close event, controls still alive
    Event<void(int, int)> resize{*this, "resize"};        // the user resized it: width, height
    Event<void(int, int)> mousemove{*this, "mousemove"};  // pointer over it outside controls

    // User actions, fed by the front end and the test driver.
    // A key pressed in this window: keydown of the focused control, then Enter (modified of
    // the edit, then the default button), Tab (next control; Shift held: previous) or Esc
    // (the cancel button). Nothing else reacts to Enter or Esc.
    void user_key(Key key);
    // The close box or the window manager's close: closes with null, if closable_by_user().
    void user_close_box();
    void user_resize(int width, int height);
    void user_mouse_move(int x, int y);

  private:
    friend class Session;
    friend class Object;
    friend class Control;
    friend class Menu;
    friend class MenuItem;

    struct Variable {
        std::function<Value()> get;
        std::function<void(const Value&)> set;
    };
    static void assign(std::string& to, const Value& v) { to = v.is_null() ? "" : v.text(); }
    static void assign(long& to, const Value& v) { to = v.is_null() ? 0 : v.as_long(); }
    static void assign(int& to, const Value& v) {
        to = v.is_null() ? 0 : static_cast<int>(v.as_long());
    }
    static void assign(bool& to, const Value& v) { to = !v.is_null() && v.boolean(); }
    static void assign(Decimal& to, const Value& v) {
        to = v.is_null() ? Decimal() : v.as_decimal();
    }
    static void assign(Value& to, const Value& v) { to = v; }

    // The microhelp of the menu item the user highlights; nullopt: none is highlighted.
    void highlight(std::optional<std::string> microhelp);
    // Moves the focus, raising the leave events of the old control and getfocus of the new;
    // a handler that moves the focus itself wins.
    void move_focus(Control* to);
    // The focusable controls in tab order.
    std::vector<Control*> tab_sequence() const;
    int next_creation_index() { return ++creations_; }

    Session& session_;
    WindowKind kind_ = WindowKind::Popup;
    std::string title_;
    bool title_bar_ = true;
    bool control_menu_ = true;
    bool min_box_ = false;
    bool max_box_ = false;
    bool resizable_ = false;
    Border border_ = Border::Box;
    std::string icon_;
    WindowState state_ = WindowState::Normal;
    Rect geometry_;
    Colour background_colour_ = Colour::ButtonFace;
    bool visible_ = true;
    bool enabled_ = true;
    Menu* menu_ = nullptr;
    std::string status_text_;
    std::optional<std::string> highlighted_;  // the highlighted menu item's microhelp

    std::shared_ptr<const bool> life_;
    Parm parm_;
    Parm return_value_;
    Window* owner_ = nullptr;
    bool closing_ = false;

    Control* focus_ = nullptr;
    unsigned focus_requests_ = 0;
    bool leaving_ = false;
    int creations_ = 0;
    std::map<std::string, Variable, std::less<>> vars_;
};

template <class T>
void Window::expose(std::string name, T& variable) {
    vars_[std::move(name)] = {[&variable] { return Value(variable); },
                              [&variable](const Value& v) { assign(variable, v); }};
}

}  // namespace rt::ui
