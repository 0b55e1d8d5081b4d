// Sort, filter and find over the primary buffer, through the expression language.
#include <algorithm>
#include <numeric>

#include "runtime/dw/dw_context.h"

namespace rt::dw {

// Compiles before it stores anything, so an order that does not compile returns -1 and the former
// text and keys stay in force. No row moves here: the new keys take effect at the next sort() or
// filter().
int DataWindow::set_sort(std::string_view order) {
    if (!def_) return -1;
    auto keys = expr::compile_sort(order, schema_);
    if (!keys) return -1;
    sort_text_ = std::string(order);
    sort_keys_ = std::move(*keys);
    return 1;
}

int DataWindow::sort() {
    if (!def_) return -1;
    apply_sort(sort_keys_);
    return 1;
}

// Each entry of the order is the 1-based number of the row that belongs at that position. With no
// keys, or fewer than two rows, the buffer is left as it is.
void DataWindow::apply_sort(const std::vector<expr::SortKey>& keys) {
    auto& primary = changing().primary;
    if (keys.empty() || primary.size() < 2) return;
    std::vector<std::int64_t> numbers(primary.size());
    std::iota(numbers.begin(), numbers.end(), 1);
    Context ctx(*this, Buffer::Primary);
    auto order = expr::sort_rows(keys, ctx, numbers);
    // The rows put in that order where they are, cycle by cycle (a row placed has its number
    // made negative), so that the sort holds no second set of rows.
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Row numbers start at 1, so a negative entry can only mean a position already filled by
        // an earlier cycle.
        if (order[i] < 0) continue;
        if (order[i] == static_cast<std::int64_t>(i + 1)) {
            order[i] = -order[i];
            continue;
        }
        // Taking out the first row leaves a gap that the cycle keeps filling. With order {3, 1,
        // 2}, row 3 moves to position 1, row 2 to position 3, and the saved row 1 closes the cycle
        // at position 2.
        Row first = std::move(primary[i]);
        std::size_t at = i;
        for (;;) {
            // The source must be read before the next line negates the entry.
            const auto from = static_cast<std::size_t>(order[at] - 1);
            order[at] = -order[at];
            if (from == i) {
                primary[at] = std::move(first);
                break;
            }
            primary[at] = std::move(primary[from]);
            at = from;
        }
    }
}

int DataWindow::set_filter(std::string_view expression) {
    if (!def_) return -1;
    // An empty expression drops the filter, but hidden rows come back only when filter() runs
    // next.
    if (expression.empty()) {
        filter_text_.clear();
        filter_expr_.reset();
        return 1;
    }
    auto compiled = expr::compile_condition(expression, schema_);
    if (!compiled) return -1;
    filter_text_ = std::string(expression);
    filter_expr_ = std::move(*compiled);
    return 1;
}

// Tests both buffers again, so a row hidden earlier returns once it passes. All tests finish
// before the first row is moved, because the expression is evaluated on rows by their number in
// the buffer.
int DataWindow::filter() {
    if (!def_) return -1;
    Store& store = changing();
    auto& primary = store.primary;
    auto& hidden = store.filter;
    // Everything starts as passing, so with no filter set all hidden rows go back to the primary
    // buffer.
    std::vector<char> pass_primary(primary.size(), 1), pass_hidden(hidden.size(), 1);
    if (filter_expr_) {
        auto test = [&](Buffer b, std::vector<char>& pass) {
            Context ctx(*this, b);
            for (std::size_t i = 0; i < pass.size(); ++i) {
                pass[i] = filter_expr_->test(ctx, static_cast<std::int64_t>(i + 1));
                ctx.next_row();
            }
        };
        test(Buffer::Primary, pass_primary);
        test(Buffer::Filter, pass_hidden);
    }
    std::vector<Row> shown, kept;
    shown.reserve(primary.size() + hidden.size());
    for (std::size_t i = 0; i < primary.size(); ++i)
        (pass_primary[i] ? shown : kept).push_back(std::move(primary[i]));
    for (std::size_t i = 0; i < hidden.size(); ++i)
        (pass_hidden[i] ? shown : kept).push_back(std::move(hidden[i]));
    primary.swap(shown);
    hidden.swap(kept);
    // Returning rows were appended behind those that stayed, so the sort keys are applied again;
    // without keys they remain at the end.
    apply_sort(sort_keys_);
    pending_.reset();
    clamp_current();
    return 1;
}

// Returns the number of the first matching row, 0 for no match and -1 on failure. A start greater
// than end searches backwards. Limits are cut to the rows present: with 5 rows, 9 to 1 tests rows
// 5 down to 1, while 8 to 9 tests none.
long DataWindow::find(std::string_view expression, long start, long end) {
    if (!def_) return -1;
    // The compiled expression is kept with its text, so repeated searches for the same condition
    // compile it once.
    if (!find_expr_ || find_text_ != expression) {
        auto compiled = expr::compile_condition(expression, schema_);
        if (!compiled) return -1;
        find_expr_ = std::move(*compiled);
        find_text_ = std::string(expression);
    }
    long n = row_count();
    if (n == 0) return 0;
    Context ctx(*this, Buffer::Primary);
    auto hit = [&](long row) {
        bool yes = find_expr_->test(ctx, row);
        ctx.next_row();
        return yes;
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
