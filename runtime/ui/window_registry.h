#pragma once
// The registry of window classes by name, filled when a library loads: each window's .cpp
// says RT_WINDOW(w_login), so that any library opens any window by its name. Read-only once
// the libraries are loaded.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace rt::ui {

class Session;
class Window;

using WindowFactory = std::function<std::unique_ptr<Window>(Session&)>;

// Registers a window class; a second class of the same name is a build fault and stops the
// program with a message.
bool register_window_class(std::string_view name, WindowFactory factory);
// The factory of a class, or nullptr.
const WindowFactory* find_window_class(std::string_view name);
// Every registered class name, sorted.
std::vector<std::string_view> window_classes();

}  // namespace rt::ui

// Registers window class `cls` (constructor `cls(rt::ui::Session&)`) under its own name.
#define RT_WINDOW(cls)                                                          \
    [[maybe_unused]] static const bool rt_ui_window_registered_##cls =          \
        ::rt::ui::register_window_class(#cls, [](::rt::ui::Session& s) {        \
            return std::unique_ptr<::rt::ui::Window>(std::make_unique<cls>(s)); \
        })
