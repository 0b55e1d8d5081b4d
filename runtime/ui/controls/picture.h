#pragma once
// Pictures: an image file shown in the window ("登陆口.gif"), swappable at run time; any
// picture can serve as a button through its clicked event. A picture never takes the focus,
// so clicking it leaves the focused edit as it is.
#include <string>

#include "runtime/ui/control.h"

namespace rt::ui {

class Picture : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Picture; }

    // The picture's file name, or a stock picture name ending in "!".
    const std::string& picture_name() const { return picture_name_; }
    void picture_name(std::string name) {
        picture_name_ = std::move(name);
        notify(Prop::Picture);
    }
    // Shown at the image's own size instead of the control's.
    bool original_size() const { return original_size_; }
    void original_size(bool b) {
        original_size_ = b;
        notify(Prop::Look);
    }

    bool clickable() const override { return true; }
    Event<void()> clicked{*this, "clicked"};

  protected:
    void clicked_by_user() override { clicked.trigger(); }

  private:
    std::string picture_name_;
    bool original_size_ = false;
};

// A picture shown with the hand pointer, as a link; it has no action unless a script gives
// its clicked event one.
class PictureHyperlink : public Picture {
  public:
    using Picture::Picture;
    ControlKind kind() const override { return ControlKind::PictureHyperlink; }
    // The pointer shown over it.
    Pointer pointer() const { return Pointer::Hand; }
};

}  // namespace rt::ui
