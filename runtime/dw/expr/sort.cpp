#include "runtime/dw/expr/sort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/base/gbk.h"
#include "runtime/dw/expr/eval.h"

namespace rt::dw::expr {

Result<std::vector<SortKey>> compile_sort(std::string_view order, const Schema& schema) {
    auto terms = parse_sort(order);
    if (!terms) return terms.error();
    std::vector<SortKey> keys;
    for (const SortTerm& term : *terms) {
        auto key = bind(term.key, schema);
        if (!key) return key.error();
        const Uses& u = key->uses();
        if (u.columns.empty() && u.computed.empty() && !(u.depends & OnRow) && !u.aggregate)
            return Error{term.key.node().position,
                         "排序键“" + render(term.key) + "”不是列，也不含列"};
        keys.push_back({std::move(*key), term.descending});
    }
    return keys;
}

namespace {

// Values of one group compare with each other; groups order texts, numbers, dates, times, bools.
int group(Type t) {
    switch (t) {
        case Type::Long:
        case Type::Decimal:
            return 1;
        case Type::Date:
        case Type::DateTime:
            return 2;
        case Type::Time:
            return 3;
        case Type::Bool:
            return 4;
        default:
            return 0;
    }
}

// GBK order of two texts. Neighbours in a sort share long prefixes, so the common bytes are
// skipped first; the cut falls where a character starts in both texts, so both hold the
// same characters before it.
int text_order(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size()), i = 0;
    for (std::uint64_t x, y; i + 8 <= n; i += 8) {
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) break;
    }
    while (i < n && a[i] == b[i])
        ++i;
    auto continues = [](std::string_view s, std::size_t at) {
        return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
    };
    while (i > 0 && (continues(a, i) || continues(b, i)))
        --i;
    int c = gbk::compare(a.substr(i), b.substr(i));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int sort_compare(const Value& a, const Value& b) {
    if (a.is_null() || b.is_null()) return a.is_null() == b.is_null() ? 0 : (a.is_null() ? -1 : 1);
    int ga = group(a.type()), gb = group(b.type());
    if (ga != gb) return ga < gb ? -1 : 1;
    if (ga == 0) return text_order(a.text(), b.text());
    return detail::compare_values(a, b).value_or(0);
}

int sort_compare(std::span<const SortKey> keys, std::span<const Value> a,
                 std::span<const Value> b) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        int c = sort_compare(a[i], b[i]);
        if (c != 0) return keys[i].descending ? -c : c;
    }
    return 0;
}

std::vector<std::int64_t> sort_rows(std::span<const SortKey> keys, const RowContext& ctx,
                                    std::span<const std::int64_t> rows) {
    if (keys.empty()) return {rows.begin(), rows.end()};
    // The first key travels with its entry, so the sort reads memory in order; further keys,
    // needed only on ties, stay in a table by row.
    struct Entry {
        Value first;
        std::size_t at;
    };
    std::size_t more = keys.size() - 1;
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    std::vector<Value> rest(rows.size() * more);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        entries.push_back({keys[0].key.eval(ctx, rows[i]), i});
        for (std::size_t k = 1; k < keys.size(); ++k)
            rest[i * more + k - 1] = keys[k].key.eval(ctx, rows[i]);
    }
    auto before = [&](const Entry& a, const Entry& b) {
        int c = sort_compare(a.first, b.first);
        if (c != 0) return keys[0].descending ? c > 0 : c < 0;
        for (std::size_t k = 1; k < keys.size(); ++k) {
            c = sort_compare(rest[a.at * more + k - 1], rest[b.at * more + k - 1]);
            if (c != 0) return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    };
    std::stable_sort(entries.begin(), entries.end(), before);
    std::vector<std::int64_t> out;
    out.reserve(rows.size());
    for (const Entry& e : entries)
        out.push_back(rows[e.at]);
    return out;
}

}  // namespace rt::dw::expr
