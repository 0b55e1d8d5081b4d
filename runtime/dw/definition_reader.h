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

}  // namespace rt::dw
