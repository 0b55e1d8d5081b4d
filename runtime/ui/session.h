#pragma once
// One run of the program: its open windows, the posted-event queue, the Ui service in use and
// the application object. Everything a run changes lives here (tests create several).
//
// Event loop model. Every user action (fed by the front end or the test driver) and every
// event runs inside the Session's dispatcher. A posted event runs when the event-loop step
// that is running ends, after earlier posts; a response window runs a nested loop, whose
// steps run posted events as well. Closed windows are destroyed when the outermost step ends,
// so a script may go on after closing its own window.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/script_error.h"
#include "runtime/ui/app_object.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/message_box.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/style.h"
#include "runtime/ui/ui_service.h"
#include "runtime/ui/window.h"

namespace rt::ui {

class Session {
  public:
    // A run served by `ui`, which must outlive the Session.
    explicit Session(Ui& ui);
    // Destroys the windows still open, without events or notifications.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Ui& ui() const { return ui_; }

    // The run's application object (not owned).
    void set_app(AppObject* app) { app_ = app; }
    // The application object as the system's class; throws ScriptError when it is not one.
    template <class T>
    T& app() const {
        if (auto* a = dynamic_cast<T*>(app_)) return *a;
        throw ScriptError("没有所需的应用对象");
    }
    // The application object's current directory (empty without one): where a file dialog
    // that names no folder starts.
    std::string current_directory() const { return app_ ? app_->current_directory() : ""; }
    // Runs the application's open event (the start of the run) and its close event.
    void open_application();
    void close_application();

    // Open: creates the window of that class, runs its open event, shows and activates it;
    // a response window runs its modal loop before this returns. Returns the value it was
    // closed with (null for a close box, a plain close or a window that is not modal). A class
    // already open is activated instead, and null returned. Throws ScriptError for an unknown
    // class.
    Parm open(std::string_view cls) { return open_with_parm(cls, Parm()); }
    // OpenWithParm: the same with a parameter, which the window reads as parm().
    Parm open_with_parm(std::string_view cls, Parm parm);
    // Closes a window with a value: closequery may refuse unless `force`; windows it owns
    // (popups and children) close with it; the window that was active before becomes active
    // again. 1, or -1 when refused or not open.
    int close_window(Window& window, Parm value = Parm(), bool force = false);

    // The open window of that class, or nullptr.
    Window* window(std::string_view cls) const;
    // The open window of that class; throws ScriptError when it is not open.
    Window& get(std::string_view cls) const;
    // The open window of that class as T (its own class), or nullptr.
    template <class T>
    T* find(std::string_view cls) const {
        return dynamic_cast<T*>(window(cls));
    }
    // IsValid: is a window of that class open / is this window open?
    bool is_valid(std::string_view cls) const { return window(cls) != nullptr; }
    bool is_valid(const Window* window) const;
    // The open windows in the order they opened.
    std::vector<Window*> open_windows() const;
    Window* active_window() const { return active_; }
    // The innermost running response window that is still open, or nullptr.
    Window* modal_window() const;
    // GetFocus: the focused control of the active window, or nullptr.
    Control* focused_control() const;

    // MessageBox: title and text alone show the information icon and OK. Returns 1..3.
    int message_box(std::string title, std::string text, Icon icon = Icon::Information,
                    Buttons buttons = Buttons::Ok, int default_button = 1);
    // SetPointer: returns the previous shape. The pointer is the arrow again when the
    // event-loop step ends.
    Pointer set_pointer(Pointer pointer);
    Pointer pointer() const { return pointer_; }
    // Yield for progress texts: paints pending updates, takes no input.
    void repaint() { ui_.repaint(); }
    // Lets the user reach `box` alone (its cancel button) during a long script.
    void poll_cancel(Window& box);
    // KeyDown: is the key held down during the current user action?
    bool key_down(Key key) const { return keys_.count(key) != 0; }
    // DraggedObject: the control being dragged, or nullptr.
    Control* dragged_object() const { return dragged_; }

    // For front ends and the driver.
    // Runs `action` as one event-loop step (posted events run when it ends).
    void user_action(const std::function<void()>& action);
    // The user brings a window to the front; false when it cannot take input now.
    bool activate(Window& window);
    // Can the user reach this window now (no modal window above it)?
    bool accepts_input(const Window& window) const;
    // The keys held during the following user actions.
    void keys_held(KeyState keys) { keys_ = std::move(keys); }
    const KeyState& keys_held() const { return keys_; }
    // The user releases a dragged control where no control takes it: the drag ends.
    void user_drop_nowhere() { dragged_ = nullptr; }

  private:
    friend class Window;
    friend class Control;
    friend void detail::run_script(Object&, std::string_view, const std::function<void()>&);
    friend void detail::post_script(Object&, std::function<void()>);

    struct Posted {
        std::weak_ptr<const bool> life;
        std::function<void()> run;
    };

    // Queues a posted event of a window's object.
    void post(const Window& window, std::function<void()> run) {
        posted_.push_back({window.life_, std::move(run)});
    }
    // The class name of the window being constructed (Window's constructor reads it).
    std::string constructing_class() const;
    // Runs `body` one level deeper; when the level of the running loop is reached again,
    // posted events run, and at the outermost level closed windows are destroyed.
    void scoped(const std::function<void()>& body);
    void leave();
    void drain();
    // The dispatcher: runs one event's script, reporting a failure through the Ui.
    void guarded(const std::string& window, const std::string& object, std::string_view event,
                 const std::function<void()>& body);
    void run_modal(Window& window);
    void activate_next();

    Ui& ui_;
    AppObject* app_ = nullptr;
    std::vector<std::unique_ptr<Window>> open_;
    std::vector<std::unique_ptr<Window>> closed_;
    std::vector<Window*> activation_;  // most recently active last
    Window* active_ = nullptr;
    std::vector<Window*> modal_;
    std::vector<int> loop_bases_{0};
    std::deque<Posted> posted_;
    int depth_ = 0;
    std::string constructing_;
    Pointer pointer_ = Pointer::Arrow;
    Window* input_only_ = nullptr;
    KeyState keys_;
    Control* dragged_ = nullptr;
};

// Sets a pointer shape for a scope and restores the previous one when the scope ends.
class PointerGuard {
  public:
    PointerGuard(Session& session, Pointer pointer)
        : session_(session), previous_(session.set_pointer(pointer)) {}
    ~PointerGuard() { session_.set_pointer(previous_); }
    PointerGuard(const PointerGuard&) = delete;
    PointerGuard& operator=(const PointerGuard&) = delete;

  private:
    Session& session_;
    Pointer previous_;
};

}  // namespace rt::ui
