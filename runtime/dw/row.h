#pragma once
// The rows of a DataWindow's buffers. A row keeps its cells compactly (16 bytes each, texts in
// one text block per row), its status, its selected mark, and the values its modified items had
// when it was retrieved, so that an update can find it by its original key. The text block only
// grows between status resets, so the original of a changed text stays readable for free.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/column_type.h"

namespace rt::dw {

// The nested reports of one row (datawindow.h, report_child).
struct RowReports;

enum class RowStatus { NotModified, DataModified, New, NewModified };
enum class Buffer { Primary, Filter, Delete };

// One item. The value's kind comes from the column's type: Long (v), Decimal (v the
// coefficient, scale), Date (v = yyyymmdd), Time (v = microseconds of the day), DateTime
// (v = yyyymmdd << 37 | microseconds), text (v the offset into the row's text block, len).
struct Cell {
    std::int64_t v = 0;
    std::uint32_t len = 0;
    std::uint8_t null = 1;
    std::uint8_t scale = 0;
    std::uint8_t modified = 0;
    std::uint8_t spare = 0;
};
static_assert(sizeof(Cell) == 16);

class Row {
  public:
    Row() = default;
    explicit Row(std::size_t columns) : cells_(columns) {}

    std::size_t size() const { return cells_.size(); }
    const Cell& cell(std::size_t c) const { return cells_[c]; }
    bool is_null(std::size_t c) const { return cells_[c].null != 0; }
    std::string_view text(std::size_t c) const { return text_of(cells_[c]); }
    std::string_view text_of(const Cell& cell) const {
        return std::string_view(text_.data() + cell.v, cell.len);
    }

    Value get(std::size_t c, const ColumnType& t) const { return decode(cells_[c], t); }
    // The value the item had at retrieve (or at the last status reset).
    Value original(std::size_t c, const ColumnType& t) const;
    bool item_modified(std::size_t c) const { return cells_[c].modified != 0; }

    // Stores a value already conformed to the column's type. `modify` marks the item and the
    // row modified and keeps the item's original.
    void set(std::size_t c, const Value& v, bool modify);

    // Raw stores for retrieve and copies (no status change).
    void set_null(std::size_t c);
    void set_text(std::size_t c, std::string_view s);
    void set_long(std::size_t c, std::int64_t n);
    void set_decimal(std::size_t c, const Decimal& d);
    void set_value(std::size_t c, const Value& v) { set(c, v, false); }

    // Copies the item of another row as a raw store.
    void copy_item(std::size_t c, const Row& from, std::size_t from_c);

    RowStatus status = RowStatus::NotModified;
    bool selected = false;
    // The row's nested reports, retrieved with the parent or made empty when first asked for;
    // they go with the row through sorts, filters and moves inside its DataWindow (a row copied
    // or moved to another DataWindow starts without them).
    mutable std::shared_ptr<RowReports> reports;

    void set_item_modified(std::size_t c, bool on);
    // After a successful update: NotModified, no modified items, originals dropped.
    void reset_status();
    // As a new row: every item unmodified, originals dropped; status New or NewModified.
    void make_new(bool modified);
    void resize(std::size_t columns) { cells_.resize(columns); }
    // Empties the row for a raw fill of `columns` items, keeping its storage: a retrieve
    // refills the rows of the last one without allocating them again.
    void reuse(std::size_t columns);
    // Room for `bytes` of text and kEditRoom more, so that a row filled at once grows its text
    // block only once, and a short item set afterwards (a mark, a code) does not copy the whole
    // block again: a row with long texts is otherwise copied whole by its first edit.
    static constexpr std::size_t kEditRoom = 64;
    void reserve_text(std::size_t bytes) { text_.reserve(bytes + kEditRoom); }

    static Value decode_cell(const Cell& cell, const ColumnType& t, std::string_view text);

  private:
    Value decode(const Cell& cell, const ColumnType& t) const {
        return decode_cell(cell, t, t.is_text() && !cell.null ? text_of(cell) : std::string_view());
    }
    void keep_original(std::size_t c);
    void store(Cell& cell, const Value& v);
    std::uint32_t append_text(std::string_view s);
    void compact();

    std::vector<Cell> cells_;
    std::string text_;
    std::vector<std::pair<std::uint32_t, Cell>> original_;  // by column, for modified items
    std::size_t live_ = 0;                                  // text bytes still referenced
};

}  // namespace rt::dw
