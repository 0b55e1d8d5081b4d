#pragma once
// Reading expression text into trees. The grammar is in expr.h.
#include <string_view>
#include <vector>

#include "runtime/dw/expr/error.h"
#include "runtime/dw/expr/tree.h"

namespace rt::dw::expr {

// Trees deeper than this, and brackets nested deeper, are refused (the evaluator recurses).
constexpr int max_depth = 256;

// One expression; blank text is refused ("表达式为空").
Result<Tree> parse(std::string_view text);

// A sort order: expressions, each optionally followed by A or D (either case),
// separated by commas or blanks: "item_sjdc D, item_dqdm A", "unit_code A unit_no A",
// "item_3". Blank text gives no terms.
struct SortTerm {
    Tree key;
    bool descending = false;
};
Result<std::vector<SortTerm>> parse_sort(std::string_view text);

}  // namespace rt::dw::expr
