#pragma once
// A small row context for expression tests: named columns of given kinds, rows of values
// (null where not set), retrieval arguments, the pending edit text and page state.
#include <map>
#include <string>
#include <vector>

#include "runtime/dw/expr/expr.h"

namespace expr_test {

using namespace rt::dw::expr;
using rt::Value;

class Rows : public RowContext {
  public:
    Schema schema;
    std::vector<std::vector<Value>> cells;  // [row - 1][column]
    std::vector<Value> arguments;
    std::string edit;
    std::int64_t current = 1, page_number = 1, pages = 1;
    std::vector<bool> selected;

    int column(const std::string& name, Kind kind) { return schema.add_column(name, kind); }
    int argument(const std::string& name, Kind kind, Value v) {
        arguments.push_back(std::move(v));
        return schema.add_argument(name, kind);
    }

    // Appends a row; `values` by column name, the rest null.
    void add_row(const std::map<std::string, Value>& values) {
        std::vector<Value> row(static_cast<std::size_t>(schema.column_count()));
        for (const auto& [name, v] : values) {
            const Schema::Entry* e = schema.find(name);
            if (!e || e->source != Schema::Source::Column) throw std::logic_error("no " + name);
            row[static_cast<std::size_t>(e->index)] = v;
        }
        cells.push_back(std::move(row));
    }

    const Value& column(int index, std::int64_t row) const override {
        if (row < 1 || row > static_cast<std::int64_t>(cells.size())) return null_;
        return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(index)];
    }
    const Value& argument(int index) const override {
        return arguments[static_cast<std::size_t>(index)];
    }
    std::string edit_text() const override { return edit; }
    std::int64_t row_count() const override { return static_cast<std::int64_t>(cells.size()); }
    std::int64_t current_row() const override { return current; }
    bool is_selected(std::int64_t row) const override {
        return row >= 1 && row <= static_cast<std::int64_t>(selected.size()) &&
               selected[static_cast<std::size_t>(row - 1)];
    }
    std::int64_t page(std::int64_t) const override { return page_number; }
    std::int64_t page_count() const override { return pages; }
    std::string describe(std::string_view what) const override {
        return what == "datawindow.column.count" ? std::to_string(schema.column_count()) : "!";
    }

  private:
    Value null_;
};

inline rt::Decimal dec(const char* text) {
    return *rt::Decimal::parse(text);
}

inline rt::Date date(int y, int m, int d) {
    return *rt::Date::make(y, m, d);
}

}  // namespace expr_test
