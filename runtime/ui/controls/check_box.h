#pragma once
// Check box: a click toggles checked before clicked runs; a script's write raises nothing.
#include "runtime/ui/control.h"

namespace rt::ui {

class CheckBox : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::CheckBox; }

    bool checked() const { return checked_; }
    void checked(bool c) {
        checked_ = c;
        notify(Prop::Checked);
    }

    bool takes_focus() const override { return true; }
    bool clickable() const override { return true; }
    Event<void()> clicked{*this, "clicked"};

  protected:
    void clicked_by_user() override {
        checked(!checked_);
        clicked.trigger();
    }

  private:
    bool checked_ = false;
};

}  // namespace rt::ui
