#pragma once
// The DataWindow objects of the program by name. Each library compiles its definitions in as
// resources of the group "dataobjects" (dataobjects/<library>/<name>.yaml); the name of an
// object is its file name without ".yaml". Library vemo9 is searched before vemo9_vuzo, and a
// name is defined once. Names are matched without regard to letter case, with trailing blanks
// trimmed (names read from data may carry them); an empty or unknown name finds nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/definition.h"

namespace rt::dw {

// The definition, read at its first use, or nullptr when no object has that name. A compiled-in
// definition that does not read is a DefinitionError naming its file and line.
std::shared_ptr<const Definition> find_definition(std::string_view name);

// Every object name, in search order.
std::vector<std::string> definition_names();

// Names defined more than once ("d_x: vemo9/d_x.yaml, vemo9_vuzo/d_x.yaml"); the first stays.
std::vector<std::string> duplicate_definitions();

// Adds a definition from YAML text under `name` (objects made at run time, test objects); it
// replaces an added object of that name. Throws DefinitionError when the text does not read.
void add_definition(std::string_view name, std::string_view yaml);

}  // namespace rt::dw
