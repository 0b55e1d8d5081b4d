#pragma once
// The DataWindow control: a control on a window that shows a DataWindow object and lets the
// user edit it. It is the engine itself (every call of datawindow.h: dw_1.retrieve(),
// dw_1.set_item(), dw_1.update() ...) and a control (name, visible, enabled, geometry,
// border, focus, drag and drop), with the DataWindow's events as Event<> members that the
// window's scripts bind like those of any control:
//
//   class w_units : public rt::ui::Window {
//     public:
//       explicit w_units(rt::ui::Session& s) : Window(s) {
//           dw_1.set_data_object("d_userlist");
//           dw_1.set_trans_object(sqlca());
//           dw_1.itemchanged = [this](long row, const std::string& col, const std::string& d) {
//               return col == "unit_code" && d == "000" ? 1 : 0;
//           };
//           dw_1.clicked = [this](long row, const std::string&) { if (row > 0) dw_1.select_row(row,
//           true); };
//       }
//       rt::dw::DataWindowControl dw_1{*this, "dw_1"};
//   };
//
// print() prints through the Ui of the control's run (runtime/print/print.h); in print preview
// the control pages through its printed pages (rt::print::page_rows), and Describe
// "DataWindow.Printer" names the run's current printer when the settings name none.
//
// The engine's `events` slots belong to the control, which raises its Event<> members from
// them through the session's dispatcher (a script error ends the handler, is reported, and
// the event counts as answered with its default); bind the members, not the slots. The
// engine's reports go to message boxes: a refused entry shows the rule's message (or the
// runtime's default message) with the window's title, an exclamation icon and OK.
//
// The user reaches the control through the user_* entry points, which the front end and the
// test driver feed alike (driver_actions.h). Each runs as one event-loop step. A click runs,
// in this order: lbuttondown, the focus moving into the control (getfocus), clicked (before
// the current row moves; row 0 outside the rows or on a heading), then the pending edit of
// the old cell (validation, itemerror or itemchanged; a refusal ends the click there),
// rowfocuschanging, rowfocuschanged and itemfocuschanged. Keyboard moves (Tab, Enter,
// arrows) run the same sequence without clicked.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/ui/control.h"
#include "runtime/ui/event.h"
#include "runtime/ui/keys.h"

namespace rt::ui {
class Session;
}

namespace rt::dw {

// The title and icon of the runtime's report of a database error.
inline constexpr const char* db_error_title = "数据库错误";

// The object name that clicked, doubleclicked and dragdrop give where the pointer is on no
// object of the DataWindow.
inline constexpr const char* no_object = "datawindow";

class DataWindowControl : public ui::Control, public DataWindow {
  public:
    DataWindowControl(ui::Container& parent, std::string name);

    ui::ControlKind kind() const override { return ui::ControlKind::DataWindow; }
    bool takes_focus() const override { return true; }

    // The control's place in the window's tab order (Control); the columns' order inside
    // the DataWindow is column_tab_order().
    using ui::Control::tab_order;
    std::vector<int> column_tab_order() const { return DataWindow::tab_order(); }

    // Assigns the object by name (the engine's set_data_object: the rows emptied, the
    // transaction dropped) and tells the view to lay itself out again.
    void set_data_object(std::string_view name);
    void set_definition(Definition definition);

    // Scroll bars, live scrolling (the rows follow the thumb while it is dragged) and the
    // horizontally split view of a grid (two panes that scroll apart).
    bool hscroll_bar() const { return hscroll_bar_; }
    void hscroll_bar(bool on);
    bool vscroll_bar() const { return vscroll_bar_; }
    void vscroll_bar(bool on);
    bool live_scroll() const { return live_scroll_; }
    void live_scroll(bool on);
    bool hsplit_scroll() const { return hsplit_scroll_; }
    void hsplit_scroll(bool on);

    // What a Tab key press does (the Enter-as-Tab convention's "send Tab"): the next column
    // in tab order that the user can reach in this row, else the first of the next row;
    // with the events of a keyboard move. `backward`: the previous one. 1 when the focus
    // moved, 0 when there is nowhere to go, -1 when the pending edit was refused.
    int send_tab(bool backward = false);

    // The column that a display object shows (-1 when it shows none), and the column a user
    // clicking that object in `row` makes current (-1 when none: not a column, tab order 0,
    // not shown in that row, or protected there).
    int object_column(std::string_view object) const;
    int user_column(long row, std::string_view object) const;
    // Whether the user may change the current item by typing (an edit, multi-line edit, edit
    // mask or editable list, neither protected nor display only).
    bool current_item_typable() const;
    // The typing limit of the current item in GBK bytes: its edit style's limit, else the
    // width of a char column; 0 for none.
    std::size_t typing_limit() const;
    // Whether user_key does the DataWindow's own move for this key (Tab, PageUp, PageDown;
    // Up and Down unless the current item is multi-line; Space on a check box); the others go
    // to the window.
    bool takes_key(ui::Key key) const;

    // --- Events -------------------------------------------------------------------------
    ui::Event<void(long row, std::string dwo)> clicked{*this, "clicked"};
    ui::Event<void(long row, std::string dwo)> doubleclicked{*this, "doubleclicked"};
    // 0 accept, 1 reject and keep the focus (the item error follows), 2 keep what the
    // script wrote, drop the edit and let the focus move.
    ui::Event<int(long row, std::string column, std::string data)> itemchanged{*this,
                                                                               "itemchanged"};
    // 0 show the message and keep the focus, 1 keep the focus silently, 2 accept the value,
    // 3 drop the edit silently and let the focus move.
    ui::Event<int(long row, std::string column, std::string data)> itemerror{*this, "itemerror"};
    ui::Event<void(long row, std::string column, std::string data)> editchanged{*this,
                                                                                "editchanged"};
    ui::Event<void(long row, std::string column)> itemfocuschanged{*this, "itemfocuschanged"};
    ui::Event<int(long current, long next)> rowfocuschanging{*this,
                                                             "rowfocuschanging"};  // 1 refuses
    ui::Event<void(long row)> rowfocuschanged{*this, "rowfocuschanged"};
    ui::Event<int()> retrievestart{*this, "retrievestart"};
    ui::Event<int(long row)> retrieverow{*this, "retrieverow"};
    ui::Event<void(long rows)> retrieveend{*this, "retrieveend"};
    ui::Event<int()> updatestart{*this, "updatestart"};
    ui::Event<void(long inserted, long updated, long deleted)> updateend{*this, "updateend"};
    ui::Event<int(std::string sql)> sqlpreview{*this, "sqlpreview"};
    ui::Event<int(long code, std::string text, std::string sql, Buffer buffer, long row)> dberror{
        *this, "dberror"};
    // A dragged control released over the DataWindow, at `row` (0: on no row) and object.
    ui::Event<void(ui::Control& source, long row, std::string dwo)> dragdrop{*this, "dragdrop"};
    // The notifications that user events are bound to: left button pressed and released,
    // pointer moved (positions in layout units inside the control), and the Enter key
    // (answer 1: the DataWindow does not do its own Enter action). The key-down
    // notification is the control's keydown.
    ui::Event<void(int x, int y)> lbuttondown{*this, "lbuttondown"};
    ui::Event<void(int x, int y)> lbuttonup{*this, "lbuttonup"};
    ui::Event<void(int x, int y)> mousemove{*this, "mousemove"};
    ui::Event<int()> processenter{*this, "processenter"};

    // --- User entry points ----------------------------------------------------------------
    // The left button pressed over `object` of `row` (0 on a heading or below the rows;
    // `object` no_object where there is none): lbuttondown, focus, clicked, the focus moved
    // to the row (and to the column when the user can reach it); a click on a check box
    // that the user reaches stores its other state's value (itemchanged).
    void user_press(long row, std::string_view object, int x = 0, int y = 0);
    void user_release(int x = 0, int y = 0);
    // Press and release.
    using ui::Control::user_click;
    void user_click(long row, std::string_view object);
    // The second click of a double click (the first ran as a click): doubleclicked.
    void user_double_click(long row, std::string_view object);
    void user_mouse_move(int x, int y);
    // The current item's editor text became `text` (the whole text, as typing left it):
    // editchanged. Refused (false, nothing changes) where the item cannot be typed into;
    // text with no GBK form is refused with a message box; text beyond the typing limit is
    // cut at the last whole character; a letter case of the edit style is applied; an edit
    // mask fits the text to it (the literals put in) or refuses it (edit_masks.h: a number
    // mask for a number column, a text mask for the others).
    bool user_type(std::string text);
    // A choice in the current item: a drop-down list entry, a radio button or a row of a
    // drop-down DataWindow, given by the value it stores; validated and accepted at once.
    // False when the item takes no choice (protected, not a list) or the value was refused.
    bool user_choose(std::string data);
    // A key pressed while the control has the focus. Tab (Shift held: backward), Up, Down,
    // PageUp, PageDown and Space on a check box are the DataWindow's (keydown first, through
    // key_pressed); other
    // keys go to the window (keydown, then Enter, Esc ...; Enter is processenter, then the
    // pending edit accepted and the same column of the next row, else the default button).
    void user_key(ui::Key key);
    // The user scrolled the rows so that `first_row` is the first one shown.
    void user_scroll(long first_row);
    // The dragged control released over `object` of `row`: dragdrop(source, row, object).
    void user_drop(long row, std::string_view object);
    using ui::Control::user_drop;

  protected:
    // Leaving the control accepts the pending edit; when it is refused the focus stays.
    void leave() override;
    bool enter_pressed() override;
    bool key_pressed(ui::Key key) override;

  private:
    void connect_engine();
    void report(const Report& report);
    void key_move(ui::Key key);
    // The next or previous cell from the current one in tab order: (row, column), or
    // (0, -1) when there is none.
    std::pair<long, int> tab_target(bool backward) const;
    const ColumnDef* current_column() const;

    bool hscroll_bar_ = true;
    bool vscroll_bar_ = true;
    bool live_scroll_ = false;
    bool hsplit_scroll_ = false;
};

// A reporter that shows a DataWindow's reports in message boxes of `session` (the active
// window's title), for DataStores: rt::dw::set_default_reporter(rt::dw::ui_reporter(s)).
Reporter ui_reporter(ui::Session& session);

}  // namespace rt::dw
