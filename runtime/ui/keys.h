#pragma once
// Keys as scripts see them: the key of a key-down event, and the keys held down at a moment.
#include <set>

namespace rt::ui {

// A key of the keyboard. Character keys that scripts never test are Other.
enum class Key {
    Enter,
    Tab,
    Escape,
    Space,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    Shift,
    Control,
    Alt,
    F1,
    Other
};

// The keys held down while a user action happens (Shift, Control, Delete ...).
using KeyState = std::set<Key>;

}  // namespace rt::ui
