#pragma once
// Edit mask for numbers: the mask is a number mask (edit_masks.h; "#####" takes up to five
// digits); with spin, the user's spin buttons step the number by `increment` within
// [minimum, maximum].
#include <cstdint>
#include <string>

#include "runtime/ui/controls/edit.h"

namespace rt::ui {

class EditMask : public EditBase {
  public:
    using EditBase::EditBase;
    ControlKind kind() const override { return ControlKind::EditMask; }

    const std::string& mask() const { return mask_; }
    void mask(std::string m) {
        mask_ = std::move(m);
        notify(Prop::Style);
    }
    bool spin() const { return spin_; }
    void spin(bool b) {
        spin_ = b;
        notify(Prop::Style);
    }
    // The spin range and step.
    void spin_range(std::int64_t minimum, std::int64_t maximum, std::int64_t increment = 1);
    std::int64_t minimum() const { return min_; }
    std::int64_t maximum() const { return max_; }
    std::int64_t increment() const { return step_; }

    // The number shown, without its fraction; 0 when the field is empty.
    std::int64_t value() const;

    // The user pressed the spin buttons `steps` times (negative: down).
    void user_spin(int steps);

  protected:
    bool accepts(const std::string& text) const override;

  private:
    std::string mask_ = "#####";
    bool spin_ = false;
    std::int64_t min_ = 0;
    std::int64_t max_ = 99999;
    std::int64_t step_ = 1;
};

}  // namespace rt::ui
