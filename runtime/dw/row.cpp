/*
 * Packs the items of a row into one heap block, item ends first and their bytes after, and keeps
 * later edits of a row that is not new in an overlay sorted by column. Values pass through
 * encode() into store(), which appends to the block, rewrites it or goes to the overlay; reads go
 * through item(), where the overlay's current value hides the block's, and then decode(). The
 * width of an end follows from capacity_ and the place of the first item from capacity_ and
 * slots_, so block_, capacity_ and slots_ have to change together. status must be right before a
 * store, since it decides whether an original is kept. reset_status() drops the originals and may
 * fold the overlay into a fresh block.
 */
#include "runtime/dw/row.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace rt::dw {
namespace {

// The bits a time of day takes below the date in a packed DateTime: a day has 86,400,000,000
// microseconds, more than 2^36 and less than 2^37.
constexpr int kMicroBits = 37;
// An item's end: where its bytes end, counted from the first item's, with two marks: a null
// item (it takes no bytes), and an item modified while the row is new (rows that are not new
// keep their edits in the overlay). A block of up to kNarrow bytes keeps its ends in two bytes
// (marks in the top two bits), a larger one in four.
constexpr std::uint32_t kNull = 0x80000000u;
constexpr std::uint32_t kModified = 0x40000000u;
constexpr std::uint32_t kEndMask = 0x3FFFFFFFu;
// The largest number 14 bits hold. No end exceeds its block's capacity, so in a block of this size
// an end and its two marks fit in 16 bits.
constexpr std::size_t kNarrow = 0x3FFF;
// The most bytes of items a row holds, and the most the overlay's slots reach.
constexpr std::size_t kRowLimit = kEndMask;
// Slot keeps offsets and lengths in 32 bits; put() checks this limit before it narrows to them.
constexpr std::size_t kOverlayLimit = 0x7FFFFFFFu;
constexpr const char* kTooLarge = "行的数据超过 1 GB";
// After an update, an overlay with more edits or bytes than these is folded into the block.
constexpr std::size_t kFoldEdits = 8;
constexpr std::size_t kFoldBytes = 1024;

// The decimal digits of the date in a row: 31 January 2024 becomes 20240131, so packed dates
// compare in calendar order.
std::int64_t pack_date(const Date& d) {
    return d.year * 10000LL + d.month * 100LL + d.day;
}

Date unpack_date(std::int64_t v) {
    return Date{static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100),
                static_cast<int>(v % 100)};
}

// Microseconds since midnight: 01:02:03.000004 is 3723 seconds and becomes 3723000004.
std::int64_t pack_time(const Time& t) {
    return ((t.hour * 60LL + t.minute) * 60LL + t.second) * 1000000LL + t.microsecond;
}

Time unpack_time(std::int64_t v) {
    Time t;
    t.microsecond = static_cast<int>(v % 1000000);
    v /= 1000000;
    t.second = static_cast<int>(v % 60);
    v /= 60;
    t.minute = static_cast<int>(v % 60);
    t.hour = static_cast<int>(v / 60);
    return t;
}

// Copied with memcpy because an item may start at any offset of the block, aligned or not. Of a
// decimal's 9 bytes it takes the first 8, the coefficient; no bytes give 0.
std::int64_t number_of(std::string_view bytes) {
    std::int64_t n = 0;
    std::memcpy(&n, bytes.data(), std::min(bytes.size(), sizeof n));
    return n;
}

// A value's bytes as the block keeps them; the text of a text value is not copied. `buf`
// holds the bytes of a number, date or time.
std::string_view encode(const Value& v, char (&buf)[9]) {
    // The view returned points into the caller's `buf`, so it holds only as long as that does.
    auto number = [&](std::int64_t n) {
        std::memcpy(buf, &n, sizeof n);
        return std::string_view(buf, sizeof n);
    };
    switch (v.type()) {
        case Type::Text:
            return v.text();
        case Type::Long:
            return number(v.as_long());
        case Type::Decimal: {
            // A coefficient of 1250 with scale 2 takes 9 bytes: 1250 in the first eight, then 2 in
            // the last.
            Decimal d = v.as_decimal();
            number(d.coefficient());
            buf[8] = static_cast<char>(d.scale());
            return std::string_view(buf, 9);
        }
        case Type::Date:
            return number(pack_date(v.date()));
        case Type::Time:
            return number(pack_time(v.time()));
        case Type::DateTime: {
            DateTime dt = v.datetime();
            // The date goes above the low 37 bits and the time into them; decode() takes them
            // apart with the same shift and a mask.
            return number((pack_date(dt.date) << kMicroBits) | pack_time(dt.time));
        }
        case Type::Bool:
            return number(v.boolean() ? 1 : 0);
        // Null gives no bytes, just as an empty text does, so callers pass the null flag beside
        // the bytes.
        case Type::Null:
            break;
    }
    return {};
}

// The bytes an item end takes in a block of `capacity` bytes.
std::size_t end_width(std::size_t capacity) {
    return capacity <= kNarrow ? 2 : 4;
}

// The size of a block that holds `columns` items of `bytes` bytes in all, no larger.
std::size_t block_size(std::size_t columns, std::size_t bytes) {
    // The size alone must tell the width of the ends, as end_width() reads it back. 10 columns
    // with 100 bytes take 120. With 16370 bytes the narrow form would need 16390, above 16383, so
    // the wide form takes 16410, which end_width() again reads as wide.
    const std::size_t narrow = 2 * columns + bytes;
    return narrow <= kNarrow ? narrow : 4 * columns + bytes;
}

// An item end in the four-byte form, whatever the block keeps.
std::uint32_t load_end(const char* block, std::size_t capacity, std::size_t c) {
    if (end_width(capacity) == 4) {
        std::uint32_t e = 0;
        std::memcpy(&e, block + 4 * c, sizeof e);
        return e;
    }
    std::uint16_t e = 0;
    std::memcpy(&e, block + 2 * c, sizeof e);
    // Moves the two marks from bits 15 and 14 to bits 31 and 30, so that callers test kNull and
    // kModified alike for both widths; store_end() does the reverse.
    return (e & 0x3FFFu) | (static_cast<std::uint32_t>(e & 0xC000u) << 16);
}

void store_end(char* block, std::size_t capacity, std::size_t c, std::uint32_t e) {
    if (end_width(capacity) == 4) {
        std::memcpy(block + 4 * c, &e, sizeof e);
        return;
    }
    const auto narrow = static_cast<std::uint16_t>((e & 0x3FFFu) | ((e >> 16) & 0xC000u));
    std::memcpy(block + 2 * c, &narrow, sizeof narrow);
}

// Copies the first `count` item ends of one block into another, each in its block's form.
void copy_ends(char* to, std::size_t to_capacity, const char* from, std::size_t from_capacity,
               std::size_t count) {
    // With equal widths the ends are copied as they stand, marks included. A count of 0 is passed
    // over, as a row without a block has no address to copy from.
    if (end_width(to_capacity) == end_width(from_capacity)) {
        if (count > 0) std::memcpy(to, from, end_width(to_capacity) * count);
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        store_end(to, to_capacity, k, load_end(from, from_capacity, k));
}

}  // namespace

// Items set after the fill, by column. An edit's current value replaces the block's item; its
// original, kept when the item is first modified, is the block's item or a value of its own
// (when the item had been set before).
struct Row::Overlay {
    // Offsets and not pointers, because `bytes` may move its storage when it grows or is
    // compacted.
    struct Slot {
        std::uint32_t at = 0, len = 0;
        bool null = true;
    };
    // Where the original is: None when the item has none kept, Block when the block's item still
    // is the original, Own when it is in the slot `original`.
    enum class Kept : std::uint8_t { None, Block, Own };
    // An edit without a current value is possible: an item marked modified but not set still reads
    // from the block.
    struct Edit {
        std::uint32_t column = 0;
        bool has_current = false;
        bool modified = false;
        Kept kept = Kept::None;
        Slot current, original;
    };

    // Sorted by column with one edit for each, which the binary searches of find() and at() rely
    // on.
    std::vector<Edit> edits;
    std::string bytes;     // the edits' values, appended
    std::size_t live = 0;  // bytes still referenced

    const Edit* find(std::size_t c) const {
        auto it = std::lower_bound(edits.begin(), edits.end(), c,
                                   [](const Edit& e, std::size_t col) { return e.column < col; });
        return it != edits.end() && it->column == c ? &*it : nullptr;
    }
    Edit* find(std::size_t c) { return const_cast<Edit*>(std::as_const(*this).find(c)); }
    // Finds the column's edit or inserts an empty one at its sorted place. An insertion moves
    // other edits, so references to them taken earlier no longer hold.
    Edit& at(std::size_t c) {
        auto it = std::lower_bound(edits.begin(), edits.end(), c,
                                   [](const Edit& e, std::size_t col) { return e.column < col; });
        if (it == edits.end() || it->column != c) {
            it = edits.insert(it, Edit{});
            it->column = static_cast<std::uint32_t>(c);
        }
        return *it;
    }
    // The view points into `bytes` and holds until the next put() or compact().
    Item item(const Slot& s) const {
        if (s.null) return {};
        return {std::string_view(bytes.data() + s.at, s.len), false};
    }
    Slot put(std::string_view b, bool null) {
        if (null) return {};
        // Compacts first when over half of the result would be dead bytes: with 600 bytes of which
        // 200 are live, adding 50 gives 650, more than 2 * 250. `b` must not point into `bytes`,
        // whose storage is exchanged here; copy_item() makes a copy for that reason.
        if (bytes.size() > 512 && bytes.size() + b.size() > 2 * (live + b.size())) compact();
        if (bytes.size() + b.size() > kOverlayLimit) throw std::length_error(kTooLarge);
        Slot s{static_cast<std::uint32_t>(bytes.size()), static_cast<std::uint32_t>(b.size()),
               false};
        bytes.append(b);
        live += b.size();
        return s;
    }
    void drop(const Slot& s) {
        // Bounded by `live`, so that the unsigned count cannot wrap below zero.
        if (!s.null) live -= std::min<std::size_t>(live, s.len);
    }
    // Makes `b` the edit's current value: in the place of the one before when it fits there
    // and no original shares it (a mark set again and again takes no more room).
    void replace(Edit& e, std::string_view b, bool null) {
        // After keep_original() the current value and the original may be the same bytes; writing
        // over them would change the original too.
        bool shared = e.kept == Kept::Own && !e.original.null && e.original.at == e.current.at;
        if (e.has_current && !e.current.null && !null && !shared && b.size() <= e.current.len) {
            if (!b.empty()) std::memcpy(bytes.data() + e.current.at, b.data(), b.size());
            // A shorter value leaves dead bytes behind it: 2 bytes over 3 lower `live` by one. The
            // slot's length shrinks as well, so a later value of 3 bytes is appended anew.
            live -= e.current.len - b.size();
            e.current.len = static_cast<std::uint32_t>(b.size());
            return;
        }
        // Stored before the old value is dropped: if put() throws, the edit still has its old
        // value, and a compaction inside put() still finds that value counted and moves it.
        Slot s = put(b, null);
        if (e.has_current) drop(e.current);
        e.current = s;
        e.has_current = true;
    }
    void compact() {
        std::string fresh;
        fresh.reserve(live);
        // Takes the view at the old offset before setting the new one. A current value and an
        // original that shared bytes are written out twice and share no longer, which agrees with
        // `live` counting both.
        auto move = [&](Slot& s) {
            if (s.null) return;
            std::string_view b(bytes.data() + s.at, s.len);
            s.at = static_cast<std::uint32_t>(fresh.size());
            fresh.append(b);
        };
        for (Edit& e : edits) {
            if (e.has_current) move(e.current);
            if (e.kept == Kept::Own) move(e.original);
        }
        bytes.swap(fresh);
        live = bytes.size();
    }
};

static_assert(sizeof(Row) <= 48, "a row's own size is paid for every row");

namespace {

std::uint16_t column_count(std::size_t columns) {
    if (columns > 0xFFFF) throw std::length_error("一行的列超过 65535 列");
    return static_cast<std::uint16_t>(columns);
}

}  // namespace

// Asked for at every item: inline, so that the library's own calls need no call.
inline std::size_t Row::header() const {
    return end_width(capacity_) * slots_;
}

// New rows keep no originals, so this decides whether an edit may rewrite the block.
inline bool Row::is_new() const {
    return status == RowStatus::New || status == RowStatus::NewModified;
}

// `c` must be below filled_: the ends after that are not initialized.
inline std::uint32_t Row::end_of(std::size_t c) const {
    return load_end(block_.get(), capacity_, c);
}

// An item starts where the one before it ends, so a null has to store an end too. The items "ab",
// null and "xyz" have the ends 2, 2 with the null mark, and 5.
inline std::size_t Row::start_of(std::size_t c) const {
    return c == 0 ? 0 : end_of(c - 1) & kEndMask;
}

// `bytes` is the total of all items' bytes, not what is to be added.
inline bool Row::fits(std::size_t bytes) const {
    return header() + bytes <= capacity_;
}

Row::Row() = default;
Row::Row(std::size_t columns) : columns_(column_count(columns)) {}

Row::Row(const Row& other)
    : used_(other.used_),
      columns_(other.columns_),
      filled_(other.filled_),
      status(other.status),
      selected(other.selected),
      reports(other.reports) {
    if (filled_ > 0) {
        // The copy has room for just the filled items. slots_ and capacity_ are set before the
        // copying because header() works from them.
        slots_ = filled_;
        capacity_ = static_cast<std::uint32_t>(block_size(slots_, used_));
        block_.reset(new char[capacity_]);
        copy_ends(block_.get(), capacity_, other.block_.get(), other.capacity_, filled_);
        std::memcpy(block_.get() + header(), other.block_.get() + other.header(), used_);
    } else {
        used_ = 0;
    }
    // The overlay is copied along with the block, since an edit whose original is Kept::Block
    // reads it from there.
    if (other.overlay_) overlay_ = std::make_unique<Overlay>(*other.overlay_);
}

Row& Row::operator=(const Row& other) {
    // Builds the whole copy first, so a failed allocation leaves this row as it was; the move that
    // follows cannot throw.
    if (this != &other) *this = Row(other);
    return *this;
}

// A row moved from is left blank, its sizes with its block.
Row::Row(Row&& other) noexcept
    : block_(std::move(other.block_)),
      used_(std::exchange(other.used_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      columns_(other.columns_),
      filled_(std::exchange(other.filled_, 0)),
      slots_(std::exchange(other.slots_, 0)),
      status(other.status),
      selected(other.selected),
      reports(std::move(other.reports)),
      overlay_(std::move(other.overlay_)) {}

Row& Row::operator=(Row&& other) noexcept {
    if (this == &other) return *this;
    block_ = std::move(other.block_);
    used_ = std::exchange(other.used_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    columns_ = other.columns_;
    filled_ = std::exchange(other.filled_, 0);
    slots_ = std::exchange(other.slots_, 0);
    status = other.status;
    selected = other.selected;
    reports = std::move(other.reports);
    overlay_ = std::move(other.overlay_);
    return *this;
}
// Defined here, where Overlay is a complete type, as the unique_ptr needs that to delete it.
Row::~Row() = default;

Row::Item Row::block_item(std::size_t c) const {
    if (c >= filled_) return {};
    std::uint32_t end = end_of(c);
    if (end & kNull) return {};
    std::size_t start = start_of(c);
    // The view points into the block and holds until the block is replaced.
    return {std::string_view(block_.get() + header() + start, (end & kEndMask) - start), false};
}

// An edit that has no current value does not hide the block's item.
Row::Item Row::item(std::size_t c) const {
    if (overlay_)
        if (const Overlay::Edit* e = overlay_->find(c); e && e->has_current)
            return overlay_->item(e->current);
    return block_item(c);
}

Value Row::decode(Item it, const ColumnType& t) {
    if (it.null) return Value::null(t.value_type());
    switch (t.kind) {
        case ColumnType::Kind::Char:
        case ColumnType::Kind::LongText:
            return Value(it.bytes);
        case ColumnType::Kind::Long:
            return Value(number_of(it.bytes));
        case ColumnType::Kind::Decimal:
        case ColumnType::Kind::Number: {
            // Eight bytes without a scale, as a stored Long leaves them, read as a whole number
            // with scale 0. The cast keeps a scale byte from turning negative.
            int scale = it.bytes.size() > 8 ? static_cast<unsigned char>(it.bytes[8]) : 0;
            return Value(Decimal::from_parts(number_of(it.bytes), scale));
        }
        case ColumnType::Kind::Date:
            return Value(unpack_date(number_of(it.bytes)));
        case ColumnType::Kind::Time:
            return Value(unpack_time(number_of(it.bytes)));
        case ColumnType::Kind::DateTime: {
            std::int64_t v = number_of(it.bytes);
            return Value(DateTime{unpack_date(v >> kMicroBits),
                                  unpack_time(v & ((std::int64_t{1} << kMicroBits) - 1))});
        }
    }
    return Value();
}

// Looks at `kept`, not at `modified`: an item whose mark was taken off again still returns its
// original until reset_status(). Without a kept original the current value is the original.
Value Row::original(std::size_t c, const ColumnType& t) const {
    if (overlay_)
        if (const Overlay::Edit* e = overlay_->find(c)) {
            if (e->kept == Overlay::Kept::Block) return decode(block_item(c), t);
            if (e->kept == Overlay::Kept::Own) return decode(overlay_->item(e->original), t);
        }
    return get(c, t);
}

bool Row::item_modified(std::size_t c) const {
    if (overlay_)
        if (const Overlay::Edit* e = overlay_->find(c); e && e->modified) return true;
    // The mark in the block serves new rows without an overlay; other rows are marked in their
    // edit.
    return c < filled_ && (end_of(c) & kModified);
}

// Must agree with the lengths encode() gives, or a reservation made from it no longer matches the
// fill.
std::size_t Row::stored_size(const Value& v) {
    if (v.is_null()) return 0;
    if (v.type() == Type::Text) return v.text().size();
    return v.type() == Type::Decimal ? 9 : 8;
}

// Takes totals, not additions: `bytes` must be at least used_ and `slots` at least filled_. Ends
// past filled_ stay unset in the new block.
void Row::grow(std::size_t bytes, std::size_t slots) {
    if (bytes > kRowLimit) throw std::length_error(kTooLarge);
    const std::size_t size = block_size(slots, bytes);
    std::unique_ptr<char[]> fresh(new char[size]);
    if (block_) {
        copy_ends(fresh.get(), size, block_.get(), capacity_, filled_);
        // header() still describes the old block here, so capacity_ and slots_ may change only
        // after this copy.
        std::memcpy(fresh.get() + end_width(size) * slots, block_.get() + header(), used_);
    }
    block_ = std::move(fresh);
    capacity_ = static_cast<std::uint32_t>(size);
    slots_ = static_cast<std::uint16_t>(slots);
}

void Row::reserve_text(std::size_t bytes, std::size_t items) {
    if (overlay_) return;
    // No more ends than columns, and never fewer than the items already filled.
    std::size_t slots = std::max<std::size_t>(std::min<std::size_t>(items, columns_), filled_);
    if (filled_ > 0) slots = std::max<std::size_t>(slots, slots_);  // the ends stay in place
    const std::size_t need = block_size(slots, used_ + bytes);
    // A filled block keeps its layout; a blank one is laid out anew.
    const bool laid_out = filled_ == 0 || slots == slots_;
    // Reckoned with the width the present block has and the new number of slots, as the block
    // would be used if it stays.
    const bool holds = block_ && end_width(capacity_) * slots + used_ + bytes <= capacity_;
    // Keeps a block with a little too much room rather than allocating: for a need of 800 bytes,
    // up to 964 (800 + 100 + 64).
    if (laid_out && holds && capacity_ <= need + need / 8 + 64) {
        slots_ = static_cast<std::uint16_t>(slots);
        return;
    }
    grow(used_ + bytes, slots);
}

void Row::shrink_to_fit() {
    if (overlay_ || !block_) return;
    if (filled_ == 0) {
        block_.reset();
        capacity_ = used_ = 0;
        slots_ = 0;
    } else if (capacity_ > block_size(filled_, used_)) {
        // Lays the block out again with ends for the filled items alone; a later append makes new
        // room.
        grow(used_, filled_);
    }
}

// `c` must be at or past filled_ and below columns_. `bytes` must not point into this row's block,
// which grow() may replace before they are copied.
void Row::append(std::size_t c, std::string_view bytes, bool null) {
    const std::size_t need = used_ + bytes.size();
    if (c >= slots_ || !fits(need)) {
        // A block made here takes an end for every column, as a fill in column order goes on.
        const std::size_t room = block_ ? capacity_ - header() : 0;
        // Grows the items' room by half at least, so that a long fill does not allocate at every
        // item: a room of 80 becomes 120 when 90 are needed.
        grow(std::max(need, room + room / 2), c >= slots_ ? columns_ : slots_);
    }
    char* block = block_.get();
    // Columns passed over become nulls of no length, ending where the next item starts.
    for (std::size_t k = filled_; k < c; ++k)
        store_end(block, capacity_, k, used_ | kNull);
    if (!bytes.empty()) std::memcpy(block + header() + used_, bytes.data(), bytes.size());
    used_ += static_cast<std::uint32_t>(bytes.size());
    store_end(block, capacity_, c, used_ | (null ? kNull : 0));
    filled_ = static_cast<std::uint16_t>(c + 1);
}

void Row::replace(std::size_t c, std::string_view bytes, bool null) {
    const std::uint32_t end = end_of(c);
    const std::size_t start = start_of(c);
    const std::size_t old = (end & kEndMask) - start;
    // The null mark follows the new value, while the modified mark of the item stays.
    const std::uint32_t marks = (null ? kNull : 0) | (end & kModified);
    char* block = block_.get();
    // Covers a change between null and empty text as well: both take no bytes, so only the marks
    // are rewritten.
    if (bytes.size() == old) {
        if (!bytes.empty()) std::memcpy(block + header() + start, bytes.data(), bytes.size());
        store_end(block, capacity_, c, (end & kEndMask) | marks);
        return;
    }
    // Another length: a new block of exactly the items, the later ones moved along.
    const std::size_t used = used_ - old + bytes.size();
    if (used > kRowLimit) throw std::length_error(kTooLarge);
    const std::size_t size = block_size(slots_, used);
    std::unique_ptr<char[]> fresh(new char[size]);
    char* to = fresh.get() + end_width(size) * slots_;
    const char* from = block + header();
    copy_ends(fresh.get(), size, block, capacity_, c);
    store_end(fresh.get(), size, c, static_cast<std::uint32_t>(start + bytes.size()) | marks);
    // Ends after the item move by the difference in length, marks kept: when item 1 goes from 3
    // bytes to 5, the ends 2, 5, 9 become 2, 7, 11. The new size may also change their width,
    // which store_end() sees to.
    for (std::size_t k = c + 1; k < filled_; ++k) {
        const std::uint32_t e = end_of(k);
        const std::size_t at = (e & kEndMask) - old + bytes.size();
        store_end(fresh.get(), size, k, static_cast<std::uint32_t>(at) | (e & ~kEndMask));
    }
    if (start > 0) std::memcpy(to, from, start);
    if (!bytes.empty()) std::memcpy(to + start, bytes.data(), bytes.size());
    if (used_ > start + old)
        std::memcpy(to + start + bytes.size(), from + start + old, used_ - start - old);
    // Replaced last, as `from` and end_of() read the old block up to here.
    block_ = std::move(fresh);
    capacity_ = static_cast<std::uint32_t>(size);
    used_ = static_cast<std::uint32_t>(used);
}

void Row::mark_in_block(std::size_t c, bool on) {
    if (c >= filled_) {
        if (!on) return;
        // An item past the fill has no end to carry a mark, so it is first stored as a null;
        // taking a mark off needs nothing there.
        append(c, {}, true);
    }
    const std::uint32_t e = end_of(c);
    store_end(block_.get(), capacity_, c, on ? e | kModified : e & ~kModified);
}

void Row::clear_block_marks() {
    for (std::size_t k = 0; k < filled_; ++k)
        if (const std::uint32_t e = end_of(k); e & kModified)
            store_end(block_.get(), capacity_, k, e & ~kModified);
}

Row::Overlay& Row::overlay() {
    if (!overlay_) overlay_ = std::make_unique<Overlay>();
    return *overlay_;
}

void Row::store(std::size_t c, std::string_view bytes, bool null) {
    // Past the fill there is no value to save, so the block takes the item whatever the status.
    // Once an overlay exists, every store goes there and the block's items stay as they are.
    if (!overlay_ && c >= filled_) {
        append(c, null ? std::string_view() : bytes, null);
        return;
    }
    // A new row keeps no originals: its block takes the item itself.
    if (!overlay_ && is_new()) {
        replace(c, null ? std::string_view() : bytes, null);
        return;
    }
    Overlay& o = overlay();
    o.replace(o.at(c), bytes, null);
}

void Row::keep_original(std::size_t c) {
    if (status == RowStatus::New || status == RowStatus::NewModified) return;
    Overlay& o = overlay();
    Overlay::Edit& e = o.at(c);
    // Only the first modification keeps an original; later ones would save a value already edited.
    if (e.modified || e.kept != Overlay::Kept::None) return;
    if (e.has_current) {
        // Shares the slot instead of copying the bytes; replace() sees the sharing and puts the
        // next value elsewhere.
        e.original = e.current;
        if (!e.original.null) o.live += e.original.len;  // referenced twice
        e.kept = Overlay::Kept::Own;
    } else {
        e.kept = Overlay::Kept::Block;
    }
}

void Row::set(std::size_t c, const Value& v, bool modify) {
    char buf[9];
    std::string_view bytes = encode(v, buf);
    if (!modify) {
        store(c, bytes, v.is_null());
        return;
    }
    if (!overlay_ && is_new()) {
        store(c, bytes, v.is_null());
        // Marked after the store, which guarantees the item an end in the block.
        mark_in_block(c, true);
        status = RowStatus::NewModified;
        return;
    }
    // Must come before the replacement, or the value about to be overwritten would be lost as the
    // original.
    keep_original(c);
    Overlay& o = overlay();
    Overlay::Edit& e = o.at(c);
    o.replace(e, bytes, v.is_null());
    e.modified = true;
    if (status == RowStatus::NotModified) status = RowStatus::DataModified;
    // Reached by a new row that still has an overlay, as make_new() may leave one.
    if (status == RowStatus::New) status = RowStatus::NewModified;
}

void Row::set_null(std::size_t c) {
    store(c, {}, true);
}

// An empty text is stored as not null, unlike set_null(), though neither takes any bytes.
void Row::set_text(std::size_t c, std::string_view s) {
    store(c, s, false);
}

void Row::set_long(std::size_t c, std::int64_t n) {
    set(c, Value(n), false);
}

void Row::set_decimal(std::size_t c, const Decimal& d) {
    set(c, Value(d), false);
}

void Row::copy_item(std::size_t c, const Row& from, std::size_t from_c) {
    Item it = from.item(from_c);
    if (&from == this) {
        std::string own(it.bytes);  // a store may move this row's bytes
        store(c, own, it.null);
        return;
    }
    store(c, it.bytes, it.null);
}

// Changes the item's mark and leaves the row's status to the caller.
void Row::set_item_modified(std::size_t c, bool on) {
    if (!overlay_ && is_new()) {
        mark_in_block(c, on);
        return;
    }
    if (on) {
        keep_original(c);
        overlay().at(c).modified = true;
        return;
    }
    if (overlay_)
        if (Overlay::Edit* e = overlay_->find(c)) e->modified = false;
    mark_in_block(c, false);
}

// Writes every column as it now reads, edits included, into one block. It stores no modified marks
// and drops the overlay with its originals, so reset_status() calls it after clearing both.
void Row::fold() {
    std::size_t total = 0;
    for (std::size_t c = 0; c < columns_; ++c)
        total += item(c).bytes.size();
    if (total > kRowLimit) throw std::length_error(kTooLarge);
    const std::size_t size = block_size(columns_, total);
    std::unique_ptr<char[]> fresh(new char[size]);
    char* to = fresh.get() + end_width(size) * columns_;
    std::uint32_t at = 0;
    for (std::size_t c = 0; c < columns_; ++c) {
        Item it = item(c);
        if (!it.bytes.empty()) std::memcpy(to + at, it.bytes.data(), it.bytes.size());
        at += static_cast<std::uint32_t>(it.bytes.size());
        store_end(fresh.get(), size, c, at | (it.null ? kNull : 0));
    }
    // Old block and overlay are given up only now, since item() reads from them in both passes; an
    // exception before this leaves the row unchanged.
    block_ = std::move(fresh);
    capacity_ = static_cast<std::uint32_t>(size);
    used_ = at;
    filled_ = slots_ = columns_;
    overlay_.reset();
}

void Row::reset_status() {
    // Asks for the old status, so it has to come before the next line sets it.
    if (is_new()) clear_block_marks();
    status = RowStatus::NotModified;
    if (!overlay_) return;
    Overlay& o = *overlay_;
    for (Overlay::Edit& e : o.edits) {
        if (e.kept == Overlay::Kept::Own) o.drop(e.original);
        e.kept = Overlay::Kept::None;
        e.modified = false;
    }
    // Edits that held just a mark or a reference to the block's original have nothing left to say.
    std::erase_if(o.edits, [](const Overlay::Edit& e) { return !e.has_current; });
    if (o.edits.empty()) {
        // Folding, like this reset, destroys the overlay, so `o` must not be used after either.
        overlay_.reset();
    } else if (o.edits.size() > kFoldEdits || o.live > kFoldBytes) {
        fold();
    } else if (o.bytes.size() > 512 && o.bytes.size() > 2 * o.live) {
        o.compact();
    }
}

void Row::make_new(bool modified) {
    // Comes first because it sets the status to NotModified. Values in a small overlay stay there,
    // and the row's later edits then go to it too.
    reset_status();
    status = modified ? RowStatus::NewModified : RowStatus::New;
}

void Row::reuse(std::size_t columns) {
    columns_ = column_count(columns);
    // capacity_ stays, and with it the width of the ends. Fewer columns lower the slots; for more,
    // append() grows the block when a column passes them.
    slots_ = std::min(slots_, columns_);  // the block is blank: any ends it has room for
    filled_ = 0;
    used_ = 0;
    overlay_.reset();
    status = RowStatus::NotModified;
    selected = false;
    reports.reset();
}

// Counts allocated capacity, not bytes in use; the nested reports are left out.
std::size_t Row::heap_bytes() const {
    std::size_t n = capacity_;
    if (overlay_)
        n += sizeof(Overlay) + overlay_->edits.capacity() * sizeof(Overlay::Edit) +
             overlay_->bytes.capacity();
    return n;
}

}  // namespace rt::dw
