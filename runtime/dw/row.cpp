#include "runtime/dw/row.h"

#include <algorithm>

namespace rt::dw {
namespace {

constexpr int kMicroBits = 37;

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

}  // namespace

Value Row::decode_cell(const Cell& cell, const ColumnType& t, std::string_view text) {
    if (cell.null) return Value::null(t.value_type());
    switch (t.kind) {
        case ColumnType::Kind::Char:
        case ColumnType::Kind::LongText:
            return Value(text);
        case ColumnType::Kind::Long:
            return Value(cell.v);
        case ColumnType::Kind::Decimal:
        case ColumnType::Kind::Number:
            return Value(Decimal::from_parts(cell.v, cell.scale));
        case ColumnType::Kind::Date:
            return Value(unpack_date(cell.v));
        case ColumnType::Kind::Time:
            return Value(unpack_time(cell.v));
        case ColumnType::Kind::DateTime:
            return Value(DateTime{unpack_date(cell.v >> kMicroBits),
                                  unpack_time(cell.v & ((std::int64_t{1} << kMicroBits) - 1))});
    }
    return Value();
}

Value Row::original(std::size_t c, const ColumnType& t) const {
    for (const auto& [col, cell] : original_)
        if (col == c) return decode_cell(cell, t, t.is_text() && !cell.null ? text_of(cell) : "");
    return get(c, t);
}

std::uint32_t Row::append_text(std::string_view s) {
    if (text_.size() > 512 && text_.size() + s.size() > 2 * (live_ + s.size())) compact();
    auto at = static_cast<std::uint32_t>(text_.size());
    text_.append(s);
    live_ += s.size();
    return at;
}

void Row::compact() {
    std::string fresh;
    fresh.reserve(live_ + live_ / 4);
    auto move = [&](Cell& cell) {
        if (cell.null || cell.len == 0 || cell.scale != 0xFF) return;
        std::string_view s = text_of(cell);
        cell.v = static_cast<std::int64_t>(fresh.size());
        fresh.append(s);
    };
    for (auto& cell : cells_)
        move(cell);
    for (auto& kv : original_)
        move(kv.second);
    text_.swap(fresh);
    live_ = text_.size();
}

// Text cells are marked with scale 0xFF so that the text block can be compacted without
// knowing the column types.
void Row::store(Cell& cell, const Value& v) {
    if (cell.scale == 0xFF && !cell.null) live_ -= std::min<std::size_t>(live_, cell.len);
    std::uint8_t modified = cell.modified;
    cell = Cell{};
    cell.modified = modified;
    if (v.is_null()) return;
    cell.null = 0;
    switch (v.type()) {
        case Type::Text: {
            const std::string& s = v.text();
            cell.v = append_text(s);
            cell.len = static_cast<std::uint32_t>(s.size());
            cell.scale = 0xFF;
            break;
        }
        case Type::Long:
            cell.v = v.as_long();
            break;
        case Type::Decimal: {
            Decimal d = v.as_decimal();
            cell.v = d.coefficient();
            cell.scale = static_cast<std::uint8_t>(d.scale());
            break;
        }
        case Type::Date:
            cell.v = pack_date(v.date());
            break;
        case Type::Time:
            cell.v = pack_time(v.time());
            break;
        case Type::DateTime: {
            DateTime dt = v.datetime();
            cell.v = (pack_date(dt.date) << kMicroBits) | pack_time(dt.time);
            break;
        }
        case Type::Bool:
            cell.v = v.boolean() ? 1 : 0;
            break;
        case Type::Null:
            cell.null = 1;
            break;
    }
}

void Row::keep_original(std::size_t c) {
    if (cells_[c].modified) return;
    if (status == RowStatus::New || status == RowStatus::NewModified) return;
    Cell kept = cells_[c];
    kept.modified = 0;
    if (kept.scale == 0xFF && !kept.null) live_ += kept.len;  // still referenced
    original_.emplace_back(static_cast<std::uint32_t>(c), kept);
}

void Row::set(std::size_t c, const Value& v, bool modify) {
    if (modify) keep_original(c);
    store(cells_[c], v);
    if (modify) {
        cells_[c].modified = 1;
        if (status == RowStatus::NotModified) status = RowStatus::DataModified;
        if (status == RowStatus::New) status = RowStatus::NewModified;
    }
}

void Row::set_null(std::size_t c) {
    store(cells_[c], Value());
}

void Row::set_text(std::size_t c, std::string_view s) {
    Cell& cell = cells_[c];
    if (cell.scale == 0xFF && !cell.null) live_ -= std::min<std::size_t>(live_, cell.len);
    std::uint8_t modified = cell.modified;
    cell = Cell{};
    cell.modified = modified;
    cell.null = 0;
    cell.v = append_text(s);
    cell.len = static_cast<std::uint32_t>(s.size());
    cell.scale = 0xFF;
}

void Row::set_long(std::size_t c, std::int64_t n) {
    store(cells_[c], Value::null());
    cells_[c].null = 0;
    cells_[c].v = n;
}

void Row::set_decimal(std::size_t c, const Decimal& d) {
    store(cells_[c], Value::null());
    cells_[c].null = 0;
    cells_[c].v = d.coefficient();
    cells_[c].scale = static_cast<std::uint8_t>(d.scale());
}

void Row::copy_item(std::size_t c, const Row& from, std::size_t from_c) {
    const Cell& src = from.cells_[from_c];
    if (src.scale == 0xFF && !src.null) {
        set_text(c, from.text_of(src));
        return;
    }
    std::uint8_t modified = cells_[c].modified;
    store(cells_[c], Value::null());
    cells_[c] = src;
    cells_[c].modified = modified;
}

void Row::set_item_modified(std::size_t c, bool on) {
    if (on) keep_original(c);
    cells_[c].modified = on ? 1 : 0;
}

void Row::reset_status() {
    status = RowStatus::NotModified;
    for (auto& cell : cells_)
        cell.modified = 0;
    for (const auto& kv : original_)
        if (kv.second.scale == 0xFF && !kv.second.null)
            live_ -= std::min<std::size_t>(live_, kv.second.len);
    original_.clear();
    if (text_.size() > 512 && text_.size() > 2 * live_) compact();
}

void Row::make_new(bool modified) {
    reset_status();
    status = modified ? RowStatus::NewModified : RowStatus::New;
}

void Row::reuse(std::size_t columns) {
    cells_.assign(columns, Cell{});
    text_.clear();
    original_.clear();
    live_ = 0;
    status = RowStatus::NotModified;
    selected = false;
    reports.reset();
}

}  // namespace rt::dw
