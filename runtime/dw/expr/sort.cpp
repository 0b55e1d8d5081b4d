#include "runtime/dw/expr/sort.h"

#include <algorithm>
#include <cstdint>
#include <string>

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

// Every row's key values, ready to compare: a text by its collation bytes (gbk::sort_key),
// made once here instead of at every comparison and kept in one buffer, with its first eight
// bytes in the cell itself, which decides most comparisons without reading the buffer; any
// other value as it is.
class KeyTable {
  public:
    struct Cell {
        std::uint64_t head = 0;  // a text's first collation bytes, big-endian, zero-padded
        int rank = 0;            // 0 null, then 1 + group(): texts 1
        std::size_t at = 0;      // a text's bytes in texts_, another value's index in values_
        std::size_t size = 0;
    };

    Cell add(Value v) {
        Cell c;
        if (v.is_null()) return c;
        c.rank = 1 + group(v.type());
        if (c.rank != 1) {
            c.at = values_.size();
            values_.push_back(std::move(v));
            return c;
        }
        c.at = texts_.size();
        texts_ += gbk::sort_key(v.text());
        c.size = texts_.size() - c.at;
        for (std::size_t i = 0; i < 8; ++i)
            c.head = c.head << 8 | (i < c.size ? static_cast<unsigned char>(texts_[c.at + i]) : 0);
        return c;
    }

    // sort_compare() of the two values.
    int compare(const Cell& a, const Cell& b) const {
        if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
        if (a.rank == 0) return 0;
        if (a.rank != 1) return detail::compare_values(values_[a.at], values_[b.at]).value_or(0);
        // Zero padding keeps the order of heads that differ: a shorter text's padding meets
        // either a greater byte or a zero byte of the longer.
        if (a.head != b.head) return a.head < b.head ? -1 : 1;
        int c = std::string_view(texts_)
                    .substr(a.at, a.size)
                    .compare(std::string_view(texts_).substr(b.at, b.size));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

  private:
    std::string texts_;
    std::vector<Value> values_;
};

}  // namespace

int sort_compare(const Value& a, const Value& b) {
    if (a.is_null() || b.is_null()) return a.is_null() == b.is_null() ? 0 : (a.is_null() ? -1 : 1);
    int ga = group(a.type()), gb = group(b.type());
    if (ga != gb) return ga < gb ? -1 : 1;
    if (ga == 0) {
        int c = gbk::compare(a.text(), b.text());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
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

namespace {

// Whether the rows are in the keys' order already.
bool in_order(std::span<const SortKey> keys, const RowContext& ctx,
              std::span<const std::int64_t> rows) {
    std::vector<Value> last, next;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        next.clear();
        for (const SortKey& k : keys)
            next.push_back(k.key.eval(ctx, rows[i]));
        ctx.next_row();
        if (i > 0 && sort_compare(keys, last, next) > 0) return false;
        last.swap(next);
    }
    return true;
}

}  // namespace

std::vector<std::int64_t> sort_rows(std::span<const SortKey> keys, const RowContext& ctx,
                                    std::span<const std::int64_t> rows) {
    if (keys.empty() || in_order(keys, ctx, rows)) return {rows.begin(), rows.end()};
    // The first key travels with its entry, so the sort reads memory in order; further keys,
    // needed only on ties, stay in a table by row.
    struct Entry {
        KeyTable::Cell first;
        std::size_t at;
    };
    const std::size_t more = keys.size() - 1;
    KeyTable table;
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    std::vector<KeyTable::Cell> rest(rows.size() * more);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        entries.push_back({table.add(keys[0].key.eval(ctx, rows[i])), i});
        for (std::size_t k = 1; k < keys.size(); ++k)
            rest[i * more + k - 1] = table.add(keys[k].key.eval(ctx, rows[i]));
        ctx.next_row();
    }
    auto before = [&](const Entry& a, const Entry& b) {
        int c = table.compare(a.first, b.first);
        if (c != 0) return keys[0].descending ? c > 0 : c < 0;
        for (std::size_t k = 1; k < keys.size(); ++k) {
            c = table.compare(rest[a.at * more + k - 1], rest[b.at * more + k - 1]);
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
