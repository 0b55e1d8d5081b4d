#pragma once
// A message box as scripts ask for it. The answer is the number of the button pressed,
// counted from 1 in the order of the buttons (OK; OK, Cancel; Yes, No; Yes, No, Cancel).
#include <string>

namespace rt::ui {

enum class Icon { Information, Exclamation, Question, StopSign, None };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

// The number of buttons a set has (1 to 3).
int button_count(Buttons b);

struct MessageBox {
    std::string title{};  // may be empty
    std::string text{};
    Icon icon = Icon::Information;  // title and text alone: information and OK
    Buttons buttons = Buttons::Ok;
    int default_button = 1;

    friend bool operator==(const MessageBox&, const MessageBox&) = default;
};

// Readable names for reports: "Exclamation", "YesNo".
const char* name_of(Icon icon);
const char* name_of(Buttons buttons);

}  // namespace rt::ui
