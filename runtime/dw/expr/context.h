#pragma once
// What an expression reads while it is evaluated: the row context, given by the object that
// evaluates it (a DataWindow, a DataStore, a test). Rows are 1-based; row 0 stands for "no
// row" (a header band over an empty object), where columns read as null. Indexes are those of
// the Schema the expression was bound to. Only column() must be given; the rest answer as an
// object with no edit, no selection and one page would.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/base/value.h"
#include "runtime/dw/expr/tree.h"

namespace rt::dw::expr {

class RowContext {
  public:
    virtual ~RowContext() = default;

    // The value of a column at a row. The reference must stay valid while the evaluation runs.
    virtual const Value& column(int index, std::int64_t row) const = 0;
    // The value of a computed field at a row (the object evaluates the field's own expression).
    virtual Value computed(int index, std::int64_t row) const;
    virtual const Value& argument(int index) const;  // retrieval argument

    // Lets go of what the evaluations so far decoded (the references column() gave); an
    // evaluation over many rows calls it between rows, so that it holds the values of one.
    virtual void next_row() const {}

    // The text being edited and not yet accepted, for gettext(); "" when there is none.
    virtual std::string edit_text() const { return {}; }

    virtual std::int64_t row_count() const { return 0; }
    virtual std::int64_t current_row() const { return 0; }  // the row with focus
    virtual bool is_selected(std::int64_t row) const;
    virtual std::int64_t page(std::int64_t row) const;  // the page the row is shown on
    virtual std::int64_t page_count() const { return 1; }
    // The answer to a Describe request; "!" for an unknown object or property.
    virtual std::string describe(std::string_view request) const;

    // First and last row an aggregate of `row` runs over (an empty range when first > last).
    // The default: every row for any range.
    virtual std::pair<std::int64_t, std::int64_t> rows(Range range, std::int64_t row) const;
};

}  // namespace rt::dw::expr
