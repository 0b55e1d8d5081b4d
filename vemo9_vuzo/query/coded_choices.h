#pragma once
// The display of a record's stored choices in the detail view: for each row retrieved into the
// view's section form, the stored code strings become ticked boxes, the keywords their five
// fields, and the fields of the intellectual-property form that depend on the ticked kinds are
// shown or hidden. What is done is a table of steps per group of forms; which group applies
// is decided by the name of the form alone. Everything stays in the form's buffer.
#include <span>
#include <string_view>

#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

// How a step reads its stored column and what it writes.
enum class ChoiceFormat {
    TwoDigitList,    // "07;" anywhere in the text ticks the choice's box
    OneDigitList,    // "3;" anywhere ticks it
    DigitPresence,   // the digit anywhere, separators not looked at
    SingleCode,      // the whole text equals the code
    WholeGroup,      // as SingleCode, and every other box of the group gets "0"
    SourceList,      // as TwoDigitList, and the choice's text (if any) goes into the step's
                     // `text_field`; the last code found in table order leaves its text
    NullDefault,     // a null column gets the choice's code
    KeywordSplit,    // the ";"-separated keywords into the choices' fields, the rest dropped
    FirstCharacter,  // a text holding ";" is cut to its first character
    CopyWhenSet,     // a column with a value is copied into the choice's field
    Rewrite,         // a text equal to the choice's code is replaced by the choice's text
    ShowWhenTicked,  // the choices' objects are shown when the column holds "1", else hidden
};

// A code and the column (or object) it reaches; `text` as the format says.
struct Choice {
    std::string_view code;
    std::string_view target;
    std::string_view text = {};
};

struct ChoiceStep {
    std::string_view column;
    ChoiceFormat format;
    std::span<const Choice> choices;
    std::string_view text_field = {};
};

// A group of forms (by name) and the steps run on each of their rows, in order.
struct ChoiceBlock {
    std::span<const std::string_view> forms;
    std::span<const ChoiceStep> steps;
};

// The blocks in the order they run.
std::span<const ChoiceBlock> coded_choice_blocks();

// Runs on `row` of `dw` every block whose forms name `form`; other forms are left alone.
void show_coded_choices(rt::dw::DataWindow& dw, long row, std::string_view form);

}  // namespace vemo9_vuzo
