/*
 * Opens, activates and closes windows and runs scripts as steps nested in one another. Events
 * arrive through guarded and user actions through user_action; both pass through scoped, which
 * counts the nesting in depth_, and leave runs the posted events once the level of the innermost
 * loop is reached again. open_ owns the open windows; close_window moves a window to closed_,
 * where it lives until depth_ is back at 0. Opening a response window starts a nested loop in
 * run_modal, and the opening call returns once that loop has ended.
 */
#include "runtime/ui/session.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "runtime/ui/window_registry.h"

namespace rt::ui {

namespace detail {

void run_script(Object& owner, std::string_view event, const std::function<void()>& body) {
    Window& w = owner.window();
    owner.session().guarded(w.class_name(), owner.name(), event, body);
}

void post_script(Object& owner, std::function<void()> run) {
    owner.session().post(owner.window(), std::move(run));
}

}  // namespace detail

Session& Object::session() const {
    return window().session_;
}

Session::Session(Ui& ui) : ui_(ui) {
    ui_.session_ = this;
}

// Destroys the windows one at a time, the newest first, so a window goes before the ones opened
// earlier.
Session::~Session() {
    while (!open_.empty())
        open_.pop_back();
    closed_.clear();
    // Another Session may have taken over the same Ui since; its registration must stay.
    if (ui_.session_ == this) ui_.session_ = nullptr;
}

void Session::open_application() {
    guarded("", "application", "open", [&] {
        if (app_) app_->open();
    });
}

void Session::close_application() {
    guarded("", "application", "close", [&] {
        if (app_) app_->close();
    });
}

std::string Session::constructing_class() const {
    if (constructing_.empty()) throw std::logic_error("a window is created only by Session::open");
    return constructing_;
}

Parm Session::open_with_parm(std::string_view cls, Parm parm) {
    Parm result;
    scoped([&] {
        // The new parameter is dropped here: the open window keeps the one it was opened with.
        if (Window* already = window(cls)) {
            activate(*already);
            return;
        }
        const WindowFactory* factory = find_window_class(cls);
        if (!factory) throw ScriptError("找不到窗口 " + std::string(cls));
        // Set just for the factory call, since the constructor learns its class name from it, and
        // cleared on failure too, so that constructing_class can refuse a window made any other
        // way.
        constructing_ = std::string(cls);
        std::unique_ptr<Window> made;
        try {
            made = (*factory)(*this);
        } catch (...) {
            constructing_.clear();
            throw;
        }
        constructing_.clear();

        Window& w = *made;
        w.parm_ = std::move(parm);
        if (w.kind() != WindowKind::Main) w.owner_ = active_;
        // Posted events hold this token weakly; close_window resets it, and drain then skips them.
        w.life_ = std::make_shared<const bool>(true);
        open_.push_back(std::move(made));

        // The open script may close its own window, so each step below asks is_open again. The
        // reference w stays valid because closed_ keeps the window while this scoped body runs.
        w.open.trigger();
        if (w.is_open()) {
            ui_.window_opened(w);
            if (w.visible()) activate(w);
        }
        if (w.is_open() && !w.focus_) {
            auto sequence = w.tab_sequence();
            if (!sequence.empty()) w.move_focus(sequence.front());
        }
        if (w.is_open() && w.kind() == WindowKind::Response) run_modal(w);
        result = w.return_value_;
    });
    return result;
}

void Session::run_modal(Window& w) {
    modal_.push_back(&w);
    // Steps of this loop start from the present depth. Opened straight from a user action, the
    // window has base 2: a step inside goes to 3, and its return to 2 runs the posted events.
    loop_bases_.push_back(depth_);
    auto end_loop = [&] {
        modal_.pop_back();
        loop_bases_.pop_back();
    };
    try {
        drain();  // what the window's open event posted runs as its loop starts
        if (w.is_open()) ui_.run_modal(w);
    } catch (...) {
        end_loop();
        throw;
    }
    end_loop();
    // The front end may end its loop with the window still open; it is then closed by force with a
    // null value.
    if (w.is_open()) close_window(w, Parm(), true);
}

int Session::close_window(Window& w, Parm value, bool force) {
    if (!w.is_open() || w.closing_) return -1;
    int result = -1;
    scoped([&] {
        if (!force && w.closequery.trigger() != 0) return;
        // The closequery script may itself have closed the window.
        if (!w.is_open() || w.closing_) return;
        w.closing_ = true;
        w.close_event.trigger();

        // Collected before any is closed, because each nested close_window erases from open_ and
        // would invalidate the iteration.
        std::vector<Window*> owned;
        for (const auto& o : open_)
            if (o->owner_ == &w &&
                (o->kind() == WindowKind::Popup || o->kind() == WindowKind::Child))
                owned.push_back(o.get());
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            close_window(**it, Parm(), true);

        w.return_value_ = std::move(value);
        w.life_.reset();
        if (dragged_ && &dragged_->window() == &w) dragged_ = nullptr;
        // Windows of other kinds stay open but lose their owner, so that accepts_input does not
        // follow a pointer to a destroyed window.
        for (const auto& o : open_)
            if (o->owner_ == &w) o->owner_ = nullptr;
        auto it = std::find_if(open_.begin(), open_.end(), [&](auto& p) { return p.get() == &w; });
        closed_.push_back(std::move(*it));
        open_.erase(it);
        std::erase(activation_, &w);
        ui_.window_closed(w);
        if (active_ == &w) {
            active_ = nullptr;
            activate_next();
        }
        result = 1;
    });
    return result;
}

void Session::activate_next() {
    // activate reorders activation_ only on the path that returns true, and the loop ends there,
    // so the iterators are not used afterwards.
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it)
        if (activate(**it)) return;
}

bool Session::activate(Window& w) {
    if (!w.is_open() || !w.visible() || !accepts_input(w)) return false;
    if (active_ == &w) return true;
    // Set before the activate script runs, so the script already sees this window as the active
    // one.
    active_ = &w;
    std::erase(activation_, &w);
    activation_.push_back(&w);
    ui_.window_activated(w);
    w.activate.trigger();
    return true;
}

Window* Session::modal_window() const {
    for (auto it = modal_.rbegin(); it != modal_.rend(); ++it)
        if ((*it)->is_open()) return *it;
    return nullptr;
}

bool Session::accepts_input(const Window& w) const {
    // During poll_cancel this overrides the modal rule, even for the modal window itself.
    if (input_only_) return &w == input_only_;
    Window* modal = modal_window();
    if (!modal) return true;
    // A window owned by the modal one, directly or through others, still takes input.
    for (const Window* x = &w; x; x = x->owner_)
        if (x == modal) return true;
    return false;
}

Window* Session::window(std::string_view cls) const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if ((*it)->class_name() == cls) return it->get();
    return nullptr;
}

Window& Session::get(std::string_view cls) const {
    if (Window* w = window(cls)) return *w;
    throw ScriptError("窗口 " + std::string(cls) + " 没有打开");
}

bool Session::is_valid(const Window* w) const {
    return std::any_of(open_.begin(), open_.end(), [&](auto& p) { return p.get() == w; });
}

std::vector<Window*> Session::open_windows() const {
    std::vector<Window*> out;
    for (const auto& w : open_)
        out.push_back(w.get());
    return out;
}

Control* Session::focused_control() const {
    return active_ ? active_->focused() : nullptr;
}

int Session::message_box(std::string title, std::string text, Icon icon, Buttons buttons,
                         int default_button) {
    // A default outside the set falls back to the first button: 3 with Yes, No becomes 1.
    if (default_button < 1 || default_button > button_count(buttons)) default_button = 1;
    return ui_.message_box({std::move(title), std::move(text), icon, buttons, default_button});
}

Pointer Session::set_pointer(Pointer pointer) {
    Pointer previous = pointer_;
    pointer_ = pointer;
    if (previous != pointer) ui_.pointer_changed(pointer);
    return previous;
}

void Session::poll_cancel(Window& box) {
    if (!box.is_open()) return;
    Window* saved = input_only_;
    input_only_ = &box;
    try {
        ui_.poll_cancel(box);
    } catch (...) {
        input_only_ = saved;
        throw;
    }
    input_only_ = saved;
}

void Session::user_action(const std::function<void()>& action) {
    scoped(action);
}

void Session::scoped(const std::function<void()>& body) {
    ++depth_;
    try {
        body();
    } catch (...) {
        // A throwing body restores the depth but drains nothing; posts and closed windows wait for
        // a later step that ends normally.
        --depth_;
        throw;
    }
    leave();
}

void Session::leave() {
    --depth_;
    // Posted events run before closed_ is cleared, since they may close further windows.
    if (depth_ == loop_bases_.back()) drain();
    if (depth_ == 0) {
        closed_.clear();
        set_pointer(Pointer::Arrow);
    }
}

void Session::drain() {
    ++depth_;  // posted scripts run inside this step, so they do not drain again themselves
    try {
        while (!posted_.empty()) {
            // Taken off the queue before it runs: the script may post more, which joins the back
            // and runs in this same loop.
            Posted p = std::move(posted_.front());
            posted_.pop_front();
            if (!p.life.expired()) p.run();
        }
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
}

void Session::guarded(const std::string& window, const std::string& object, std::string_view event,
                      const std::function<void()>& body) {
    scoped([&] {
        // Caught inside the scoped body, so the step still ends normally and posted events run.
        // bad_alloc comes first because the handler for std::exception would also take it.
        try {
            body();
        } catch (const std::bad_alloc&) {
            // Told in the user's words: what a script stores runs in a unit of work, which
            // the unwinding has rolled back.
            ui_.script_error({window, object, std::string(event), {}, true});
        } catch (const std::exception& e) {
            ui_.script_error({window, object, std::string(event), e.what()});
        }
    });
}

}  // namespace rt::ui
