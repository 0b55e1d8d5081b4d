#pragma once
// Sort orders ("item_sjdc D, item_dqdm A", "unit_code A unit_no A") bound to an
// object, and the order of sort keys: nulls first ascending (last descending), numbers by
// value, texts by GBK order ("1" < "10" < "2"), dates in time order.
#include <span>
#include <string_view>
#include <vector>

#include "runtime/dw/expr/expr.h"

namespace rt::dw::expr {

struct SortKey {
    Expr key;
    bool descending = false;
};

// Each key must read the row (a constant key such as "0" is refused). Blank text gives no keys.
Result<std::vector<SortKey>> compile_sort(std::string_view order, const Schema& schema);

// Ascending order of two key values, total so that it can drive a stable sort: null first,
// then by value; values that cannot be compared (a text and a number under an untyped key)
// order by their type.
int sort_compare(const Value& a, const Value& b);

// Order of two rows by their key values (one per key, as the keys' eval() gave them).
int sort_compare(std::span<const SortKey> keys, std::span<const Value> a, std::span<const Value> b);

// The rows in sorted order, stable: each key is evaluated once per row, then the rows are
// sorted by the values. Rows already in order are given back as they are, after one pass that
// keeps the key values of two rows at a time.
std::vector<std::int64_t> sort_rows(std::span<const SortKey> keys, const RowContext& ctx,
                                    std::span<const std::int64_t> rows);

}  // namespace rt::dw::expr
