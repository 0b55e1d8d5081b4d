#pragma once
// Test-driver actions on a DataWindow control: what a user does to a form or a grid, fed
// through the control's user entry points as the front end feeds them.
//
//   rt::ui::TestDriver d(...);
//   rt::dw::DataWindowActions dw(d.at("w_glrz"), "dw_1");   // or (d, "dw_1"): the active window
//   d.expect_box({"单位信息", "单位代码必须为三位！！！", rt::ui::Icon::Exclamation});
//   dw.type(1, "unit_code", "12");
//   dw.tab();
//   dw.tick(2, "unit_lrbz");
//   dw.choose(1, "unit_level", "管理机构");
//
// Mistakes of the test itself (no such control, row or column; a hidden or disabled control;
// a window blocked by a modal one; a key pressed while the control has no focus; an entry that
// a list does not hold) throw rt::ui::DriverError at once. What the program refuses (a
// protected cell, a display-only field, text with no GBK form) is the answer false, or no
// change.
#include <string>
#include <string_view>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/test_driver.h"

namespace rt::dw {

class DataWindowActions {
  public:
    DataWindowActions(const ui::DriverActions& on, std::string control)
        : on_(on), name_(std::move(control)) {}

    // The control, checked to be there and of this kind.
    DataWindowControl& control() const;

    // Clicks an object of a row: a column ("unit_code"), a heading ("unit_code_t", row 0),
    // or no object (no_object). Press and release.
    void click(long row, std::string_view object = no_object);
    void double_click(long row, std::string_view object = no_object);
    // Clicks the cell (unless it is the current one of the focused control) and types `text`
    // over the editor's text. False when the cell did not become current or refused the text
    // (no editchanged then).
    bool type(long row, Col column, std::string text);
    // Clicks a check box cell (it toggles when the user may change it).
    void tick(long row, Col column);
    // Clicks the cell (unless it is the current one of the focused control) and chooses the
    // entry shown as `shown`: a drop-down list entry, a
    // radio button, or the row of a drop-down DataWindow whose display column shows it.
    // False when the cell did not become current or the choice was refused.
    bool choose(long row, Col column, std::string_view shown);
    // Keys pressed while the control has the focus.
    void key(ui::Key key);
    void tab() { key(ui::Key::Tab); }
    void enter() { key(ui::Key::Enter); }
    // Scrolls so that `first_row` is the first row shown.
    void scroll(long first_row);
    // Left button down and up over an object of a row, and the pointer moved over the control.
    void press(long row, std::string_view object = no_object);
    void release();
    void mouse_move(int x = 0, int y = 0);
    // Releases the dragged control over an object of a row.
    void drop(long row, std::string_view object = no_object);

    // What the user sees of an item (display text), and the editor's text of the current item.
    std::string shown(long row, Col column) const;
    std::string editor_text() const { return control().get_text(); }

  private:
    DataWindowControl& reachable() const;
    int column_of(Col column) const;
    void check_object(long row, std::string_view object) const;
    void focus_cell(long row, int column);
    // The stored value of the entry shown as `shown` in a list, radio or child column.
    std::string value_of(int column, std::string_view shown) const;

    ui::DriverActions on_;
    std::string name_;
};

}  // namespace rt::dw
