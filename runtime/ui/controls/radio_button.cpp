#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/drawing.h"

namespace rt::ui {
namespace {

// The innermost group box of the container that holds the radio button, or nullptr.
const GroupBox* group_box_of(const RadioButton& rb) {
    const GroupBox* best = nullptr;
    for (Control* c : rb.parent().children())
        if (auto* gb = dynamic_cast<const GroupBox*>(c);
            gb && gb->geometry().contains(rb.geometry()))
            if (!best || best->geometry().contains(gb->geometry())) best = gb;
    return best;
}

}  // namespace

void RadioButton::checked(bool c) {
    checked_ = c;
    notify(Prop::Checked);
}

std::vector<RadioButton*> RadioButton::group() const {
    std::vector<RadioButton*> out;
    const GroupBox* mine = group_box_of(*this);
    for (Control* c : parent().children())
        if (auto* rb = dynamic_cast<RadioButton*>(c); rb && rb != this && group_box_of(*rb) == mine)
            out.push_back(rb);
    return out;
}

void RadioButton::clicked_by_user() {
    checked(true);
    for (RadioButton* other : group())
        if (other->checked()) other->checked(false);
    clicked.trigger();
}

}  // namespace rt::ui
