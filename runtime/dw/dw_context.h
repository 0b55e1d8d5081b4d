#pragma once
// Inside the engine: what an expression reads of a DataWindow while it is evaluated for the rows
// of one buffer. Items are decoded into values that live until next_row(), so that callers
// evaluating many rows keep the memory of one.
#include <deque>
#include <optional>
#include <string>

#include "runtime/dw/datawindow.h"

namespace rt::dw {

class DataWindow::Context final : public expr::RowContext {
  public:
    // `edit`: the text gettext() answers (validation: the pending edit, nullopt when it is
    // empty); without it gettext() answers the current item's editor text.
    Context(const DataWindow& dw, Buffer buffer,
            const std::optional<std::optional<std::string>>& edit = std::nullopt,
            expr::Range::Scope default_range = expr::Range::All)
        : dw_(dw), buffer_(buffer), edit_(edit), default_range_(default_range) {}

    const Value& column(int index, std::int64_t row) const override;
    Value computed(int index, std::int64_t row) const override;
    const Value& argument(int index) const override;
    std::string edit_text() const override;
    std::int64_t row_count() const override { return dw_.row_count(buffer_); }
    std::int64_t current_row() const override { return dw_.get_row(); }
    bool is_selected(std::int64_t row) const override;
    std::int64_t page(std::int64_t row) const override;
    std::int64_t page_count() const override;
    std::string describe(std::string_view request) const override { return dw_.describe(request); }
    std::pair<std::int64_t, std::int64_t> rows(expr::Range range, std::int64_t row) const override;

    void next_row() const override { scratch_.clear(); }

  private:
    const DataWindow& dw_;
    Buffer buffer_;
    std::optional<std::optional<std::string>> edit_;
    expr::Range::Scope default_range_;
    mutable std::deque<Value> scratch_;
};

}  // namespace rt::dw
