#pragma once
// The statistics report window: the stored annual report of a year in a grid, the year picker,
// the buttons that compute, audit, store, preview, print, save as another format and write the
// upload file of the report, and the hidden page grids of the cover and the two tables. Other
// windows and the scripts of the report's other buttons reach it by name: its controls by
// control<T>(name), its variables by var/set_var.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"
#include "vemo9_vuzo/statistics/w_tjbb_count.h"

namespace vemo9_vuzo {

class w_tjbb : public rt::ui::Window {
  public:
    explicit w_tjbb(rt::ui::Session& session);

    rt::ui::RadioButton rb_b2{*this, "rb_b2"};  // page choice: Table 2
    rt::ui::RadioButton rb_b1{*this, "rb_b1"};  // page choice: Table 1
    rt::ui::RadioButton rb_1{*this, "rb_1"};    // page choice: the cover
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::dw::DataWindowControl dw_3{*this, "dw_3"};  // source of the save-as
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_sh{*this, "cb_sh"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};  // the report template
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::ui::CommandButton cb_print{*this, "cb_print"};
    rt::ui::CommandButton cb_saveas{*this, "cb_saveas"};
    rt::ui::CommandButton cb_preview{*this, "cb_preview"};
    rt::ui::CommandButton cb_prior{*this, "cb_prior"};
    rt::ui::CommandButton cb_next{*this, "cb_next"};
    rt::ui::CommandButton cb_first{*this, "cb_first"};
    rt::ui::CommandButton cb_end{*this, "cb_end"};
    rt::ui::SingleLineEdit sle_factor{*this, "sle_factor"};  // zoom percentage
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::CommandButton cb_tj{*this, "cb_tj"};
    rt::ui::CommandButton cb_sb{*this, "cb_sb"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};
    rt::ui::StaticText st_yy{*this, "st_yy"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::dw::DataWindowControl dw_yy{*this, "dw_yy"};    // the year picker
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};      // the report grid
    rt::dw::DataWindowControl dw_pr2{*this, "dw_pr2"};  // Table 2 page
    rt::dw::DataWindowControl dw_pr1{*this, "dw_pr1"};  // Table 1 page
    rt::dw::DataWindowControl dw_fm{*this, "dw_fm"};    // the cover

    // The replace mark: "1" while dw_1 holds a computed report whose rows replace the stored
    // rows of the shown year at the next save, "0" while its rows are the stored ones.
    std::string newid;
    // Working texts of the computation.
    std::string yyxg, zytj, zhzfzc, dwzhzczc, zhjlbc, yfryzt;
    std::string v_yyxg, v_zytj, v_zhzfzc, v_dwzhzczc, v_yyxgc, v_zytjc, v_zhzfzcc, v_dwzhzczcc;

    // A record as the computation reads it (w_tjbb_pass_record.h).
    struct PassRecord;
    // The window functions of the computation, while it counts (w_tjbb_count.h).
    void wf_settjz(long l_row, std::string_view ls_column_name, const rt::Decimal& addval);
    void wf_settjz1(long l_row, std::string_view ls_column_name, const rt::Decimal& addval);
    void wf_tj_multi(std::string_view ls_column_name, std::string_view ls_column_name1,
                     std::string_view optionvalue, std::string_view indexname,
                     const rt::Value& indexvalue, int indexnum);

    // Writes `dwindow` to `filename` as the save type `saveastype` names, with a heading row
    // when `idheader` is "true" (any letter case): 1 written, -1 failed, 0 for a name that is
    // no save type (nothing written).
    int wf_saveas(const std::string& filename, const std::string& saveastype,
                  const std::string& idheader, rt::dw::DataWindow& dwindow);

  private:
    void lay_out();
    void lay_out_buttons();
    void expose_variables();
    void open_window();
    // Reads the stored report of `year` into the grid; the replace mark and the report buttons
    // follow it.
    void show_year(const std::string& year);
    void enable_report_buttons(bool on);
    // The title of a report grid reaches the right edge of the heading of its last column.
    static void fit_title(rt::dw::DataWindowControl& dw);
    void show_help();
    // The audit of the grid against the stored rules of the report.
    void audit_report();
    // The save of the grid; the dump of the grid as "VADOVE.TXT" in the application directory
    // (false with the reason when it cannot be written).
    void save_report();
    bool store_rows(const std::string& year);
    bool write_dump(std::string& why);
    // The page choice, the preview and its page buttons, the zoom and the print.
    void wire_preview_and_print();
    // The save-as of the stored report of the chosen year (w_tjbb_saveas.cpp).
    void save_as_report();

    std::string db_error_;  // the database's text of the grid's last failed update

    // The computation (w_tjbb_tj.cpp, w_tjbb_records.cpp).
    void compute_report();
    std::string template_gaps() const;
    // The dump's failure reason when the dump could not be written.
    std::optional<std::string> run_pass(const std::string& year);
    void count_record(PassRecord& record);
    void count_into(long l_row, const rt::Decimal& v);
    void add_into(long l_row, const rt::Decimal& v);
    void count_sources(PassRecord& record);
    void count_funding(const PassRecord& record);
    void count_attributes(PassRecord& record);
    void count_application(PassRecord& record);
    void count_transfer_fields(const PassRecord& record);
    void count_persons_and_patents(const PassRecord& record);
    // After the last record: the total rows, the remainder rows and the LTZ rows
    // (w_tjbb_derived.cpp); then the dump, the report buttons and the replace mark (false with
    // the reason when the dump cannot be written).
    void complete_rows();
    bool finish_report(std::string& why);
    std::optional<ReportTally> tally_;            // while the computation counts
    std::string ls_column_name, ls_column_name1;  // type column and converted-enterprise mark
};

}  // namespace vemo9_vuzo
