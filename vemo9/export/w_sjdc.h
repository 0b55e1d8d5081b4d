#pragma once
// The export window: the records not yet exported, chosen one by one or in bulk, sorted by a
// column, written as a record package into a folder the user picks, logged under a new export
// batch and, for a management organisation, marked as exported. The second page, the batches
// exported before, is shown to a management organisation only.
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_sjdc : public rt::ui::Window {
  public:
    explicit w_sjdc(rt::ui::Session& s);

    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::Tab tab_1{*this, "tab_1"};

    rt::ui::TabPage tabpage_1{tab_1, "tabpage_1"};
    rt::ui::StaticText st_1{tabpage_1, "st_1"};
    rt::ui::StaticText sle_1{tabpage_1, "sle_1"};
    rt::ui::CommandButton cb_1{tabpage_1, "cb_1"};
    rt::ui::CommandButton cb_2{tabpage_1, "cb_2"};
    rt::ui::ListBox lb_2{tabpage_1, "lb_2"};
    rt::ui::CommandButton cb_dc{tabpage_1, "cb_dc"};
    rt::ui::CommandButton cb_exit{tabpage_1, "cb_exit"};
    rt::ui::GroupBox gb_1{tabpage_1, "gb_1"};
    rt::ui::DropDownListBox ddlb_sortcol{tabpage_1, "ddlb_sortcol"};
    rt::ui::RadioButton rb_asc{tabpage_1, "rb_asc"};
    rt::ui::RadioButton rb_desc{tabpage_1, "rb_desc"};
    rt::ui::GroupBox gb_2{tabpage_1, "gb_2"};
    rt::ui::RadioButton rb_3{tabpage_1, "rb_3"};
    rt::ui::RadioButton rb_4{tabpage_1, "rb_4"};
    rt::ui::StaticText st_3{tabpage_1, "st_3"};
    rt::ui::StaticText st_4{tabpage_1, "st_4"};
    rt::ui::DropDownListBox ddlb_year{tabpage_1, "ddlb_year"};
    rt::ui::RadioButton rb_5{tabpage_1, "rb_5"};
    rt::ui::RadioButton rb_6{tabpage_1, "rb_6"};
    rt::dw::DataWindowControl dw_1{tabpage_1, "dw_1"};
    rt::dw::DataWindowControl dw_sm{tabpage_1, "dw_sm"};
    rt::ui::StaticText st_7{tabpage_1, "st_7"};
    rt::ui::StaticText st_status{tabpage_1, "st_status"};

    rt::ui::TabPage tabpage_2{tab_1, "tabpage_2"};
    rt::ui::StaticText st_1_1{tabpage_2, "st_1_1"};
    rt::ui::StaticText sle_1_1{tabpage_2, "sle_1_1"};
    rt::ui::CommandButton cb_1_1{tabpage_2, "cb_1_1"};
    rt::ui::CommandButton cb_2_1{tabpage_2, "cb_2_1"};
    rt::ui::ListBox lb_2_1{tabpage_2, "lb_2_1"};
    rt::ui::GroupBox gb_3{tabpage_2, "gb_3"};
    rt::ui::StaticText st_5{tabpage_2, "st_5"};
    rt::ui::DropDownListBox ddlb_1{tabpage_2, "ddlb_1"};
    rt::ui::StaticText st_6{tabpage_2, "st_6"};
    rt::ui::SingleLineEdit sle_pc{tabpage_2, "sle_pc"};
    rt::ui::Picture p_1{tabpage_2, "p_1"};
    rt::ui::ListBox lb_pc{tabpage_2, "lb_pc"};
    rt::ui::ListBox lb_3{tabpage_2, "lb_3"};
    rt::ui::RadioButton rb_7{tabpage_2, "rb_7"};
    rt::ui::CommandButton cb_3{tabpage_2, "cb_3"};
    rt::ui::CommandButton cb_exit2{tabpage_2, "cb_exit2"};
    rt::dw::DataWindowControl dw_2{tabpage_2, "dw_2"};
    rt::ui::StaticText st_status_1{tabpage_2, "st_status_1"};
    rt::ui::GroupBox gb_1_1{tabpage_2, "gb_1_1"};
    rt::ui::DropDownListBox ddlb_sortcol_1{tabpage_2, "ddlb_sortcol_1"};
    rt::ui::RadioButton rb_asc_1{tabpage_2, "rb_asc_1"};
    rt::ui::RadioButton rb_desc_1{tabpage_2, "rb_desc_1"};

    rt::ui::CommandButton cb_4{*this, "cb_4"};
    rt::ui::SingleLineEdit sle_5{*this, "sle_5"};
    // The catalogue of the sortable columns: only its column descriptions are read.
    rt::dw::DataWindowControl dw_sort{*this, "dw_sort"};

    // Sort direction, "a" or "d"; empty until a direction is clicked.
    std::string is_sort_sequence;
    // The drive chosen last on either page, with its trailing "/".
    std::string dir;
    // "Y" when the last run found secret records among the chosen ones, else "N".
    std::string sfsm;
    // The DataWindow object that the batch list is built from once the user chooses a year
    // or batches.
    std::string dwsyntax;

    // Sorts dw_1 by the column an entry of ddlb_sortcol names (what follows its first "/", or
    // the whole entry) in the direction `as_sort_sequence`.
    void wf_sort_dw(std::string as_column, const std::string& as_sort_sequence);

  private:
    void lay_out();
    void lay_out_page_1();
    void lay_out_page_2();
    void bind_page_1();
    void bind_folders();
    void open_window();
    void fill_sort_columns();
    void fill_years();
    void help();
    void exit();

    // Choice of records.
    void load_all();
    void load_year();
    // Gives dw_1 `object` and retrieves it (with the year for d_o_vemo_year); the row count,
    // or -1 after showing the database's text with dw_1 emptied.
    long retrieve_list(const char* object);
    void clear_marks();
    void clear_secret_marks();
    // Shows the database's text of a failed retrieval.
    void retrieval_failed();

    // Target folder, for the area of either page.
    struct FolderArea {
        rt::ui::StaticText& path;
        rt::ui::CommandButton& drives;
        rt::ui::CommandButton& folders;
        rt::ui::ListBox& drive_list;
        bool hint;  // the folder button shows the hint box first
    };
    void show_drives(FolderArea& area);
    void pick_drive(FolderArea& area);
    void choose_target(FolderArea& area);
    FolderArea area_1_;
    FolderArea area_2_;

    // The export run.
    void export_records();
    void progress(const std::string& text, bool paint);

    // The page of exported records.
    void bind_page_2();
    void page_changed(int index);
    void refresh_batches();
    void change_year();
    // Fills lb_pc with the batch numbers that the log holds for `year`.
    void fill_batch_numbers(const std::string& year);
    // Builds dw_2 from dwsyntax and retrieves the rows of these batches of the year in ddlb_1.
    long retrieve_batches(const std::vector<std::string>& batches);
    void mark_batches(const char* mark, long rows);
    void exported_count();
    void pick_batches();

    // The re-export of the marked rows of the batch list.
    void reexport_records();

    std::string db_error_;
};

}  // namespace vemo9
