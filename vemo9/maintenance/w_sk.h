#pragma once
// Two windows that nothing opens: w_sk, a row of four buttons without scripts, and w_mywin,
// an empty window. Both are ordinary resizable windows.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_sk : public rt::ui::Window {
  public:
    explicit w_sk(rt::ui::Session& s);

    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::CommandButton cb_4{*this, "cb_4"};
};

class w_mywin : public rt::ui::Window {
  public:
    explicit w_mywin(rt::ui::Session& s);
};

}  // namespace vemo9
