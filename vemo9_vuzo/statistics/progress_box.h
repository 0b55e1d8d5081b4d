#pragma once
// The look the two progress boxes share: a modeless box in front of its opener with a title
// bar and no control menu, on silver, with display-only texts in Arial.
#include <string>

#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/style.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

inline void lay_out_progress_box(rt::ui::Window& w, std::string title, const rt::ui::Rect& at) {
    w.kind(rt::ui::WindowKind::Popup);
    w.title(std::move(title));
    w.control_menu(false);
    w.background_colour(rt::ui::Colour::Silver);
    w.geometry(at);
}

// What is going on: bordered, bold 12 point, navy.
inline void lay_out_prompt(rt::ui::StaticText& st, std::string text, const rt::ui::Rect& at) {
    st.text(std::move(text));
    st.geometry(at);
    st.border(rt::ui::Border::Lowered);
    st.font({.face = "Arial", .size = 12, .weight = 700});
    st.text_colour(rt::ui::rgb(0, 0, 128));
    st.enabled(false);
}

// The file or the count: bordered, on white, bold 9 point; empty at first.
inline void lay_out_content(rt::ui::StaticText& st, const rt::ui::Rect& at) {
    st.geometry(at);
    st.border(rt::ui::Border::Lowered);
    st.background_colour(rt::ui::Colour::White);
    st.font({.face = "Arial", .size = 9, .weight = 700});
    st.enabled(false);
}

}  // namespace vemo9_vuzo
