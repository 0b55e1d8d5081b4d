#pragma once
// Static text: a label whose text, colours, weight and visibility scripts change; hidden
// static texts also serve windows as shared state.
#include "runtime/ui/control.h"

namespace rt::ui {

class StaticText : public Control {
  public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::StaticText; }

    Alignment alignment() const { return alignment_; }
    void alignment(Alignment a) {
        alignment_ = a;
        notify(Prop::Look);
    }

  private:
    Alignment alignment_ = Alignment::Left;
};

}  // namespace rt::ui
