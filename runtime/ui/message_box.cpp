/*
 * Gives each button set its size and each icon and button set a fixed English name; the size
 * bounds the default button a script may ask for and the answer a test may give.
 */
#include "runtime/ui/message_box.h"

namespace rt::ui {

int button_count(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return 1;
        case Buttons::OkCancel:
        case Buttons::YesNo:
            return 2;
        case Buttons::YesNoCancel:
            return 3;
    }
    // Reached only by a value outside the enumeration; 1 leaves button 1 as a valid default.
    return 1;
}

const char* name_of(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return "Information";
        case Icon::Exclamation:
            return "Exclamation";
        case Icon::Question:
            return "Question";
        case Icon::StopSign:
            return "StopSign";
        case Icon::None:
            return "None";
    }
    return "?";
}

const char* name_of(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return "Ok";
        case Buttons::OkCancel:
            return "OkCancel";
        case Buttons::YesNo:
            return "YesNo";
        case Buttons::YesNoCancel:
            return "YesNoCancel";
    }
    return "?";
}

}  // namespace rt::ui
