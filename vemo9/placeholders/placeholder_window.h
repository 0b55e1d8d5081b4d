#pragma once
// Stand-ins for windows of the system that are not built yet. Each is registered under the
// real window's class name, so the menu and the other windows open it as they will open the
// real one: a small window that says, in one static text, that this part of the system is
// not built yet, and closes with its button "关闭". Whoever builds the real window deletes
// its line in placeholders.cpp.
#include <string>
#include <string_view>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_registry.h"

namespace vemo9 {

class PlaceholderWindow : public rt::ui::Window {
  public:
    // A window of `kind` standing for the part of the system called `part`.
    PlaceholderWindow(rt::ui::Session& session, std::string_view part,
                      rt::ui::WindowKind kind = rt::ui::WindowKind::Response);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::CommandButton cb_close{*this, "cb_close"};

  protected:
    // Names the part in the title and the note.
    void describe(std::string_view part);
};

}  // namespace vemo9

// Defines and registers placeholder window class `cls` for the part called `part`, of kind
// rt::ui::WindowKind::`kind`.
#define VEMO9_PLACEHOLDER(cls, part, kind)                              \
    namespace {                                                         \
    class cls : public ::vemo9::PlaceholderWindow {                     \
      public:                                                           \
        explicit cls(::rt::ui::Session& s)                              \
            : PlaceholderWindow(s, part, ::rt::ui::WindowKind::kind) {} \
    };                                                                  \
    RT_WINDOW(cls);                                                     \
    }                                                                   \
    static_assert(true, "")
