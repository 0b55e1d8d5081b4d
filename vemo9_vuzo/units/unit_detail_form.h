#pragma once
// The detail forms of the unit registry, which are twins: `w_unit_detail` shows one top-level
// unit, `w_unit_detail_2` one sub-unit, each one row of table `unit` opened with the unit's
// code, "/" and its name (the first 10 characters are the code). What differs is a Variant.
//
// A unit's classification codes are stored as runs (codes each followed by ";") and shown as
// slots: a code column (sxkflN, sgxjsN) naming its code through a drop-down list, and beside it
// a picker cell (xkflN, gxjsN) that opens the classification picker when the focus enters it.
// The long texts pass the focus to the long-text editor, which writes into row 1 of `dw_1`
// by this window's name and sets its `l_tag`. Every served field hands the focus on to
// `item_61`. The modified flag `l_tag` is exposed by name.
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class unit_detail_form : public rt::ui::Window {
  public:
    // One run: the slots `first` to `first` + 9 of a family ("xkfl" or "gxjs"), stored in
    // `column`, named `caption` on the form.
    struct Run {
        const char* family;
        int first;
        const char* column;
        const char* caption;
    };
    // A long text and the key that opens the editor on it.
    struct LongText {
        const char* column;
        const char* key;
    };
    struct Variant {
        const char* title;
        const char* data_object;
        std::vector<Run> runs;
        std::vector<LongText> long_texts;
        bool sub_unit;  // the sub-unit form's icon and font
    };

    unit_detail_form(rt::ui::Session& s, const Variant& variant);

    rt::dw::DataWindowControl dw_1{*this, "dw_1"};
    rt::ui::CommandButton cb_save{*this, "cb_save"};         // "存储"
    rt::ui::CommandButton cb_2{*this, "cb_2"};               // "退出"
    rt::ui::SingleLineEdit sle_retval{*this, "sle_retval"};  // the picker's last answer

    int l_tag = 0;

  private:
    // Splits each stored run of `row` into its slots.
    void unpack(long row);
    // Packs the slots into their runs, checks the required fields and writes the row.
    void save();
    // Asks before closing while the row is modified, saving on Yes.
    void exit();
    // Opens the picker or the editor for the field that the focus entered.
    void serve_focus(long row);
    // Opens the classification picker for the cell `cell` and fills or empties its slot.
    void pick(long row, const std::string& cell);
    void mark_modified();

    const Variant& variant_;
    std::string db_error_;
};

}  // namespace vemo9_vuzo
