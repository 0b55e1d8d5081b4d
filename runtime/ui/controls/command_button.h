#pragma once
// Command buttons. A button flagged default answers Enter and one flagged cancel answers Esc,
// even when invisible (but not when disabled); no other button reacts to those keys.
#include <string>

#include "runtime/ui/control.h"

namespace rt::ui {

class CommandButton : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::CommandButton; }

    // The caption is the text; "&O确定" gives the access key O.
    bool default_button() const { return default_; }
    void default_button(bool b) {
        default_ = b;
        notify(Prop::Style);
    }
    bool cancel_button() const { return cancel_; }
    void cancel_button(bool b) {
        cancel_ = b;
        notify(Prop::Style);
    }

    bool takes_focus() const override { return true; }
    bool clickable() const override { return true; }
    Event<void()> clicked{*this, "clicked"};

  protected:
    void clicked_by_user() override { clicked.trigger(); }

  private:
    bool default_ = false;
    bool cancel_ = false;
};

// A command button showing a picture ("FOLDMARK.bmp") beside or instead of its caption.
class PictureButton : public CommandButton {
  public:
    using CommandButton::CommandButton;
    ControlKind kind() const override { return ControlKind::PictureButton; }

    const std::string& picture_name() const { return picture_name_; }
    void picture_name(std::string name) {
        picture_name_ = std::move(name);
        notify(Prop::Picture);
    }

  private:
    std::string picture_name_;
};

}  // namespace rt::ui
