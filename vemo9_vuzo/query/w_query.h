#pragma once
// The query workbench: the records of a range of years and a category in the result grid,
// with paging, the way into a record and the buttons of the query outputs. Opened by the main
// menu without a parameter; a response window without a title bar, left only by "退出". Its
// scripts are split by concern: w_query.cpp (layout, opening, rights, help, exit, launchers),
// w_query_grids.cpp (the category switch and the column lists), w_query_retrieve.cpp (the
// retrieval, its progress box, the re-arm and "恢复") and w_query_navigation.cpp (the
// current-record display, paging, click and double-click), w_query_filter.cpp (the filter
// band) and w_query_values.cpp (the value lists of its columns); w_query_marks.cpp (the row
// marks, the merge into an institution and the save of both batch actions),
// w_query_numbering.cpp (approved registration numbers) and w_query_sort.cpp (the sort picker
// and the project summary's launcher).
//
// The windows of the query outputs, the cross-tabulation and the export reach it by name only:
// session().get("w_query").control<T>(name) for every control below. The column lists hold
// one entry per catalogue column: its tag, fifty blanks, "/" and its name.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/dw/control/datawindow_control.h"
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

class GridChanges;

class w_query : public rt::ui::Window {
  public:
    explicit w_query(rt::ui::Session& s);

    // Top bar.
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::StaticText st_yy{*this, "st_yy"};
    rt::dw::DataWindowControl dw_yy{*this, "dw_yy"};
    rt::ui::StaticText st_4{*this, "st_4"};
    rt::dw::DataWindowControl dw_yy1{*this, "dw_yy1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::DropDownListBox ddlb_zblb{*this, "ddlb_zblb"};
    rt::ui::CommandButton cb_find{*this, "cb_find"};
    rt::ui::CommandButton cb_4{*this, "cb_4"};
    rt::ui::CommandButton cb_tj{*this, "cb_tj"};
    rt::ui::CommandButton cb_3{*this, "cb_3"};
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};
    // The result and the row below it.
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_top{*this, "cb_top"};
    rt::ui::CommandButton cb_prior{*this, "cb_prior"};
    rt::ui::CommandButton cb_next{*this, "cb_next"};
    rt::ui::CommandButton cb_bott{*this, "cb_bott"};
    rt::ui::GroupBox gb_2{*this, "gb_2"};
    rt::ui::RadioButton rb_add{*this, "rb_add"};
    rt::ui::RadioButton rb_remove{*this, "rb_remove"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::CommandButton cb_sort{*this, "cb_sort"};
    rt::ui::CommandButton cb_saveas{*this, "cb_saveas"};
    rt::ui::CommandButton cb_selefd{*this, "cb_selefd"};
    rt::ui::CommandButton cb_gbtxt{*this, "cb_gbtxt"};
    rt::ui::CommandButton cb_5{*this, "cb_5"};
    // The filter band.
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::DropDownListBox ddlb_colname{*this, "ddlb_colname"};
    rt::ui::DropDownListBox ddlb_op{*this, "ddlb_op"};
    rt::ui::DropDownListBox ddlb_data{*this, "ddlb_data"};
    rt::ui::CommandButton cb_addbds{*this, "cb_addbds"};
    rt::ui::CommandButton cb_clsbds{*this, "cb_clsbds"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_zkh{*this, "cb_zkh"};
    rt::ui::CommandButton cb_ykh{*this, "cb_ykh"};
    rt::ui::CommandButton cb_and{*this, "cb_and"};
    rt::ui::CommandButton cb_or{*this, "cb_or"};
    rt::ui::CommandButton cb_not{*this, "cb_not"};
    rt::ui::CommandButton cb_query{*this, "cb_query"};
    rt::ui::CommandButton cb_reset{*this, "cb_reset"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::MultiLineEdit mle_1{*this, "mle_1"};
    // Never shown: column catalogues, the export's working grids, the unit picker's answer.
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};
    rt::dw::DataWindowControl dw_3{*this, "dw_3"};
    rt::ui::DropDownListBox ddlb_colname_all{*this, "ddlb_colname_all"};
    rt::dw::DataWindowControl dw_8{*this, "dw_8"};
    rt::dw::DataWindowControl dw_wcr{*this, "dw_wcr"};
    rt::dw::DataWindowControl dw_wcrk{*this, "dw_wcrk"};
    rt::dw::DataWindowControl dw_wcdw{*this, "dw_wcdw"};
    rt::dw::DataWindowControl dw_wcdwk{*this, "dw_wcdwk"};
    rt::dw::DataWindowControl dw_jdmd{*this, "dw_jdmd"};
    rt::dw::DataWindowControl dw_jdmdk{*this, "dw_jdmdk"};
    rt::dw::DataWindowControl dw_zlqk{*this, "dw_zlqk"};
    rt::dw::DataWindowControl dw_zlqkk{*this, "dw_zlqkk"};
    rt::dw::DataWindowControl dw_unit{*this, "dw_unit"};
    rt::dw::DataWindowControl dw_unitexpert{*this, "dw_unitexpert"};
    rt::ui::SingleLineEdit sle_retval{*this, "sle_retval"};

    // The current category: " " for all, else the code item_cglb holds.
    std::string l_cglb = " ";
    // The row count as last counted, and the row the current-record text shows.
    long rec_count = 0;
    long cur_row = 0;

    rt::ui::Event<void()> user_locrec{*this, "user_locrec"};
    rt::ui::Event<void()> user_open{*this, "user_open"};

  private:
    void lay_out_top();
    void lay_out_result();
    void lay_out_filter();
    void lay_out_hidden();
    void bind_grids();
    void bind_retrieval();
    void bind_navigation();
    void bind_filter();

    // Opening, rights, help.
    void open_window();
    void prepare_workbench();
    void fill_year_picker(rt::dw::DataWindowControl& picker);
    void apply_rights();
    void show_help();

    // The category switch and the column lists.
    void category_changed(int position);
    // Empties `list` and fills it with the entries of the columns of `catalogue`.
    static void build_column_list(rt::ui::DropDownListBox& list,
                                  const rt::dw::DataWindowControl& catalogue);
    void rebuild_filter_columns();

    // Retrieval.
    void retrieve();
    int retrieval_started();
    int row_retrieved();
    void retrieval_ended();
    void close_progress_box();
    void year_changed();
    void reset_filter();

    // The filter band and the value lists of its columns.
    void add_condition();
    void insert_into_expression(std::string_view text);
    void apply_filter();
    void column_chosen();

    // Navigation.
    void refresh_current_record();
    void show_position(long row);
    void highlight(long row);
    void top_page();
    void prior_page();
    void next_page();
    void last_page();
    void grid_clicked(long row);
    void grid_doubleclicked(long row);

    // Row marks and the batch actions on the marked rows.
    void bind_batch();
    void mark_all(const char* mark);
    void merge();
    void number_records();
    // Runs `writes` (bound statements on sqlca; false when one fails) and the grid's update in
    // one transaction. On failure all of it is rolled back, `changes` are put back and the
    // failure box shows the database's text; true when everything was stored.
    bool save_batch(GridChanges& changes, const std::function<bool()>& writes);
    void sort_result();

    // The text of the grid's database error while a batch save runs (its own box stays away).
    bool batch_saving_ = false;
    std::string batch_error_;
};

}  // namespace vemo9_vuzo
