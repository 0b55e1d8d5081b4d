#pragma once
// Events of windows, controls and menu items. A system window assigns a handler to each event
// it uses (`cb_1.clicked = [this] { ... };`). Every event runs through the session's one
// dispatcher, which catches a script error at the event boundary, reports it and goes on.
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "runtime/ui/object.h"

namespace rt::ui {

namespace detail {
// Runs `body` as the script of event `event` of `owner` (Session's dispatcher).
void run_script(Object& owner, std::string_view event, const std::function<void()>& body);
// Queues `run` to run after the current script; dropped if the owner's window has closed.
void post_script(Object& owner, std::function<void()> run);
}  // namespace detail

template <class Signature>
class Event;

// An event with arguments A and result R (closequery answers an int; most events nothing).
template <class R, class... A>
class Event<R(A...)> {
  public:
    using Handler = std::function<R(A...)>;

    // An event of `owner` named `name`, a text that lives as long as the event (a literal).
    Event(Object& owner, std::string_view name) : owner_(owner), name_(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Sets the handler (the event's script).
    Event& operator=(Handler handler) {
        handler_ = std::move(handler);
        return *this;
    }
    // True when a handler is set.
    explicit operator bool() const { return static_cast<bool>(handler_); }
    // The event's name, as error reports give it.
    std::string_view name() const { return name_; }

    // TriggerEvent: runs the handler now and returns its result (R() when there is none, or
    // when the handler failed with a script error, which has then been reported).
    R trigger(A... args) {
        if (!handler_) return R();
        Handler handler = handler_;  // the script may set a new handler while it runs
        if constexpr (std::is_void_v<R>) {
            detail::run_script(owner_, name_, [&] { handler(args...); });
        } else {
            R result{};
            detail::run_script(owner_, name_, [&] { result = handler(args...); });
            return result;
        }
    }

    // PostEvent: runs the handler after the current script ends, after every earlier post,
    // with the arguments copied now; dropped if the window has closed by then.
    void post(A... args) {
        detail::post_script(owner_, [this, saved = std::tuple<A...>(args...)]() mutable {
            std::apply([this](auto&... a) { trigger(a...); }, saved);
        });
    }

  private:
    Object& owner_;
    std::string_view name_;
    Handler handler_;
};

}  // namespace rt::ui
