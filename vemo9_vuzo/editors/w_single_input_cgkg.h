#pragma once
// The overview section editor: the record's one row of `vemo` in the overview form of its
// category (d_vemo_cggk, applied technology; d_vemo_cggk_jcll, soft science and basic theory),
// and its two long texts, the summary and the bulletin content, on tab pages whose forms share
// that row. Opened by the record window with a str_parm for its current record; the form's
// rules keep the derived fields (date parts, keywords, check-box groups) in step with the
// stored columns, and the classification pickers fill the discipline and library codes. The
// save checks the row, packs its check-box groups into their code columns and stores it;
// closing offers the save of unsaved changes and checks the required fields.
#include <optional>
#include <string>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9_vuzo/editors/section_save.h"

namespace vemo9_vuzo {

class w_single_input_cgkg : public rt::ui::Window {
  public:
    explicit w_single_input_cgkg(rt::ui::Session& s);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::SingleLineEdit sle_retval{*this, "sle_retval"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::Tab tab_1{*this, "tab_1"};
    rt::ui::TabPage tabpage_13_1{tab_1, "tabpage_13_1"};
    rt::dw::DataWindowControl dw_13_1{tabpage_13_1, "dw_13_1"};
    rt::ui::TabPage tabpage_13{tab_1, "tabpage_13"};
    rt::dw::DataWindowControl dw_13{tabpage_13, "dw_13"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};
    rt::ui::CommandButton cb_help{*this, "cb_help"};
    rt::ui::CommandButton cb_close{*this, "cb_close"};
    rt::ui::CommandButton cb_print{*this, "cb_print"};

    // 1 once anything in the section changed since the window opened or was last saved.
    int l_tag = 0;
    // The parameter the editor was opened with.
    str_parm lstr_parm;

    // The single-choice rules of the high-tech field, industry and social-economic goal groups
    // for the item being changed in `row` of dw_1.
    void setitem_124_1(long row);
    void setitem_125(long row);
    void setitem_200(long row);

  private:
    struct SaveDates;

    void lay_out();
    void opened();
    // The summary copied into an empty bulletin content when its page is chosen.
    void page_selected(int index);
    int item_changed(long row, const std::string& data);
    int row_read(long row);
    void item_focus_changed(long row);
    // Opens the classification picker with `levels`; a code it answers goes into
    // `code_column` of `row`; then `next` becomes the current column.
    void pick(long row, const str_multifl& levels, const char* code_column, const char* next);
    void show_help();
    // The save of the section (its button "存储") and the close that offers it ("退出").
    void save();
    void close_editor();
    // The registration date and research period rebuilt from their parts into item_121 and
    // item_8; a registration date that is no calendar date is refused.
    std::optional<SaveRefusal> write_dates(long row, SaveDates& dates);
    // f_validation of the row: "null", the first empty required column, or "" when the check
    // could not be made.
    std::string required_check(long row);
    // The form name, trimmed, when it is one of the two overview forms; "" otherwise.
    std::string overview_form() const;
};

}  // namespace vemo9_vuzo
