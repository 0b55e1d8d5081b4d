#pragma once
// The section editor: the record's one row of `vemo` in the form of one section, named by the
// opener in s_datawindow: project establishment and evaluation (d_vemo_lxpjjl, applied
// technology; d_vemo_pjjl_jcll, soft science and basic theory), intellectual property and
// transfer (d_vemo_zscqcgyy) and the first completing unit (d_vemo_dywcdw, d_vemo_dywcdw_jcll).
// Opened by the record window with a str_parm for its current record; the patent editor
// w_multi_input, opened from here, writes its patent summary into row 1 of dw_1 and sets l_tag.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/base/value.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_single_input : public rt::ui::Window {
  public:
    explicit w_single_input(rt::ui::Session& s);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_zlqk{*this, "cb_zlqk"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::ui::CommandButton cb_close{*this, "cb_close"};
    rt::ui::CommandButton cb_print{*this, "cb_print"};

    // 1 once the section changed since the window opened or was last saved.
    int l_tag = 0;
    // The parameter the editor was opened with, its form name trimmed.
    str_parm lstr_parm;
    // The two-digit code of the chosen non-national project source.
    std::string dfjh;
    // item_51, item_32_1 and tyyyfl as the row was read: null until then.
    rt::Value yitem_51 = rt::Value::null(rt::Type::Text);
    rt::Value mitem_32_1 = rt::Value::null(rt::Type::Text);
    rt::Value mtyyyfl = rt::Value::null(rt::Type::Text);

  private:
    // A statement that a section step holds back to run with the update of the row.
    using HeldStatement = std::function<int(rt::db::Transaction&)>;

    // The field events of dw_1 (w_single_input_events.cpp): a change, a keystroke, the row
    // read and a move of the focus.
    int item_changed(long row);
    int row_read(long row);
    int project_changed(long row);
    void property_changed(long row);
    void first_unit_changed(long row);
    void focus_changed(long row);
    // The project rules (w_single_input_project.cpp): the national plan and the project-source
    // boxes, the second-level plan class of the pending source, the funding totals.
    void national_plan_boxes(long row, const std::string& plan);
    void source_ticked(long row, std::string_view box);
    bool choose_plan_class(long row, bool after_tick);
    long plan_classes();
    int funding_totals(long row);
    void read_project(long row);
    void read_property(long row);
    void read_first_unit(long row);
    // The IP form's change rules.
    void status_changed(long row, const rt::Value& status);
    void reason_changed(long row, bool stopping_use, const rt::Value& reason);
    void transfer_mode_changed(long row, const rt::Value& mode);
    // Shows or hides the patent fields, or the software-copyright fields.
    void show_patent_fields(bool shown);
    void show_software_fields(bool shown);

    void lay_out();
    void opened();
    // The first completing unit from the institution the record belongs to, or else from the
    // installation's registration, into row 1 of a first-unit form never saved.
    void prefill_first_unit();
    void from_institution(const std::string& code);
    void from_registration();
    void open_patents();
    void show_help();
    void save();
    void close_section();
    // The checks and packing of the section the form shows; false when one refused the save.
    // A statement a step must store with the row goes into `held`.
    bool section_steps(long row, std::vector<HeldStatement>& held);
    bool project_steps(long row);
    bool patent_steps(long row, std::vector<HeldStatement>& held);
    bool transfer_steps(long row);
    bool first_unit_steps(long row);
    // A save that could not store: the database's text in its error box, when there is one,
    // then "数据存盘失败!".
    void save_failed(const std::string& db_text);
    // Closing the intellectual-property form: the patents entered through the patent list
    // of a record declaring none go when its changes are discarded; a status that needs a
    // reason keeps the editor open without one.
    void discard_patents();
    bool status_reasons_given();
    rt::db::Transaction& sqlca();
};

}  // namespace vemo9_vuzo
