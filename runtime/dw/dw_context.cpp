// Expressions over a DataWindow: the row context, compiled expressions, computed fields and
// layout attributes.
#include "runtime/dw/dw_context.h"

#include <charconv>

namespace rt::dw {
namespace {

// Gives argument() an object that outlives the call to refer to when the index is out of range.
const Value kNull;

// Null, text and dates count as false; a number is true when it is not zero.
bool truthy(const Value& v) {
    if (v.is_null()) return false;
    if (v.type() == Type::Bool) return v.boolean();
    if (v.is_number()) return !v.as_decimal().is_zero();
    return false;
}

}  // namespace

// The value is built on request but returned by reference, so scratch_ holds it, at most for the
// life of this context. A row that does not exist reads as a null of the column's type. The index
// itself is not checked.
const Value& DataWindow::Context::column(int index, std::int64_t row) const {
    const Row* r = dw_.row_at(buffer_, static_cast<long>(row));
    const ColumnType& t = dw_.def_->columns[static_cast<std::size_t>(index)].type;
    return scratch_.emplace_back(r ? r->get(static_cast<std::size_t>(index), t)
                                   : Value::null(t.value_type()));
}

// Going back through compute_value gives a field used inside another the default range of its own
// band, not that of the asking expression.
Value DataWindow::Context::computed(int index, std::int64_t row) const {
    return dw_.compute_value(buffer_, static_cast<long>(row), index);
}

const Value& DataWindow::Context::argument(int index) const {
    const auto& args = dw_.arguments_;
    return index >= 0 && static_cast<std::size_t>(index) < args.size()
               ? args[static_cast<std::size_t>(index)]
               : kNull;
}

// An edit text handed to the context wins over the DataWindow's own text, and a null one reads as
// empty.
std::string DataWindow::Context::edit_text() const {
    if (edit_) return edit_->value_or("");
    return dw_.get_text();
}

bool DataWindow::Context::is_selected(std::int64_t row) const {
    const Row* r = dw_.row_at(buffer_, static_cast<long>(row));
    return r && r->selected;
}

// While a page frame is set, its number answers for whatever row is asked. Otherwise pages are
// counted at a fixed size: with 10 rows per page, row 11 is on page (11 - 1) / 10 + 1 = 2.
// rows_per_page_ must not be zero.
std::int64_t DataWindow::Context::page(std::int64_t row) const {
    if (dw_.page_frame_) return dw_.page_frame_->number;
    return row < 1 ? 1 : (row - 1) / dw_.rows_per_page_ + 1;
}

// An empty buffer still counts as one page.
std::int64_t DataWindow::Context::page_count() const {
    if (dw_.page_frame_) return dw_.page_frame_->count;
    long n = dw_.row_count(buffer_);
    return n == 0 ? 1 : (n - 1) / dw_.rows_per_page_ + 1;
}

std::pair<std::int64_t, std::int64_t> DataWindow::Context::rows(expr::Range range,
                                                                std::int64_t row) const {
    long n = dw_.row_count(buffer_);
    // Only a range that names no scope takes the context's default; an explicit one is kept.
    expr::Range::Scope scope = range.scope == expr::Range::Default ? default_range_ : range.scope;
    if (scope == expr::Range::Page && dw_.page_frame_)
        return {dw_.page_frame_->first_row, dw_.page_frame_->last_row};
    if (scope == expr::Range::Page) {
        // With 10 rows per page and 15 rows, row 14 is on page 2, so the range is 11 to min(15,
        // 20) = 15.
        long first = (static_cast<long>(page(row)) - 1) * dw_.rows_per_page_ + 1;
        return {first, std::min(n, first + dw_.rows_per_page_ - 1)};
    }
    if (scope == expr::Range::Group) {
        auto [first, last] =
            dw_.group_rows(buffer_, range.group > 0 ? range.group : 1, static_cast<long>(row));
        return {first, last};
    }
    // For an empty buffer this is {1, 0}, a range whose end lies before its start.
    return {1, n};
}

// --- The engine's side ------------------------------------------------------------------

const expr::Expr* DataWindow::compiled(const std::string& text, bool condition,
                                       std::string* error) const {
    // The flag is part of the key because the same text compiles differently as a condition. The
    // schema is not, so cached entries hold only for the schema_ they were compiled against.
    auto key = std::make_pair(condition, text);
    auto hit = compiled_.find(key);
    if (hit != compiled_.end()) return &hit->second;
    // Failures are cached with their message as well, so a bad text painted for many rows is
    // compiled once.
    auto bad = refused_.find(key);
    if (bad == refused_.end()) {
        auto result =
            condition ? expr::compile_condition(text, schema_) : expr::compile(text, schema_);
        if (result) return &compiled_.emplace(key, std::move(*result)).first->second;
        bad = refused_.emplace(key, result.error().message()).first;
    }
    // Written only on failure; after a success the caller's string is untouched.
    if (error) *error = bad->second;
    return nullptr;
}

Value DataWindow::compute_value(Buffer buffer, long row, int compute) const {
    if (!def_ || compute < 0 || compute >= static_cast<int>(def_->computes.size())) return Value();
    const ComputeDef& cd = def_->computes[static_cast<std::size_t>(compute)];
    const expr::Expr* e = compiled(cd.expression);
    if (!e) return Value();
    // An aggregate without a range runs over its band's rows: a group band's group, a page
    // band's page, all rows elsewhere.
    expr::Range::Scope scope = expr::Range::All;
    // The band comes from the layout object that shares the computed field's name; a field with no
    // such object keeps the range of all rows.
    int oi = def_->object_index(cd.name);
    if (oi >= 0) {
        const std::string& band = def_->objects[static_cast<std::size_t>(oi)].band;
        // These are prefix tests: "header.1" is a group band, the bare "header" a page band.
        if (band.rfind("header.", 0) == 0 || band.rfind("trailer.", 0) == 0)
            scope = expr::Range::Group;
        else if (band == "header" || band == "footer")
            scope = expr::Range::Page;
    }
    return e->eval(Context(*this, buffer, std::nullopt, scope), row);
}

// Walks outwards from the row while the neighbours agree on the grouping columns of levels 1 to
// `level`. Groups are runs of adjacent rows, so the order of the rows matters: with A, A, B, A,
// row 2 gives {1, 2} and row 4 gives {4, 4}. A row or level beyond what exists gives the whole
// buffer.
std::pair<long, long> DataWindow::group_rows(Buffer buffer, int level, long row) const {
    const auto& rs = rows(buffer);
    long n = static_cast<long>(rs.size());
    if (row < 1 || row > n || level > static_cast<int>(def_->groups.size())) return {1, n};
    std::vector<int> by;
    for (int g = 0; g < level; ++g)
        for (const auto& name : def_->groups[static_cast<std::size_t>(g)].by)
            by.push_back(def_->column_index(name));
    // Row numbers start at 1, hence the - 1 when indexing.
    auto same = [&](long a, long b) {
        for (int c : by) {
            const ColumnType& t = def_->columns[static_cast<std::size_t>(c)].type;
            if (!(rs[static_cast<std::size_t>(a - 1)].get(static_cast<std::size_t>(c), t) ==
                  rs[static_cast<std::size_t>(b - 1)].get(static_cast<std::size_t>(c), t)))
                return false;
        }
        return true;
    };
    long first = row, last = row;
    while (first > 1 && same(first - 1, row))
        --first;
    while (last < n && same(last + 1, row))
        ++last;
    return {first, last};
}

Value DataWindow::attribute(const Attr& attr, long row) const {
    if (!attr.is_expression()) {
        const std::string& c = attr.constant;
        long n = 0;
        auto [p, ec] = std::from_chars(c.data(), c.data() + c.size(), n);
        // Only a constant that is an integer from end to end becomes a number: "12" does, while
        // "1.5", "12px" and the empty string stay text. truthy() relies on this, since it takes
        // text as false.
        if (!c.empty() && ec == std::errc() && p == c.data() + c.size()) return Value(n);
        return Value(c);
    }
    const expr::Expr* e = compiled(attr.expression);
    if (!e) return Value();
    return e->eval(Context(*this, Buffer::Primary), row);
}

bool DataWindow::object_visible(int object, long row) const {
    if (!def_ || object < 0 || object >= static_cast<int>(def_->objects.size())) return false;
    const Attr& a = def_->objects[static_cast<std::size_t>(object)].visible;
    Value v = attribute(a, row);
    // An expression that yields null leaves the object shown; a constant shows it only if it is a
    // nonzero integer.
    return a.is_expression() && v.is_null() ? true : truthy(v);
}

bool DataWindow::column_protected(int column, long row) const {
    // Without a definition or for an unknown column the answer is protected, whereas a null result
    // from the attribute means editable.
    if (!def_ || column < 0 || column >= column_count()) return true;
    return truthy(attribute(def_->columns[static_cast<std::size_t>(column)].protect, row));
}

}  // namespace rt::dw
