#pragma once
// The wait note of the unit-registry rebuild: a child window of the main frame, without a
// title, that says the registry is being built. The rebuild opens it before its work and
// closes it at the end.
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_wait : public rt::ui::Window {
  public:
    explicit w_wait(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
};

}  // namespace vemo9
