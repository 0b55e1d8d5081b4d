#pragma once
// The record window: the achievement records of one year and one category in a grid, with the
// key and the few fields edited in the list itself. Opened by the main menu without a
// parameter; a response window left only by "退出". Its scripts are split by concern:
// w_vuzo.cpp (layout, opening, exit, help), w_vuzo_list.cpp (year and category of the list),
// w_vuzo_navigation.cpp (the current-record display, paging, sort, locate),
// w_vuzo_grid.cpp (the grid's events), w_vuzo_unit_pick.cpp (the first completing unit
// picked in the grid), w_vuzo_add.cpp (adding a record) and w_vuzo_save.cpp (saving one),
// w_vuzo_del.cpp (deleting one), w_vuzo_upyear.cpp and w_vuzo_upcglb.cpp (moving one to
// another year or category) and w_vuzo_sections.cpp (its section editors and prints).
//
// Other windows reach it by name only: session().window("w_vuzo") (null when it is not open),
// var/set_var for the instance variables below (all but dwc are exposed under their names)
// and control<T>(name) for the controls.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/event.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_vuzo : public rt::ui::Window {
  public:
    explicit w_vuzo(rt::ui::Session& s);

    // Category and year (top left), the status line below them.
    rt::ui::GroupBox gb_3{*this, "gb_3"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::DropDownListBox ddlb_zblb{*this, "ddlb_zblb"};
    rt::ui::StaticText st_yy{*this, "st_yy"};
    rt::dw::DataWindowControl dw_yy{*this, "dw_yy"};
    rt::ui::SingleLineEdit sle_year{*this, "sle_year"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::SingleLineEdit sle_clickrow{*this, "sle_clickrow"};
    // Heading and prompt line.
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::StaticText st_prompt{*this, "st_prompt"};
    // The sections of a record.
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::RadioButton rb_1{*this, "rb_1"};
    rt::ui::RadioButton rb_2{*this, "rb_2"};
    rt::ui::RadioButton rb_8{*this, "rb_8"};
    rt::ui::RadioButton rb_4{*this, "rb_4"};
    rt::ui::RadioButton rb_5{*this, "rb_5"};
    rt::ui::RadioButton rb_10{*this, "rb_10"};
    rt::ui::RadioButton rb_6{*this, "rb_6"};
    rt::ui::RadioButton rb_7{*this, "rb_7"};
    rt::ui::RadioButton rb_3{*this, "rb_3"};
    rt::ui::RadioButton rb_jdzs{*this, "rb_jdzs"};
    // The list.
    rt::dw::DataWindowControl dw_vuzo{*this, "dw_vuzo"};
    // Down the right side.
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::CommandButton cb_upyear{*this, "cb_upyear"};
    rt::ui::CommandButton cb_upcglb{*this, "cb_upcglb"};
    rt::ui::CommandButton cb_add{*this, "cb_add"};
    rt::ui::CommandButton cb_del{*this, "cb_del"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_sort{*this, "cb_sort"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};
    // Along the bottom.
    rt::ui::CommandButton cb_locate{*this, "cb_locate"};
    rt::ui::CommandButton cb_top{*this, "cb_top"};
    rt::ui::CommandButton cb_prior{*this, "cb_prior"};
    rt::ui::CommandButton cb_next{*this, "cb_next"};
    rt::ui::CommandButton cb_bott{*this, "cb_bott"};
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::ui::CommandButton cb_print{*this, "cb_print"};
    rt::ui::CommandButton cb_cgzs{*this, "cb_cgzs"};
    rt::ui::CommandButton cb_printzs{*this, "cb_printzs"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    // Never seen: reloads the list after a record was moved.
    rt::ui::CommandButton cb_sort1{*this, "cb_sort1"};
    // Never seen: opens the renumbering window.
    rt::ui::CommandButton cb_1{*this, "cb_1"};

    // The modified flag: 0 nothing unsaved, 1 a grid field edited, 2 a row added not stored.
    int l_tag = 0;
    // The captions of the required sections the record added last still lacks, each followed
    // by ",", then one blank; " " when nothing is pending. modified_row: that record's row.
    std::string modified_table;
    long modified_row = 0;
    // The section form the next section editor opens.
    std::string datawindow_name;
    // Category code ("1", "2", "3"), category text and year of the list as last accepted.
    std::string l_cglb;
    std::string oldzblb;
    std::string oldyy;
    // The own organisation's code (" " when null) and the number of units entered here.
    std::string l_dqdm;
    long unit_lrbzs = 0;
    // Current row and row count as the last refresh saw them.
    long cur_row = 0;
    long rec_count = 0;
    // The remembered current record: its row, key and name as stored.
    long pre_row = 0;
    std::string old_item4;
    std::string old_itemdqdm;
    std::string oldcgmc;
    // The registration number being worked out for a new or re-keyed row.
    std::string cmaxdjh;
    // "1" while "最末页" pages through the list, "0" otherwise.
    std::string scroll_id;
    // The list of years inside dw_yy.
    rt::dw::DataWindow* dwc = nullptr;
    // An institution chosen with the unit picker for the current record, not saved yet, and
    // the fields of its registry row that the save copies into the record.
    bool ifunitchanged = false;
    std::string unitname, vitem_420, vitem_37, vitem_38, vitem_60, vitem_62, vitem_163, vitem_41_3,
        vitem_64, vitem_39, vitem_40, vitem_41, vitem_41_2, vitem_61;

    // The window's user events, and the grid's posted row-change check.
    rt::ui::Event<void()> user_locrec{*this, "user_locrec"};
    rt::ui::Event<void()> ue_elsecontent{*this, "ue_elsecontent"};
    rt::ui::Event<void()> ue_endpage_end{*this, "ue_endpage_end"};
    rt::ui::Event<void()> ue_rowfocuschanged{dw_vuzo, "ue_rowfocuschanged"};

    // The list operations that the add and the moves of a record also run.
    // Shows the section radios of category `cglb` ("1", "2", "3") and makes it the list's.
    void show_sections(const std::string& cglb);
    // Puts year `year` into the picker, appending it to the list of years when it lacks it.
    void put_year(const std::string& year);
    // Retrieves the list of `year` and l_cglb and takes its current record.
    void reload_list(const std::string& year);
    // Switches the list to `year` and category `cglb`.
    void switch_list(const std::string& year, const std::string& cglb);

  private:
    void lay_out();
    void lay_out_sections();
    void lay_out_buttons();
    void expose_variables();
    void bind_list();
    void bind_navigation();
    void bind_grid();

    // Opening and closing.
    void open_window();
    void rebuild_userlist_lr();
    void prepare_year_picker();
    void exit_window();
    void show_help();

    // Year and category.
    void category_changed(int position);
    void year_field_entered();
    void year_changed();
    int year_picked(const std::string& data);
    // The refusal of a change while something is unsaved or pending; `ending` completes the
    // pending-sections text. False when nothing is unsaved or pending.
    bool refuse_change(const char* ending);
    // The row written into the status line, as a whole number.
    long status_row() const;
    // Takes the remembered current record from the row the status line shows.
    void take_current_record();

    // Navigation.
    void refresh_current_record();
    // The status line at `row` of rec_count rows.
    void show_position(long row);
    void top_page();
    void prior_page();
    void next_page();
    void last_page();
    void end_page_end();
    void sort_list();
    void reload_after_move();

    // The grid.
    void row_focus_check();
    void grid_clicked(long row);
    void grid_edited();
    int grid_item_changed();
    // Save on, navigation and the other row actions off, while a row is edited.
    void editing_state();
    // A new organisation code `code` chosen in row `row`: the number given back or drawn.
    int organisation_changed(long row, const std::string& code);
    // The stored key and name of `row` as last retrieved or saved; false for a row never stored.
    bool stored_record(long row, std::string& item_4, std::string& item_dqdm,
                       std::string& item_3) const;

    // The first completing unit picked in the picker cell of `row`.
    void pick_unit(long row);
    // Forgets a pick not saved, so that it never reaches another record.
    void forget_unit_pick();

    // Adding a record.
    void add_record();
    // Saving the current record.
    void save_record();
    // Deleting the current record.
    void delete_record();
    // Moving the current stored record to another year or category.
    void move_year();
    void move_category();
    // Required sections of the record added last are still to be entered.
    bool sections_pending() const;
    // The section radios, their editors and the print buttons.
    void bind_sections();
    void open_section();

    // The database's text of the grid's last failed statement.
    std::string db_error_;
};

}  // namespace vemo9_vuzo
