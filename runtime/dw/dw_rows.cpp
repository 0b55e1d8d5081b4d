// Rows moved, copied and discarded between buffers and DataWindows; shared data; drop-down
// children.
#include <algorithm>

#include "runtime/base/strings.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition_reader.h"

namespace rt::dw {
namespace {

// The clamped range [first, last] of a buffer of n rows as 0-based [begin, end); nullopt for
// first > last. An empty range (beyond the rows, or no rows) is begin == end.
std::optional<std::pair<std::size_t, std::size_t>> clamp_range(long first, long last,
                                                               std::size_t n) {
    // With five rows, 2 to 3 gives [1, 3) and 0 to 99 gives [0, 5). 8 to 9 lies beyond the rows
    // and gives {0, 0}, which callers take as nothing to do and answer with 1, while the nullopt
    // for 3 to 2 makes them answer -1.
    if (first > last) return std::nullopt;
    long begin = std::max(first, 1L) - 1;
    long end = std::min(last, static_cast<long>(n));
    if (begin >= end) return std::pair<std::size_t, std::size_t>{0, 0};
    return std::pair<std::size_t, std::size_t>{static_cast<std::size_t>(begin),
                                               static_cast<std::size_t>(end)};
}

std::size_t insert_position(long before, std::size_t n) {
    // With four rows, 1 gives 0 and 4 gives 3; 0, 5 or anything else outside 1 to 4 appends at 4.
    if (before < 1 || before > static_cast<long>(n)) return n;
    return static_cast<std::size_t>(before - 1);
}

}  // namespace

// The rows of [begin, end) of `from` made to fit `target`'s columns by position, or nullopt when
// a value cannot take the target column's type. Texts keep their length (a width is checked
// where a value is entered and by the update).
static std::optional<std::vector<Row>> rows_for(const std::vector<Row>& from, std::size_t begin,
                                                std::size_t end, const Definition& source,
                                                const Definition& target) {
    // All or nothing: the source rows are only read, and one value that does not fit drops the
    // whole result, so callers can give up without undoing anything.
    std::vector<Row> out;
    out.reserve(end - begin);
    // Surplus source columns are dropped; surplus target columns stay as a new Row has them.
    std::size_t shared = std::min(source.columns.size(), target.columns.size());
    for (std::size_t i = begin; i < end; ++i) {
        Row row(target.columns.size());
        std::size_t bytes = 0;  // as the source holds them: exact unless a type changes
        for (std::size_t c = 0; c < shared; ++c)
            bytes += from[i].item_size(c);
        row.reserve_text(bytes);
        for (std::size_t c = 0; c < shared; ++c) {
            const ColumnType& ts = source.columns[c].type;
            const ColumnType& tt = target.columns[c].type;
            if (ts == tt || (ts.is_text() && tt.is_text())) {
                row.copy_item(c, from[i], c);
                continue;
            }
            Value conformed;
            if (conform(tt, from[i].get(c, ts), conformed)) return std::nullopt;
            row.set_value(c, conformed);
        }
        // A converted value may take less room than the source item counted above.
        row.shrink_to_fit();
        out.push_back(std::move(row));
    }
    return out;
}

int DataWindow::rows_copy(long first, long last, Buffer from, DataWindow& target, long before,
                          Buffer to) {
    if (!def_ || !target.def_) return -1;
    auto range = clamp_range(first, last, rows(from).size());
    if (!range) return -1;
    auto [begin, end] = *range;
    if (begin == end) return 1;
    // The copies are complete before the target buffer is touched. Source and target may be the
    // same buffer, where inserting can move the very rows being read.
    auto copies = rows_for(rows(from), begin, end, *def_, *target.def_);
    if (!copies) return -1;
    for (auto& r : *copies)
        r.make_new(true);
    auto& dest = target.rows(to);
    dest.insert(dest.begin() + static_cast<long>(insert_position(before, dest.size())),
                std::make_move_iterator(copies->begin()), std::make_move_iterator(copies->end()));
    target.clamp_current();
    return 1;
}

int DataWindow::rows_move(long first, long last, Buffer from, DataWindow& target, long before,
                          Buffer to) {
    if (!def_ || !target.def_) return -1;
    auto& source = rows(from);
    auto range = clamp_range(first, last, source.size());
    if (!range) return -1;
    auto [begin, end] = *range;
    if (begin == end) return 1;
    // Compares the stores, not the DataWindows, so two that share data count as the same. Their
    // rows then move as they are; between different stores they are fitted to the target's columns
    // and marked new.
    bool same = target.store_ == store_;
    std::vector<Row> moved;
    if (same) {
        moved.assign(std::make_move_iterator(source.begin() + static_cast<long>(begin)),
                     std::make_move_iterator(source.begin() + static_cast<long>(end)));
    } else {
        auto fitted = rows_for(source, begin, end, *def_, *target.def_);
        // Nothing has been erased yet, so a failed fit leaves both sides unchanged.
        if (!fitted) return -1;
        moved = std::move(*fitted);
        for (auto& r : moved)
            r.make_new(true);
    }
    std::size_t count = end - begin;
    std::size_t at = insert_position(before, target.rows(to).size());
    if (same && from == to) {
        // `before` counts the rows as they were before the move.
        std::size_t orig = insert_position(before, source.size());
        // Removing the rows shifts what follows them. Moving rows 2 to 3 of six before row 5: orig
        // is 4, end 3, count 2, so at is 2 and the order becomes 1, 4, 2, 3, 5, 6. A target inside
        // the moved range, such as before row 3, falls back to begin and changes nothing.
        at = orig >= end ? orig - count : std::min(orig, begin);
    }
    // In the same store these are hollow, moved-from rows. They must go before the insert below,
    // which would shift the positions begin and end refer to.
    source.erase(source.begin() + static_cast<long>(begin),
                 source.begin() + static_cast<long>(end));
    // Selection does not travel with a row.
    for (auto& r : moved)
        r.selected = false;
    auto& dest = target.rows(to);
    at = std::min(at, dest.size());
    dest.insert(dest.begin() + static_cast<long>(at), std::make_move_iterator(moved.begin()),
                std::make_move_iterator(moved.end()));
    if (from == Buffer::Primary) pending_.reset();
    // Both sides lost or gained rows, so each current row is brought back into range.
    clamp_current();
    target.clamp_current();
    return 1;
}

int DataWindow::rows_discard(long first, long last, Buffer buffer) {
    if (!def_) return -1;
    auto& rs = rows(buffer);
    auto range = clamp_range(first, last, rs.size());
    if (!range) return -1;
    auto [begin, end] = *range;
    if (begin == end) return 1;
    // The rows are erased outright and not put into the deleted buffer.
    rs.erase(rs.begin() + static_cast<long>(begin), rs.begin() + static_cast<long>(end));
    if (buffer == Buffer::Primary) pending_.reset();
    clamp_current();
    return 1;
}

// --- Shared data ------------------------------------------------------------------------

bool DataWindow::same_result_set(const DataWindow& other) const {
    // Columns are compared by position and value type alone; names and display settings may
    // differ.
    if (!def_ || !other.def_ || def_->columns.size() != other.def_->columns.size()) return false;
    for (std::size_t c = 0; c < def_->columns.size(); ++c)
        if (def_->columns[c].type.value_type() != other.def_->columns[c].type.value_type())
            return false;
    return true;
}

int DataWindow::share_data(DataWindow& secondary) {
    // Passing the call on to the primary keeps sharing one level deep: every secondary points at
    // the DataWindow that owns the rows. A secondary asked to share with its own primary ends at
    // the self test below and gets -1.
    if (share_primary_) return share_primary_->share_data(secondary);
    if (&secondary == this || !same_result_set(secondary)) return -1;
    // Detaches the secondary from any earlier group first, and frees its own secondaries. Sharing
    // the same pair again therefore leaves one entry in the list, not two.
    secondary.end_sharing();
    secondary.store_ = store_;
    secondary.share_primary_ = this;
    secondary.pending_.reset();
    secondary.clamp_current();
    share_secondaries_.push_back(&secondary);
    return 1;
}

int DataWindow::share_data_off() {
    // Answers 1 even when nothing was shared.
    end_sharing();
    return 1;
}

void DataWindow::end_sharing() {
    // Links run both ways as plain pointers, so both ends are cleared together. A leaving
    // secondary gets a new empty store and the primary keeps the rows.
    if (share_primary_) {
        auto& list = share_primary_->share_secondaries_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        share_primary_ = nullptr;
        store_ = std::make_shared<Store>();
        pending_.reset();
        clamp_current();
    }
    // When the primary leaves, it keeps its store and each secondary starts again with an empty
    // one of its own.
    for (DataWindow* s : share_secondaries_) {
        s->share_primary_ = nullptr;
        s->store_ = std::make_shared<Store>();
        s->pending_.reset();
        s->clamp_current();
    }
    share_secondaries_.clear();
}

// --- Drop-down children -----------------------------------------------------------------

DataWindow* DataWindow::drop_down(Col col) {
    int c = column_index(col);
    if (c < 0) return nullptr;
    const EditStyle& e = def_->columns[static_cast<std::size_t>(c)].edit;
    if (e.kind != EditStyle::Kind::DropDownDW) return nullptr;
    // Children are made on first request and kept by 0-based column index.
    auto it = children_.find(c);
    if (it == children_.end()) {
        // A column joins the child of another column that names the same object.
        std::shared_ptr<DataWindow> child;
        for (const auto& [other, held] : children_)
            if (!held.own && rt::lower(def_->columns[static_cast<std::size_t>(other)].edit.child) ==
                                 rt::lower(e.child))
                child = held.dw;
        if (!child) {
            child = std::make_shared<DataWindow>(e.child);
            // The child's reports go out through this DataWindow; the lambda holds this, so the
            // child must not report after its parent is gone.
            child->reporter = [this](const Report& r) { report(r.kind, r.text); };
            if (child->def_) lay_out_list(*child->def_, e.display_column);
        }
        // Stored even when the object could not be loaded: later calls find the entry and return
        // null without trying again.
        it = children_.emplace(c, Child{std::move(child), false}).first;
    }
    return it->second.dw->has_object() ? it->second.dw.get() : nullptr;
}

const DataWindow* DataWindow::drop_down(Col col) const {
    return const_cast<DataWindow*>(this)->drop_down(col);
}

DataWindow* DataWindow::get_child(Col col) {
    DataWindow* shared = drop_down(col);
    if (!shared) return nullptr;
    Child& held = children_[column_index(col)];
    // The caller may change the child it gets, so a column that still shares one receives its own
    // copy first. If columns 2 and 5 share a child, get_child on 2 gives column 2 the copy and
    // leaves 5 with the old one.
    if (!held.own && held.dw.use_count() > 1) {
        auto own = std::make_shared<DataWindow>(shared->object_name_);
        own->reporter = shared->reporter;
        if (own->def_)
            lay_out_list(
                *own->def_,
                def_->columns[static_cast<std::size_t>(column_index(col))].edit.display_column);
        if (shared->trans_) own->set_trans_object(*shared->trans_);
        if (shared->row_count() > 0)
            shared->rows_copy(1, shared->row_count(), Buffer::Primary, *own, 1, Buffer::Primary);
        // rows_copy() marks its rows as new; a copied list should not start out with changes to
        // save.
        own->reset_update();
        held.dw = std::move(own);
    }
    // Set even when no copy was needed, so that drop_down() does not join a later column to this
    // child.
    held.own = true;
    return held.dw.get();
}

}  // namespace rt::dw
