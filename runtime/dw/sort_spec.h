#pragma once
// Sort criteria as SetSort and definitions write them: "col A, col2 D", items separated by
// commas or blanks ("unit_code A unit_no A"), "a"/"d" in either case, a missing direction
// ascending, columns by name or as #n, computed fields by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::dw {

struct Definition;

struct SortKey {
    int column = -1;   // column index, or -1 for a computed field
    int compute = -1;  // computed field index
    bool descending = false;
};

// The keys of `spec`, or nullopt when an item names no column or computed field or the text
// does not parse ("0"). An empty spec gives no keys.
std::optional<std::vector<SortKey>> parse_sort(std::string_view spec, const Definition& def);

// Resolves "name" or "#n" to a column index, -1 when there is none.
int resolve_column(std::string_view ref, const Definition& def);

}  // namespace rt::dw
