#pragma once
// The cross-tabulation of the query result, "数据查询结果统计": a row field chosen in ddlb_zl
// against up to twenty values of a column field chosen in ddlb_bl (picked in w_select_bl,
// which writes them into dw_bl by name). Opened by the query workbench without a parameter,
// over which it stays modal; it reads the workbench's result grid by name and changes nothing
// there. w_query_tj.cpp holds the layout, the field lists, the list choices, the title width,
// help and exit; w_query_tj_run.cpp the run of "统计" up to its counting, w_query_tj_count.cpp
// the counting, w_query_tj_output.cpp the preview, paging, print and save of the bottom row.
//
// A field entry is its caption, 30 blanks, "/", the field code, "&" and the name of its value
// list.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

// The parts of a field entry: the caption (trimmed), the field code and the value list (as
// they stand), split at the first "/" and the first "&".
struct FieldEntry {
    std::string caption;
    std::string code;
    std::string list;
};
FieldEntry split_field_entry(std::string_view entry);

class w_query_tj : public rt::ui::Window {
  public:
    explicit w_query_tj(rt::ui::Session& s);

    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::dw::DataWindowControl dw_cgwcr{*this, "dw_cgwcr"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_cancel_preview{*this, "cb_cancel_preview"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_factor{*this, "sle_factor"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::CommandButton cb_end{*this, "cb_end"};
    rt::ui::CommandButton cb_first{*this, "cb_first"};
    rt::ui::CommandButton cb_next{*this, "cb_next"};
    rt::ui::CommandButton cb_prior{*this, "cb_prior"};
    rt::ui::CommandButton cb_preview{*this, "cb_preview"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::dw::DataWindowControl dw_bl{*this, "dw_bl"};
    rt::dw::DataWindowControl dw_zl{*this, "dw_zl"};
    rt::ui::StaticText st_bl{*this, "st_bl"};
    rt::ui::CommandButton cb_print{*this, "cb_print"};
    rt::ui::CommandButton cb_tj{*this, "cb_tj"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};
    rt::ui::StaticText st_zl{*this, "st_zl"};
    rt::dw::DataWindowControl dw_tj{*this, "dw_tj"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::DropDownListBox ddlb_bl{*this, "ddlb_bl"};
    rt::ui::DropDownListBox ddlb_zl{*this, "ddlb_zl"};

    // What the first stage of a run hands to the counting: the row field's code and value
    // list, the title, the column field's code ("" without one), whether the completing
    // persons are counted, and the number of rows of the source grid.
    struct Run {
        std::string zlzddm;
        std::string dwname;
        std::string tit;
        std::string blzddm;
        long cgwcr = 0;
        long ll_rows = 0;
    };
    const std::optional<Run>& last_run() const { return last_run_; }

    // Saves `dwindow` to `filename` in the format named (rt::dw::save_type_named: "TEXT!",
    // "EXCEL!", "DBASE3!", "CSV!", "DIF!", "WKS!" in any case), with headings when `idheader`
    // is "true" in any case (a dBASE file never has them): 1 written, -1 failed, 0 an unknown
    // format.
    int wf_saveas(const std::string& filename, const std::string& saveastype,
                  const std::string& idheader, rt::dw::DataWindow& dwindow);

  private:
    void lay_out();
    void fill_field_lists();
    void row_field_chosen();
    void column_field_chosen();
    void fit_title_width();
    void show_help();

    // The run of "统计" (w_query_tj_run.cpp).
    void run();
    bool choice_refused(const FieldEntry& row, const FieldEntry& column, bool persons);
    void lock();
    void unlock();
    void reset_cross_table();
    void load_row_values(const FieldEntry& row);
    void set_total_column();
    bool numeric_items_refused(const FieldEntry& row, const FieldEntry& column, bool persons);
    void lay_out_columns(const std::string& title);
    void retrieve_persons();
    rt::dw::DataWindow& source_grid(bool persons);

    // The output row (w_query_tj_output.cpp).
    void wire_output();
    void show_preview(bool on);
    void first_page();
    void prior_page();
    void next_page();
    void last_page();
    void print_table();
    void save();

    // The counting of a run (w_query_tj_count.cpp).
    class Progress;
    void count(const Run& run);
    void count_codes(const Run& run);
    void count_amount_items(const Run& run);

    std::optional<Run> last_run_;
};

}  // namespace vemo9_vuzo
