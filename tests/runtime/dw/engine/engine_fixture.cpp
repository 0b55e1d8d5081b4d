/*
 * Parses YAML text into a definition, under one fixed test name.
 */
#include "engine_fixture.h"

#include "runtime/dw/definition_reader.h"

namespace dwtest {

rt::dw::Definition define(std::string_view yaml) {
    return rt::dw::read_definition(yaml, "d_test", "d_test.yaml");
}

}  // namespace dwtest
