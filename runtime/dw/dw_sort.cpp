// Sort, filter and find over the primary buffer.
#include <algorithm>
#include <numeric>

#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"

namespace rt::dw {
namespace {

template <class T>
int three_way(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// One sort key with what it needs per row, computed once before sorting: the GBK bytes of
// texts (compared bytewise, which is the GBK collation), or the evaluated computed field.
struct PreparedKey {
    SortKey key;
    ColumnType type;
    std::vector<std::string> gbk;  // text columns: the GBK form of each row's text
    std::vector<char> plain;       // 1 where the text has no GBK form (compared as UTF-8)
    std::vector<Value> computed;   // computed fields
};

int compare_values(const Value& a, const Value& b) {
    if (a.is_null() || b.is_null()) return a.is_null() == b.is_null() ? 0 : (a.is_null() ? -1 : 1);
    return compare(a, b).value_or(three_way(a.to_text(), b.to_text()));
}

}  // namespace

int DataWindow::set_sort(std::string_view spec) {
    if (!def_) return -1;
    auto keys = parse_sort(spec, *def_);
    if (!keys) return -1;
    sort_text_ = std::string(spec);
    sort_keys_ = std::move(*keys);
    return 1;
}

int DataWindow::sort() {
    if (!def_) return -1;
    apply_sort(sort_keys_);
    return 1;
}

void DataWindow::apply_sort(const std::vector<SortKey>& keys) {
    auto& primary = store_->primary;
    if (keys.empty() || primary.size() < 2) return;
    std::size_t n = primary.size();
    std::vector<PreparedKey> prepared;
    for (const SortKey& k : keys) {
        PreparedKey p;
        p.key = k;
        if (k.column >= 0) {
            p.type = def_->columns[static_cast<std::size_t>(k.column)].type;
            if (p.type.is_text()) {
                p.gbk.resize(n);
                p.plain.assign(n, 0);
                auto c = static_cast<std::size_t>(k.column);
                for (std::size_t i = 0; i < n; ++i) {
                    if (primary[i].is_null(c)) continue;
                    if (auto g = gbk::try_encode(primary[i].text(c)))
                        p.gbk[i] = std::move(*g);
                    else
                        p.plain[i] = 1;
                }
            }
        } else {
            p.computed.reserve(n);
            for (std::size_t i = 0; i < n; ++i)
                p.computed.push_back(
                    compute_value(Buffer::Primary, static_cast<long>(i + 1), k.compute));
        }
        prepared.push_back(std::move(p));
    }
    auto compare_rows = [&](std::uint32_t a, std::uint32_t b) {
        for (const PreparedKey& p : prepared) {
            int r = 0;
            if (p.key.column < 0) {
                r = compare_values(p.computed[a], p.computed[b]);
            } else {
                auto c = static_cast<std::size_t>(p.key.column);
                const Cell& x = primary[a].cell(c);
                const Cell& y = primary[b].cell(c);
                if (x.null || y.null) {
                    r = x.null == y.null ? 0 : (x.null ? -1 : 1);
                } else if (p.type.is_text()) {
                    if (p.plain[a] || p.plain[b])
                        r = gbk::compare(primary[a].text(c), primary[b].text(c));
                    else
                        r = p.gbk[a].compare(p.gbk[b]);
                    r = r < 0 ? -1 : (r > 0 ? 1 : 0);
                } else if (p.type.kind == ColumnType::Kind::Decimal ||
                           p.type.kind == ColumnType::Kind::Number) {
                    r = x.scale == y.scale ? three_way(x.v, y.v)
                                           : Decimal::from_parts(x.v, x.scale)
                                                 .compare(Decimal::from_parts(y.v, y.scale));
                } else {
                    r = three_way(x.v, y.v);
                }
            }
            if (r != 0) return p.key.descending ? r > 0 : r < 0;
        }
        return false;
    };
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), compare_rows);
    std::vector<Row> sorted;
    sorted.reserve(n);
    for (std::uint32_t i : order)
        sorted.push_back(std::move(primary[i]));
    primary.swap(sorted);
}

int DataWindow::set_filter(std::string_view expression) {
    if (!def_) return -1;
    if (expression.empty()) {
        filter_text_.clear();
        filter_expr_.reset();
        return 1;
    }
    std::string error;
    auto expr = compile_expression(*this, expression, error);
    if (!expr) return -1;
    filter_text_ = std::string(expression);
    filter_expr_ = std::move(expr);
    return 1;
}

int DataWindow::filter() {
    if (!def_) return -1;
    auto& primary = store_->primary;
    auto& hidden = store_->filter;
    std::vector<char> pass_primary(primary.size(), 1), pass_hidden(hidden.size(), 1);
    if (filter_expr_) {
        auto passes = [&](Buffer b, long row) {
            try {
                return is_true(filter_expr_->evaluate(RowScope{this, b, row, nullptr}));
            } catch (const ScriptError&) {
                return false;
            }
        };
        for (std::size_t i = 0; i < primary.size(); ++i)
            pass_primary[i] = passes(Buffer::Primary, static_cast<long>(i + 1));
        for (std::size_t i = 0; i < hidden.size(); ++i)
            pass_hidden[i] = passes(Buffer::Filter, static_cast<long>(i + 1));
    }
    std::vector<Row> shown, kept;
    shown.reserve(primary.size() + hidden.size());
    for (std::size_t i = 0; i < primary.size(); ++i)
        (pass_primary[i] ? shown : kept).push_back(std::move(primary[i]));
    for (std::size_t i = 0; i < hidden.size(); ++i)
        (pass_hidden[i] ? shown : kept).push_back(std::move(hidden[i]));
    primary.swap(shown);
    hidden.swap(kept);
    apply_sort(sort_keys_);
    pending_.reset();
    clamp_current();
    return 1;
}

long DataWindow::find(std::string_view expression, long start, long end) {
    if (!def_) return -1;
    if (!find_expr_ || find_text_ != expression) {
        std::string error;
        auto expr = compile_expression(*this, expression, error);
        if (!expr) return -1;
        find_expr_ = std::move(expr);
        find_text_ = std::string(expression);
    }
    long n = row_count();
    if (n == 0) return 0;
    auto hit = [&](long row) {
        try {
            return is_true(find_expr_->evaluate(RowScope{this, Buffer::Primary, row, nullptr}));
        } catch (const ScriptError&) {
            return false;
        }
    };
    if (start <= end) {
        for (long r = std::max(start, 1L), last = std::min(end, n); r <= last; ++r)
            if (hit(r)) return r;
    } else {
        for (long r = std::min(start, n), last = std::max(end, 1L); r >= last; --r)
            if (hit(r)) return r;
    }
    return 0;
}

}  // namespace rt::dw
