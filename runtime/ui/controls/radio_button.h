#pragma once
// Radio buttons. Radio buttons in the same container and inside the same group box (by
// position) form a group; a click checks the clicked one and unchecks the others of its
// group before clicked runs. A script's write of checked changes that button alone.
#include <vector>

#include "runtime/ui/control.h"

namespace rt::ui {

class RadioButton : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::RadioButton; }

    bool checked() const { return checked_; }
    void checked(bool c);  // raises no event

    // The other radio buttons of its group, in creation order.
    std::vector<RadioButton*> group() const;

    bool takes_focus() const override { return true; }
    bool clickable() const override { return true; }
    Event<void()> clicked{*this, "clicked"};

  protected:
    void clicked_by_user() override;

  private:
    bool checked_ = false;
};

}  // namespace rt::ui
