#include "runtime/ui/controls/edit_mask.h"

#include <algorithm>

#include "runtime/ui/edit_masks.h"
#include "runtime/ui/session.h"

namespace rt::ui {

void EditMask::spin_range(std::int64_t minimum, std::int64_t maximum, std::int64_t increment) {
    min_ = minimum;
    max_ = maximum;
    step_ = increment;
    notify(Prop::Style);
}

bool EditMask::accepts(const std::string& text) const {
    return fits_number_mask(mask_, text);
}

std::int64_t EditMask::value() const {
    std::int64_t v = 0;
    for (char c : text()) {
        if (c == '.') break;
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    }
    return !text().empty() && text().front() == '-' ? -v : v;
}

void EditMask::user_spin(int steps) {
    if (!spin_ || display_only()) return;
    std::int64_t next = text().empty() ? min_ : value() + steps * step_;
    next = std::clamp(next, min_, max_);
    user_edit(std::to_string(next));
}

}  // namespace rt::ui
