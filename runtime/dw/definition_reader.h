#pragma once
// Reads a DataWindow definition from its YAML text (the format of dataobjects/FORMAT.md) into
// the model, with every default of the layout resolved. Unknown keys, bad types, columns that
// do not exist and the like are errors naming the source and the line.
#include <stdexcept>
#include <string_view>

#include "runtime/dw/definition.h"

namespace rt::dw {

class DefinitionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `name` becomes the definition's name; `source` names the file in messages.
Definition read_definition(std::string_view yaml, std::string_view name, std::string_view source);

// A list object read for a drop-down DataWindow whose definition has no layout of its own (no
// object at all, as the code lists that only select their rows) gets one: one grid row of the
// display column `display`, at the line height of the default font, as wide as the longest
// text the column holds, in pixels. True when `list` was laid out; a definition that has a
// layout, or no column `display`, stays as it is.
bool lay_out_list(Definition& list, std::string_view display);

}  // namespace rt::dw
