#pragma once
// The rows of a DataWindow's buffers. A row keeps its items in one block of its own, no larger
// than they need: the end of each item up to the last one that is not null (2 bytes in a block
// of up to 16 KB, else 4, with a null and a modified mark), then the items' bytes (a text as it
// stands, a number, date or time in 8 bytes, a decimal in 9). A retrieve or copy fills the block
// item by item in column order. Items set afterwards in a row that is not new go to a small overlay
// beside the block, so that an edit never copies the row (a mark set on a row of long texts writes
// a byte, not the texts) and the block still holds what a modified item had when it was retrieved,
// which the update needs to find the row. After a successful update a grown overlay is folded into
// a new block. A new row has no originals to keep: an edit rewrites its block, in place when the
// item keeps its length, so that rows loaded or inserted and then edited hold no overlay.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/column_type.h"

namespace rt::dw {

// The nested reports of one row (datawindow.h, report_child).
struct RowReports;

enum class RowStatus : std::uint8_t { NotModified, DataModified, New, NewModified };
enum class Buffer { Primary, Filter, Delete };

// A row is made for every row a DataWindow holds, so its own size counts: 48 bytes.
class Row {
  public:
    Row();
    explicit Row(std::size_t columns);  // every item null; at most 65535 columns
    Row(const Row& other);
    Row& operator=(const Row& other);
    Row(Row&&) noexcept;
    Row& operator=(Row&&) noexcept;
    ~Row();

    std::size_t size() const { return columns_; }
    bool is_null(std::size_t c) const { return item(c).null; }
    // The bytes of a text item ("" for null).
    std::string_view text(std::size_t c) const { return item(c).bytes; }

    Value get(std::size_t c, const ColumnType& t) const { return decode(item(c), t); }
    // The value the item had at retrieve (or at the last status reset).
    Value original(std::size_t c, const ColumnType& t) const;
    bool item_modified(std::size_t c) const;

    // Stores a value already conformed to the column's type. `modify` marks the item and the
    // row modified and keeps the item's original.
    void set(std::size_t c, const Value& v, bool modify);

    // Raw stores for retrieve and copies (no status change). Stored in rising column order
    // into a row just made (or reused) they fill its block; any other store goes to the
    // overlay.
    void set_null(std::size_t c);
    void set_text(std::size_t c, std::string_view s);
    void set_long(std::size_t c, std::int64_t n);
    void set_decimal(std::size_t c, const Decimal& d);
    void set_value(std::size_t c, const Value& v) { set(c, v, false); }

    // Copies the item of another row as a raw store (the columns have the same type).
    void copy_item(std::size_t c, const Row& from, std::size_t from_c);

    // The bytes a value takes in the block, for reserve_text(); those an item takes.
    static std::size_t stored_size(const Value& v);
    std::size_t item_size(std::size_t c) const { return item(c).bytes.size(); }
    // Makes room in the block for `bytes` more of items' bytes (stored_size of each value to
    // come) and for the ends of the first `items` items (the last one not null and those
    // before it: the nulls after it take nothing), so that a fill allocates the block once and
    // exactly; a larger block of a reused row is given back. Without it a fill grows the block
    // as it goes.
    void reserve_text(std::size_t bytes, std::size_t items = SIZE_MAX);
    // Gives back the room a fill left unused.
    void shrink_to_fit();

    void set_item_modified(std::size_t c, bool on);
    // After a successful update: NotModified, no modified items, originals dropped.
    void reset_status();
    // As a new row: every item unmodified, originals dropped; status New or NewModified.
    void make_new(bool modified);
    // Empties the row for a raw fill of `columns` items, keeping its block: a retrieve refills
    // the rows of the last one without allocating them again.
    void reuse(std::size_t columns);

    // The bytes the row holds beyond its own size (block and overlay), for measurements.
    std::size_t heap_bytes() const;

  private:
    struct Item {
        std::string_view bytes;
        bool null = true;
    };
    struct Overlay;

    Item item(std::size_t c) const;
    Item block_item(std::size_t c) const;
    static Value decode(Item item, const ColumnType& t);
    // Stores bytes of an encoded value (raw: no status change).
    void store(std::size_t c, std::string_view bytes, bool null);
    void append(std::size_t c, std::string_view bytes, bool null);
    // Puts another value in place of the block's item c (c < filled_).
    void replace(std::size_t c, std::string_view bytes, bool null);
    // A block for `bytes` bytes of items and `slots` ends, the ends and items kept.
    void grow(std::size_t bytes, std::size_t slots);
    bool fits(std::size_t bytes) const;
    void mark_in_block(std::size_t c, bool on);
    void clear_block_marks();
    bool is_new() const;
    std::uint32_t end_of(std::size_t c) const;
    std::size_t start_of(std::size_t c) const;
    void keep_original(std::size_t c);
    Overlay& overlay();
    void fold();
    std::size_t header() const;

    // The block and its fill come first, so that the status shares their last word.
    std::unique_ptr<char[]> block_;  // item ends, then the items' bytes
    std::uint32_t used_ = 0;         // bytes of items in the block
    std::uint32_t capacity_ = 0;     // of the block, item ends included
    std::uint16_t columns_ = 0;
    std::uint16_t filled_ = 0;  // items in the block; the others read as null
    std::uint16_t slots_ = 0;   // ends the block has room for (filled_ to columns_)

  public:
    RowStatus status = RowStatus::NotModified;
    bool selected = false;
    // The row's nested reports, retrieved with the parent or made empty when first asked for;
    // they go with the row through sorts, filters and moves inside its DataWindow (a row copied
    // or moved to another DataWindow starts without them).
    mutable std::shared_ptr<RowReports> reports;

  private:
    std::unique_ptr<Overlay> overlay_;
};

}  // namespace rt::dw
