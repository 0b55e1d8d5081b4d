#pragma once
// The two lists of the unit registry, which are twins: `w_unit` lists the top-level units of
// the installation, `w_unit_2` the sub-units of one top-level unit (opened with its code, "%"
// and its name). Both let the user type names into the grid, find a unit by part of its name,
// add, save and delete units, and open a unit's experts and its detail form; `w_unit` also
// opens a unit's sub-units and its help. What differs between the two is a Level.
//
// Unit codes have 10 characters: the installation's code (3), the serial of the top-level
// unit (4 digits), the serial of the sub-unit (2 digits, "00" for the top-level unit itself)
// and "0". A new unit takes the highest stored serial of its level plus one.
//
// The window state is exposed by name (`l_tag` modified flag, `cur_row` the row the status
// line shows and the buttons act on, `pre_row` the row a modified grid returns to, `oldcgwcdw`
// its remembered name, `newrow1` the row of the last add; `upunitcode` in `w_unit_2`).
#include <memory>
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/event.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class unit_list_window : public rt::ui::Window {
  public:
    // What makes one list the top-level list or the sub-unit list.
    struct Level {
        bool top_level;
        const char* title;
        const char* list;           // the DataWindow object
        const char* status_name;    // the status line
        const char* experts_name;   // the button that opens the expert list
        const char* detail_window;  // what a double-click opens
        const char* delete_question;
        int delete_prefix;  // characters of the code that the deletion's cascade matches
        // New codes: the prefix is followed by the serial at `serial_from`, `serial_digits`
        // wide, and by `code_end`.
        int serial_from;
        int serial_digits;
        const char* code_end;
        bool trims_locate;     // the locate text loses its blanks at both ends
        bool click_scrolls;    // a click also focuses the grid and scrolls to the row
        bool refusal_scrolls;  // a refused row change scrolls back to the row
    };

    unit_list_window(rt::ui::Session& s, const Level& level);

  protected:
    const Level& level_;

    // The sub-unit list only: the superior unit's name.
    std::unique_ptr<rt::ui::StaticText> st_2_ =
        level_.top_level ? nullptr : std::make_unique<rt::ui::StaticText>(*this, "st_2");
    std::unique_ptr<rt::ui::SingleLineEdit> sle_2_ =
        level_.top_level ? nullptr : std::make_unique<rt::ui::SingleLineEdit>(*this, "sle_2");

  public:
    rt::ui::SingleLineEdit status_line{*this, level_.status_name};  // sle_2 / sle_3
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::GroupBox locate_frame{*this, level_.top_level ? "gb_2" : "gb_1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_loca{*this, "cb_loca"};
    rt::ui::GroupBox gb_3{*this, "gb_3"};

  protected:
    // w_unit: the sub-unit list.
    std::unique_ptr<rt::ui::CommandButton> cb_1_ =
        level_.top_level ? std::make_unique<rt::ui::CommandButton>(*this, "cb_1") : nullptr;

  public:
    rt::ui::CommandButton experts_button{*this, level_.experts_name};  // cb_2 / cb_1
    rt::ui::GroupBox record_frame{*this, level_.top_level ? "gb_1" : "gb_2"};
    rt::ui::CommandButton cb_add{*this, "cb_add"};
    rt::ui::CommandButton cb_del{*this, "cb_del"};

  protected:
    // w_unit: help, made before "存储", which shares its tab order value and follows it.
    std::unique_ptr<rt::ui::CommandButton> cb_3_ =
        level_.top_level ? std::make_unique<rt::ui::CommandButton>(*this, "cb_3") : nullptr;

  public:
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};

    // The row check, posted by every change of the grid's current row.
    rt::ui::Event<void()> ue_rowfucuschanged{dw_1, "ue_rowfucuschanged"};

    int l_tag = 0;
    long cur_row = 0;
    long pre_row = 0;
    std::string oldcgwcdw;
    long newrow1 = 0;
    std::string upunitcode;  // the sub-unit list's top-level unit: its first 7 characters

  private:
    void lay_out_top_level();
    void lay_out_sub_units();
    void bind();

    void open_list();
    void clicked(long row);
    void row_check();
    void typed();
    void double_clicked(long row);
    void open_for_current(const char* window);
    void locate();
    void exit();
    void help();
    void add();
    void save();
    void remove();

    // "单位名称", 40 blanks, cur_row, "/" and the row count.
    void write_status();
    // The row count and current row, cur_row (when `set_cur_row`) from them, the status line,
    // and the grid focused, deselected and scrolled to cur_row.
    void refresh(bool set_cur_row);
    // Makes `row` current with the cursor in the name; the grid keeps the row (pre_row).
    void show_name_of(long row);
    // The installation's code as `userid` stores it.
    std::string own_code();
    // The next code of this level, or empty (with the reason shown) when there is none.
    std::string next_code();
    // The first changed or new row whose trimmed name another stored unit has, or 0.
    long duplicate_name_row();
    // Deletes `row` with its dependents in one unit of work; empty, or the database's text.
    std::string delete_with_dependents(long row, const std::string& prefix);
    void enable_after_write();
    // The update of the list; the database's text kept in db_error_.
    std::string db_error_;
};

}  // namespace vemo9_vuzo
