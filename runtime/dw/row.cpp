#include "runtime/dw/row.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace rt::dw {
namespace {

constexpr int kMicroBits = 37;
// An item end with this bit is a null item (it takes no bytes).
constexpr std::uint32_t kNull = 0x80000000u;
constexpr std::uint32_t kEndMask = 0x7FFFFFFFu;
// After an update, an overlay with more edits or bytes than these is folded into the block.
constexpr std::size_t kFoldEdits = 8;
constexpr std::size_t kFoldBytes = 1024;

std::int64_t pack_date(const Date& d) {
    return d.year * 10000LL + d.month * 100LL + d.day;
}

Date unpack_date(std::int64_t v) {
    return Date{static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100),
                static_cast<int>(v % 100)};
}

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

std::int64_t number_of(std::string_view bytes) {
    std::int64_t n = 0;
    std::memcpy(&n, bytes.data(), std::min(bytes.size(), sizeof n));
    return n;
}

// A value's bytes as the block keeps them; the text of a text value is not copied. `buf`
// holds the bytes of a number, date or time.
std::string_view encode(const Value& v, char (&buf)[9]) {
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
            return number((pack_date(dt.date) << kMicroBits) | pack_time(dt.time));
        }
        case Type::Bool:
            return number(v.boolean() ? 1 : 0);
        case Type::Null:
            break;
    }
    return {};
}

std::uint32_t load_end(const char* ends, std::size_t c) {
    std::uint32_t e = 0;
    std::memcpy(&e, ends + 4 * c, sizeof e);
    return e;
}

void store_end(char* ends, std::size_t c, std::uint32_t e) {
    std::memcpy(ends + 4 * c, &e, sizeof e);
}

}  // namespace

// Items set after the fill, by column. An edit's current value replaces the block's item; its
// original, kept when the item is first modified, is the block's item or a value of its own
// (when the item had been set before).
struct Row::Overlay {
    struct Slot {
        std::uint32_t at = 0, len = 0;
        bool null = true;
    };
    enum class Kept : std::uint8_t { None, Block, Own };
    struct Edit {
        std::uint32_t column = 0;
        bool has_current = false;
        bool modified = false;
        Kept kept = Kept::None;
        Slot current, original;
    };

    std::vector<Edit> edits;
    std::string bytes;     // the edits' values, appended
    std::size_t live = 0;  // bytes still referenced

    const Edit* find(std::size_t c) const {
        auto it = std::lower_bound(edits.begin(), edits.end(), c,
                                   [](const Edit& e, std::size_t col) { return e.column < col; });
        return it != edits.end() && it->column == c ? &*it : nullptr;
    }
    Edit* find(std::size_t c) { return const_cast<Edit*>(std::as_const(*this).find(c)); }
    Edit& at(std::size_t c) {
        auto it = std::lower_bound(edits.begin(), edits.end(), c,
                                   [](const Edit& e, std::size_t col) { return e.column < col; });
        if (it == edits.end() || it->column != c) {
            it = edits.insert(it, Edit{});
            it->column = static_cast<std::uint32_t>(c);
        }
        return *it;
    }
    Item item(const Slot& s) const {
        if (s.null) return {};
        return {std::string_view(bytes.data() + s.at, s.len), false};
    }
    Slot put(std::string_view b, bool null) {
        if (null) return {};
        if (bytes.size() > 512 && bytes.size() + b.size() > 2 * (live + b.size())) compact();
        if (bytes.size() + b.size() > kEndMask) throw std::length_error("行的数据超过 2 GB");
        Slot s{static_cast<std::uint32_t>(bytes.size()), static_cast<std::uint32_t>(b.size()),
               false};
        bytes.append(b);
        live += b.size();
        return s;
    }
    void drop(const Slot& s) {
        if (!s.null) live -= std::min<std::size_t>(live, s.len);
    }
    // Makes `b` the edit's current value: in the place of the one before when it fits there
    // and no original shares it (a mark set again and again takes no more room).
    void replace(Edit& e, std::string_view b, bool null) {
        bool shared = e.kept == Kept::Own && !e.original.null && e.original.at == e.current.at;
        if (e.has_current && !e.current.null && !null && !shared && b.size() <= e.current.len) {
            if (!b.empty()) std::memcpy(bytes.data() + e.current.at, b.data(), b.size());
            live -= e.current.len - b.size();
            e.current.len = static_cast<std::uint32_t>(b.size());
            return;
        }
        Slot s = put(b, null);
        if (e.has_current) drop(e.current);
        e.current = s;
        e.has_current = true;
    }
    void compact() {
        std::string fresh;
        fresh.reserve(live);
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

Row::Row() = default;
Row::Row(std::size_t columns) : columns_(static_cast<std::uint32_t>(columns)) {}

Row::Row(const Row& other)
    : status(other.status),
      selected(other.selected),
      reports(other.reports),
      columns_(other.columns_),
      filled_(other.filled_),
      used_(other.used_) {
    if (filled_ > 0) {
        capacity_ = static_cast<std::uint32_t>(header() + used_);
        block_.reset(new char[capacity_]);
        std::memcpy(block_.get(), other.block_.get(), std::size_t{4} * filled_);
        std::memcpy(block_.get() + header(), other.block_.get() + header(), used_);
    } else {
        used_ = 0;
    }
    if (other.overlay_) overlay_ = std::make_unique<Overlay>(*other.overlay_);
}

Row& Row::operator=(const Row& other) {
    if (this != &other) *this = Row(other);
    return *this;
}

Row::Row(Row&&) noexcept = default;
Row& Row::operator=(Row&&) noexcept = default;
Row::~Row() = default;

Row::Item Row::block_item(std::size_t c) const {
    if (c >= filled_) return {};
    const char* ends = block_.get();
    std::uint32_t end = load_end(ends, c);
    if (end & kNull) return {};
    std::uint32_t start = c == 0 ? 0 : load_end(ends, c - 1) & kEndMask;
    return {std::string_view(ends + header() + start, end - start), false};
}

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

Value Row::original(std::size_t c, const ColumnType& t) const {
    if (overlay_)
        if (const Overlay::Edit* e = overlay_->find(c)) {
            if (e->kept == Overlay::Kept::Block) return decode(block_item(c), t);
            if (e->kept == Overlay::Kept::Own) return decode(overlay_->item(e->original), t);
        }
    return get(c, t);
}

bool Row::item_modified(std::size_t c) const {
    if (!overlay_) return false;
    const Overlay::Edit* e = overlay_->find(c);
    return e && e->modified;
}

std::size_t Row::stored_size(const Value& v) {
    if (v.is_null()) return 0;
    if (v.type() == Type::Text) return v.text().size();
    return v.type() == Type::Decimal ? 9 : 8;
}

void Row::grow(std::size_t need) {
    if (need > kEndMask) throw std::length_error("行的数据超过 2 GB");
    std::unique_ptr<char[]> fresh(new char[need]);
    if (block_) {
        std::memcpy(fresh.get(), block_.get(), std::size_t{4} * filled_);
        std::memcpy(fresh.get() + header(), block_.get() + header(), used_);
    }
    block_ = std::move(fresh);
    capacity_ = static_cast<std::uint32_t>(need);
}

void Row::reserve_text(std::size_t bytes) {
    if (overlay_) return;
    std::size_t need = header() + used_ + bytes;
    if (need > capacity_ || capacity_ > need + need / 8 + 64) grow(need);
}

void Row::shrink_to_fit() {
    if (overlay_ || !block_) return;
    if (filled_ == 0) {
        block_.reset();
        capacity_ = used_ = 0;
    } else if (capacity_ > header() + used_) {
        grow(header() + used_);
    }
}

void Row::append(std::size_t c, std::string_view bytes, bool null) {
    std::size_t need = header() + used_ + bytes.size();
    if (need > capacity_) grow(std::max(need, std::size_t{capacity_} + capacity_ / 2));
    char* ends = block_.get();
    for (std::size_t k = filled_; k < c; ++k)
        store_end(ends, k, used_ | kNull);
    if (!bytes.empty()) std::memcpy(ends + header() + used_, bytes.data(), bytes.size());
    used_ += static_cast<std::uint32_t>(bytes.size());
    store_end(ends, c, used_ | (null ? kNull : 0));
    filled_ = static_cast<std::uint32_t>(c + 1);
}

Row::Overlay& Row::overlay() {
    if (!overlay_) overlay_ = std::make_unique<Overlay>();
    return *overlay_;
}

void Row::store(std::size_t c, std::string_view bytes, bool null) {
    if (!overlay_ && c >= filled_) {
        append(c, null ? std::string_view() : bytes, null);
        return;
    }
    Overlay& o = overlay();
    o.replace(o.at(c), bytes, null);
}

void Row::keep_original(std::size_t c) {
    if (status == RowStatus::New || status == RowStatus::NewModified) return;
    Overlay& o = overlay();
    Overlay::Edit& e = o.at(c);
    if (e.modified || e.kept != Overlay::Kept::None) return;
    if (e.has_current) {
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
    keep_original(c);
    Overlay& o = overlay();
    Overlay::Edit& e = o.at(c);
    o.replace(e, bytes, v.is_null());
    e.modified = true;
    if (status == RowStatus::NotModified) status = RowStatus::DataModified;
    if (status == RowStatus::New) status = RowStatus::NewModified;
}

void Row::set_null(std::size_t c) {
    store(c, {}, true);
}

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

void Row::set_item_modified(std::size_t c, bool on) {
    if (on) {
        keep_original(c);
        overlay().at(c).modified = true;
        return;
    }
    if (!overlay_) return;
    if (Overlay::Edit* e = overlay_->find(c)) e->modified = false;
}

void Row::fold() {
    std::size_t total = 0;
    for (std::size_t c = 0; c < columns_; ++c)
        total += item(c).bytes.size();
    if (header() + total > kEndMask) throw std::length_error("行的数据超过 2 GB");
    std::unique_ptr<char[]> fresh(new char[header() + total]);
    std::uint32_t at = 0;
    for (std::size_t c = 0; c < columns_; ++c) {
        Item it = item(c);
        if (!it.bytes.empty())
            std::memcpy(fresh.get() + header() + at, it.bytes.data(), it.bytes.size());
        at += static_cast<std::uint32_t>(it.bytes.size());
        store_end(fresh.get(), c, at | (it.null ? kNull : 0));
    }
    block_ = std::move(fresh);
    capacity_ = static_cast<std::uint32_t>(header() + total);
    used_ = at;
    filled_ = columns_;
    overlay_.reset();
}

void Row::reset_status() {
    status = RowStatus::NotModified;
    if (!overlay_) return;
    Overlay& o = *overlay_;
    for (Overlay::Edit& e : o.edits) {
        if (e.kept == Overlay::Kept::Own) o.drop(e.original);
        e.kept = Overlay::Kept::None;
        e.modified = false;
    }
    std::erase_if(o.edits, [](const Overlay::Edit& e) { return !e.has_current; });
    if (o.edits.empty()) {
        overlay_.reset();
    } else if (o.edits.size() > kFoldEdits || o.live > kFoldBytes) {
        fold();
    } else if (o.bytes.size() > 512 && o.bytes.size() > 2 * o.live) {
        o.compact();
    }
}

void Row::make_new(bool modified) {
    reset_status();
    status = modified ? RowStatus::NewModified : RowStatus::New;
}

void Row::reuse(std::size_t columns) {
    columns_ = static_cast<std::uint32_t>(columns);
    filled_ = used_ = 0;
    overlay_.reset();
    status = RowStatus::NotModified;
    selected = false;
    reports.reset();
}

std::size_t Row::heap_bytes() const {
    std::size_t n = capacity_;
    if (overlay_)
        n += sizeof(Overlay) + overlay_->edits.capacity() * sizeof(Overlay::Edit) +
             overlay_->bytes.capacity();
    return n;
}

}  // namespace rt::dw
