/*
 * Keeps a window's look, keyboard focus and script variables, and turns user input into script
 * events. Setters store the value and then notify, so whoever listens already reads the new state.
 * Input arrives through the user_ methods, which run their work inside the session's user_action;
 * scripts run there may close the window or move the focus, so is_open() and focus_ are read again
 * after them. Closing goes through the session's close_window, whether a script or the user asks
 * for it.
 */
#include "runtime/ui/window.h"

#include <algorithm>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/session.h"

namespace rt::ui {
namespace {

// Depth first, a container before its own children; this order decides which button wins when
// several are marked default or cancel.
void collect(const Container& c, std::vector<Control*>& out) {
    for (Control* child : c.children()) {
        out.push_back(child);
        if (auto* inner = dynamic_cast<const Container*>(child)) collect(*inner, out);
    }
}

std::vector<Control*> all_controls(const Window& w) {
    std::vector<Control*> out;
    collect(w, out);
    return out;
}

}  // namespace

Window::Window(Session& session)
    : Object(session.constructing_class()), Container(*this), session_(session) {}

Window::~Window() = default;

// Ignored without an error once the window is open, so the kind must be set before that.
void Window::kind(WindowKind k) {
    if (!is_open()) kind_ = k;
}

void Window::title(std::string t) {
    title_ = std::move(t);
    notify(Prop::Text);
}

void Window::title_bar(bool b) {
    title_bar_ = b;
    notify(Prop::Style);
}

void Window::control_menu(bool b) {
    control_menu_ = b;
    notify(Prop::Style);
}

void Window::min_box(bool b) {
    min_box_ = b;
    notify(Prop::Style);
}

void Window::max_box(bool b) {
    max_box_ = b;
    notify(Prop::Style);
}

void Window::resizable(bool b) {
    resizable_ = b;
    notify(Prop::Style);
}

void Window::border(Border b) {
    border_ = b;
    notify(Prop::Style);
}

void Window::icon(std::string name) {
    icon_ = std::move(name);
    notify(Prop::Picture);
}

void Window::window_state(WindowState s) {
    state_ = s;
    notify(Prop::Geometry);
}

void Window::geometry(const Rect& r) {
    geometry_ = r;
    notify(Prop::Geometry);
}

void Window::move(int x, int y) {
    geometry({x, y, geometry_.width, geometry_.height});
}

void Window::size(int width, int height) {
    geometry({geometry_.x, geometry_.y, width, height});
}

void Window::background_colour(Colour c) {
    background_colour_ = c;
    notify(Prop::Look);
}

// An unchanged value returns early, so repeated calls send no notification; enabled and highlight
// do the same.
void Window::visible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    notify(Prop::Visible);
}

void Window::enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    notify(Prop::Enabled);
}

void Window::status_text(std::string text) {
    status_text_ = std::move(text);
    notify(Prop::Status);
}

void Window::highlight(std::optional<std::string> microhelp) {
    if (highlighted_ == microhelp) return;
    highlighted_ = std::move(microhelp);
    notify(Prop::Status);
}

int Window::close() {
    return session_.close_window(*this, Parm(), false);
}

int Window::close_with_return(Parm value) {
    return session_.close_window(*this, std::move(value), false);
}

Control& Window::control(std::string_view name) const {
    if (Control* c = find(name)) return *c;
    throw ScriptError("窗口 " + class_name() + " 中没有控件 " + std::string(name));
}

// Tab order 0 keeps a control out of the sequence; equal orders fall back to creation order. The
// list is built afresh on each call because scripts can change what is usable.
std::vector<Control*> Window::tab_sequence() const {
    std::vector<Control*> seq;
    for (Control* c : all_controls(*this))
        if (c->takes_focus() && c->tab_order() > 0 && c->usable()) seq.push_back(c);
    std::stable_sort(seq.begin(), seq.end(), [](Control* a, Control* b) {
        return a->tab_order() != b->tab_order() ? a->tab_order() < b->tab_order()
                                                : a->creation_index() < b->creation_index();
    });
    return seq;
}

void Window::focus_next(bool backward) {
    auto seq = tab_sequence();
    if (seq.empty()) return;
    auto it = std::find(seq.begin(), seq.end(), focus_);
    std::size_t n = seq.size();
    std::size_t next;
    // With no focus, or focus on a control outside the sequence, Tab starts at the first stop and
    // Shift+Tab at the last.
    if (it == seq.end()) {
        next = backward ? n - 1 : 0;
    } else {
        std::size_t at = static_cast<std::size_t>(it - seq.begin());
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: with
        // three stops, going back from 0 gives (0 + 3 - 1) % 3 = 2.
        next = backward ? (at + n - 1) % n : (at + 1) % n;
    }
    move_focus(seq[next]);
}

// Runs the old control's leave, then sets the focus, then fires getfocus. The request is counted
// before the same-control test, so a leave handler that asks for the current control again also
// cancels the move under way.
void Window::move_focus(Control* to) {
    unsigned request = ++focus_requests_;
    Control* from = focus_;
    if (from == to) return;
    if (from && !leaving_) {
        leaving_ = true;
        from->leave();
        leaving_ = false;
        // If this call took request 5 and a handler's nested call made it 6, the nested choice
        // stands. leaving_ kept that nested call from running leave a second time.
        if (focus_requests_ != request || !is_open()) return;  // a handler moved the focus
    }
    focus_ = to;
    notify(Prop::Focus);
    if (to) to->getfocus.trigger();
}

// Disabled buttons are passed over, so a later enabled one marked default can answer Enter.
CommandButton* Window::default_button() const {
    for (Control* c : all_controls(*this))
        if (auto* b = dynamic_cast<CommandButton*>(c); b && b->default_button() && b->enabled())
            return b;
    return nullptr;
}

CommandButton* Window::cancel_button() const {
    for (Control* c : all_controls(*this))
        if (auto* b = dynamic_cast<CommandButton*>(c); b && b->cancel_button() && b->enabled())
            return b;
    return nullptr;
}

Value Window::var(std::string_view name) const {
    auto it = vars_.find(name);
    if (it == vars_.end())
        throw ScriptError("窗口 " + class_name() + " 没有实例变量 " + std::string(name));
    return it->second.get();
}

void Window::set_var(std::string_view name, const Value& value) {
    auto it = vars_.find(name);
    if (it == vars_.end())
        throw ScriptError("窗口 " + class_name() + " 没有实例变量 " + std::string(name));
    // A value the variable refuses becomes a script error naming the window and the variable.
    try {
        it->second.set(value);
    } catch (const ValueError& e) {
        throw ScriptError("窗口 " + class_name() + " 的实例变量 " + std::string(name) + "：" +
                          e.what());
    }
}

// The keydown event comes first, then the focused control may take the key, and only then does the
// window act on it. Enter skips key_pressed and is offered through enter_pressed instead.
void Window::user_key(Key key) {
    session_.user_action([&] {
        if (focus_) focus_->keydown.trigger(key);
        if (!is_open()) return;
        if (focus_ && key != Key::Enter && focus_->key_pressed(key)) return;
        switch (key) {
            case Key::Enter: {
                bool taken = focus_ && focus_->enter_pressed();
                // enter_pressed can run scripts that close the window; the default button must not
                // be clicked after that.
                if (taken || !is_open()) break;
                if (CommandButton* b = default_button()) b->clicked.trigger();
                break;
            }
            case Key::Tab:
                focus_next(session_.key_down(Key::Shift));
                break;
            case Key::Escape:
                if (CommandButton* b = cancel_button()) b->clicked.trigger();
                break;
            default:
                break;
        }
    });
}

void Window::user_close_box() {
    if (!closable_by_user()) return;
    session_.user_action([&] { session_.close_window(*this, Parm(), false); });
}

void Window::user_resize(int width, int height) {
    session_.user_action([&] {
        // The new size is stored before the event, so a resize script reads the current geometry.
        size(width, height);
        resize.trigger(width, height);
    });
}

void Window::user_mouse_move(int x, int y) {
    session_.user_action([&] { mousemove.trigger(x, y); });
}

}  // namespace rt::ui
