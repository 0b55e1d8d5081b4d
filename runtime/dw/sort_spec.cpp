/*
 * Splits the sort text into tokens, then reads them as names, each with an optional direction
 * after it. A column is tried before a computed field, so it wins when both share a name.
 */
#include "runtime/dw/sort_spec.h"

#include <charconv>

#include "runtime/dw/definition.h"

namespace rt::dw {

int resolve_column(std::string_view ref, const Definition& def) {
    if (!ref.empty() && ref.front() == '#') {
        int n = 0;
        auto [p, ec] = std::from_chars(ref.data() + 1, ref.data() + ref.size(), n);
        // The whole rest must be a number: "#3" gives index 2, while "#", "#2x" and "#0" give -1.
        if (ec != std::errc() || p != ref.data() + ref.size()) return -1;
        if (n < 1 || n > static_cast<int>(def.columns.size())) return -1;
        return n - 1;
    }
    return def.column_index(ref);
}

std::optional<std::vector<SortKey>> parse_sort(std::string_view spec, const Definition& def) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < spec.size()) {
        char c = spec[i];
        if (c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < spec.size() && spec[i] != ' ' && spec[i] != ',' && spec[i] != '\t' &&
               spec[i] != '\r' && spec[i] != '\n')
            ++i;
        tokens.push_back(spec.substr(start, i - start));
    }
    std::vector<SortKey> keys;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        SortKey key;
        key.column = resolve_column(tokens[t], def);
        if (key.column < 0) {
            key.compute = def.compute_index(tokens[t]);
            if (key.compute < 0) return std::nullopt;
        }
        // A lone a or d after a name is always its direction, even if a column has that name: "b a
        // d" sorts by b ascending, then looks up d as a name.
        if (t + 1 < tokens.size() && tokens[t + 1].size() == 1) {
            char d = tokens[t + 1][0];
            if (d == 'a' || d == 'A' || d == 'd' || d == 'D') {
                key.descending = d == 'd' || d == 'D';
                ++t;
            }
        }
        keys.push_back(key);
    }
    return keys;
}

}  // namespace rt::dw
