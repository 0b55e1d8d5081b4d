#pragma once
// The retrieval arguments of a select: `:name` in the SQL text becomes a numbered parameter,
// and a list argument one parameter per value, so that every argument is bound and none is
// pasted into the text. Names inside string literals, quoted identifiers and comments are
// left alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/definition.h"

namespace rt::dw {

struct BoundSelect {
    std::string sql;           // with ?N parameters
    std::vector<int> sources;  // per parameter: the argument index it takes its value from
    std::vector<int> items;    // per parameter: the position in a list argument, -1 for none
};

// `list_sizes[i]` is the number of values of list argument i (ignored for plain arguments;
// a list of none binds one NULL, so `IN (?)` finds nothing). Nullopt with `error` set when the
// text names an argument the definition does not declare.
std::optional<BoundSelect> bind_arguments(std::string_view sql,
                                          const std::vector<ArgumentDef>& arguments,
                                          const std::vector<std::size_t>& list_sizes,
                                          std::string& error);

}  // namespace rt::dw
