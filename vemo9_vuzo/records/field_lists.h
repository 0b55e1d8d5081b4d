#pragma once
// Two lists of fields side by side, rows moved between them by dragging: a click selects a
// row alone, Shift+click adds the rows from the list's anchor to the clicked one, a press on a
// row already selected holds the click until the release (so that the selected block can be
// dragged together), moving with the button down drags the list, and a drop on the other list
// moves the selected block, from its first to its last selected row, after that list's last
// row. Leaving a list clears its selection and anchor. The windows that pick fields this way
// bind their two DataWindow controls to one of these; what differs per window is given here.
// The pickers of the query outputs also take the Delete key (Discard).
#include <optional>
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class FieldLists {
  public:
    struct Icons {
        std::string idle;  // the lists' drag icon at first
        std::string row;   // after a row was selected alone
        std::string rows;  // after a Shift range
    };

    // The Delete key: it discards the selected block, first through last selected row, of the
    // list that has the focus; after a Delete in the right list the same row numbers are
    // discarded from `left_buffer` of the left list as well. A discard the engine refuses
    // shows the "Error" box.
    struct Discard {
        rt::dw::Buffer left_buffer = rt::dw::Buffer::Delete;
    };

    // Binds the lists' click, press, release, move, drop and focus-loss events and the
    // window's mouse move (over its surface both presses end); with `discard`, the lists'
    // key-down as well.
    FieldLists(rt::ui::Window& window, rt::dw::DataWindowControl& left,
               rt::dw::DataWindowControl& right, const Icons& icons,
               std::optional<Discard> discard = std::nullopt);

    // Moves the selected rows of `source`, first through last selected, to the end of
    // `target`, which gets the focus with its last row current.
    void move_selected(rt::dw::DataWindowControl& source, rt::dw::DataWindowControl& target);
    // Selects the rows from the list's anchor to `row` (only `row` without an anchor); the
    // number of rows this selected.
    int shift_highlight(rt::dw::DataWindowControl& list, long row);
    // Discards the selected block of the focused list (see Discard); nothing when the focus
    // is in neither list or nothing is selected.
    void discard_rows();

    // The state, by list: the anchor row of Shift ranges (0: none) and whether the left
    // button went down in it; and the pending click, one for both lists.
    struct Side {
        rt::dw::DataWindowControl& dw;
        long anchor = 0;
        bool pressed = false;
    };
    Side left;
    Side right;
    bool already_selected = false;
    long selected_clicked = 0;

  private:
    Side& side(const rt::dw::DataWindowControl& dw) { return &dw == &left.dw ? left : right; }
    void bind(Side& side, Side& other);
    void clicked(Side& side, long row);
    // Selects `row` alone, or the Shift range, and makes it the anchor.
    void act_on(Side& side, long row, bool shift);

    rt::ui::Window& window_;
    Icons icons_;
    std::optional<Discard> discard_;
};

}  // namespace vemo9_vuzo
