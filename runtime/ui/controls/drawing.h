#pragma once
// Controls that only draw: group box (a frame with a caption, which also groups radio
// buttons), line, rectangle, and the MDI client area of a frame.
#include "runtime/ui/control.h"

namespace rt::ui {

class GroupBox : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::GroupBox; }
};

// A line from (begin_x, begin_y) to (end_x, end_y) in layout units.
class Line : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Line; }

    int begin_x() const { return bx_; }
    int begin_y() const { return by_; }
    int end_x() const { return ex_; }
    int end_y() const { return ey_; }
    void points(int begin_x, int begin_y, int end_x, int end_y) {
        bx_ = begin_x;
        by_ = begin_y;
        ex_ = end_x;
        ey_ = end_y;
        notify(Prop::Geometry);
    }
    Colour line_colour() const { return colour_; }
    void line_colour(Colour c) {
        colour_ = c;
        notify(Prop::Look);
    }
    int thickness() const { return thickness_; }
    void thickness(int t) {
        thickness_ = t;
        notify(Prop::Look);
    }

  private:
    int bx_ = 0, by_ = 0, ex_ = 0, ey_ = 0;
    Colour colour_ = Colour::Black;
    int thickness_ = 4;
};

// A rectangle over geometry(), filled with background_colour().
class Rectangle : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Rectangle; }

    Colour line_colour() const { return colour_; }
    void line_colour(Colour c) {
        colour_ = c;
        notify(Prop::Look);
    }
    int thickness() const { return thickness_; }
    void thickness(int t) {
        thickness_ = t;
        notify(Prop::Look);
    }

  private:
    Colour colour_ = Colour::Black;
    int thickness_ = 4;
};

// The client area of a main frame, where its child windows show.
class MdiClient : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::MdiClient; }
};

}  // namespace rt::ui
