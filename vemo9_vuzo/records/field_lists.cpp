#include "vemo9_vuzo/records/field_lists.h"

#include <vector>

#include "runtime/ui/session.h"
#include "vemo9_vuzo/records/shared_functions.h"

namespace vemo9_vuzo {

namespace {

// The selected rows of a list in ascending order.
std::vector<long> selected_rows(const rt::dw::DataWindow& dw) {
    std::vector<long> rows;
    for (long row = 1; row <= dw.row_count(); ++row)
        if (dw.is_selected(row)) rows.push_back(row);
    return rows;
}

}  // namespace

FieldLists::FieldLists(rt::ui::Window& window, rt::dw::DataWindowControl& left_list,
                       rt::dw::DataWindowControl& right_list, const Icons& icons,
                       std::optional<Discard> discard)
    : left{left_list}, right{right_list}, window_(window), icons_(icons), discard_(discard) {
    left.dw.drag_icon(icons_.idle);
    right.dw.drag_icon(icons_.idle);
    bind(left, right);
    bind(right, left);
    window_.mousemove = [this](int, int) { left.pressed = right.pressed = false; };
}

void FieldLists::bind(Side& s, Side& other) {
    s.dw.clicked = [this, &s](long row, const std::string&) { clicked(s, row); };
    s.dw.lbuttondown = [&s](int, int) { s.pressed = true; };
    s.dw.lbuttonup = [this, &s](int, int) {
        s.pressed = false;
        if (already_selected) act_on(s, selected_clicked, false);
    };
    s.dw.mousemove = [&s](int, int) {
        if (s.pressed && s.dw.row_count() > 0) s.dw.drag(rt::ui::DragAction::Begin);
    };
    s.dw.dragdrop = [this, &s, &other](rt::ui::Control& source, long, const std::string&) {
        if (&source != &other.dw) return;
        // The drop ends the press that began the drag, and with it a click it held.
        other.pressed = false;
        already_selected = false;
        move_selected(other.dw, s.dw);
    };
    s.dw.losefocus = [&s] {
        s.dw.select_row(0, false);
        s.anchor = 0;
    };
    if (discard_)
        s.dw.keydown = [this](rt::ui::Key key) {
            if (key == rt::ui::Key::Delete) discard_rows();
        };
}

void FieldLists::discard_rows() {
    rt::ui::Control* focused = window_.session().focused_control();
    Side* s = focused == &left.dw ? &left : focused == &right.dw ? &right : nullptr;
    if (!s) return;
    std::vector<long> rows;
    int n = f_return_selected(s->dw, rows);
    if (n == 0) return;
    long first = rows.front(), last = rows[static_cast<std::size_t>(n) - 1];
    if (s->dw.rows_discard(first, last, rt::dw::Buffer::Primary) == -1) {
        window_.session().message_box("Error", "An error occured performing RowsDiscard function.",
                                      rt::ui::Icon::Exclamation);
        return;
    }
    if (s == &left) return;
    rt::dw::Buffer buffer = discard_->left_buffer;
    if (left.dw.rows_discard(first, last, buffer) == -1) {
        const char* word = buffer == rt::dw::Buffer::Delete   ? "delete"
                           : buffer == rt::dw::Buffer::Filter ? "filter"
                                                              : "primary";
        window_.session().message_box("Error",
                                      std::string("An error occured performing RowsDiscard "
                                                  "function\rwhen discarding from the ") +
                                          word + " buffer",
                                      rt::ui::Icon::Exclamation);
    }
}

void FieldLists::clicked(Side& s, long row) {
    if (row <= 0) return;
    if (s.dw.is_selected(row) && !already_selected) {
        already_selected = true;
        selected_clicked = row;
        return;
    }
    bool pending = already_selected;
    act_on(s, pending ? selected_clicked : row,
           !pending && window_.session().key_down(rt::ui::Key::Shift));
}

void FieldLists::act_on(Side& s, long row, bool shift) {
    already_selected = false;
    // A held row number that no longer names a row of this list is dropped.
    if (row < 1 || row > s.dw.row_count()) return;
    if (shift) {
        shift_highlight(s.dw, row);
    } else {
        s.dw.select_row(0, false);
        s.dw.select_row(row, true);
        s.dw.drag_icon(icons_.row);
    }
    s.anchor = row;
}

int FieldLists::shift_highlight(rt::dw::DataWindowControl& list, long row) {
    if (row <= 0) return 0;
    long anchor = side(list).anchor;
    if (anchor == 0) {
        list.select_row(row, true);
        return 1;
    }
    int selected = 0;
    long step = row >= anchor ? 1 : -1;
    for (long r = anchor;; r += step) {
        list.select_row(r, true);
        ++selected;
        if (r == row) break;
    }
    list.drag_icon(icons_.rows);
    return selected;
}

void FieldLists::move_selected(rt::dw::DataWindowControl& source,
                               rt::dw::DataWindowControl& target) {
    auto rows = selected_rows(source);
    if (rows.empty()) return;
    source.rows_move(rows.front(), rows.back(), rt::dw::Buffer::Primary, target,
                     target.row_count() + 1, rt::dw::Buffer::Primary);
    target.set_focus();
    target.set_row(target.row_count());
    target.scroll_to_row(target.row_count());
}

}  // namespace vemo9_vuzo
