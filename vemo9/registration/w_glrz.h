#pragma once
// The registration window: page 1 edits the own organisation (the one row of `userid`, with the
// rules on its code and type), page 2, shown only to a management organisation, the register of
// its subordinate units (`userlist`) with its Excel list `userlist.xls`. Opened by the main frame
// with "1" or "2" (the role chosen at login) while nothing is registered, which presets the type
// of a first registration, and by the menu without a parameter. A save of page 1 sets
// gs_usertype; the main frame shows the menu of the new type once the window has closed.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/controls/tab.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_glrz : public rt::ui::Window {
  public:
    explicit w_glrz(rt::ui::Session& s);

    rt::ui::StaticText st_6{*this, "st_6"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::Tab tab_1{*this, "tab_1"};

    // Page 1: the own organisation.
    rt::ui::TabPage tabpage_1{tab_1, "tabpage_1"};
    rt::dw::DataWindowControl dw_1{tabpage_1, "dw_1"};
    rt::ui::CommandButton cb_save1{tabpage_1, "cb_save1"};
    rt::ui::CommandButton cb_exit1{tabpage_1, "cb_exit1"};

    // Page 2: the subordinate units.
    rt::ui::TabPage tabpage_2{tab_1, "tabpage_2"};
    rt::ui::CommandButton cb_excel{tabpage_2, "cb_excel"};
    rt::dw::DataStore dw_3{"d_userlist_e"};
    rt::ui::CommandButton cb_exit2{tabpage_2, "cb_exit2"};
    rt::ui::CommandButton cb_save2{tabpage_2, "cb_save2"};
    rt::ui::CommandButton cb_add{tabpage_2, "cb_add"};
    rt::ui::CommandButton cb_del{tabpage_2, "cb_del"};
    rt::ui::SingleLineEdit sle_5{tabpage_2, "sle_5"};
    rt::ui::StaticText st_5{tabpage_2, "st_5"};
    rt::ui::SingleLineEdit sle_4{tabpage_2, "sle_4"};
    rt::ui::StaticText st_4{tabpage_2, "st_4"};
    rt::ui::SingleLineEdit sle_2{tabpage_2, "sle_2"};
    rt::ui::StaticText st_3{tabpage_2, "st_3"};
    rt::ui::SingleLineEdit sle_3{tabpage_2, "sle_3"};
    rt::ui::StaticText st_2{tabpage_2, "st_2"};
    rt::ui::SingleLineEdit sle_1{tabpage_2, "sle_1"};
    rt::ui::StaticText st_1{tabpage_2, "st_1"};
    rt::dw::DataWindowControl dw_2{tabpage_2, "dw_2"};
    rt::ui::Line ln_1{tabpage_2, "ln_1"};
    rt::ui::GroupBox gb_1{tabpage_2, "gb_1"};

    // The outcome of the last save of either page: "Y" got through its checks, "N" refused.
    std::string jhexit;
    // "Y" after a unit was deleted from the list and not saved yet.
    std::string jhscbz;

    // Empties the five edit fields of a unit.
    void wf_setnull(rt::ui::SingleLineEdit& jhaddr, rt::ui::SingleLineEdit& jhzip,
                    rt::ui::SingleLineEdit& jhchecker, rt::ui::SingleLineEdit& jhemail,
                    rt::ui::SingleLineEdit& jhtel);
    // Shows address, postcode, checker, telephone and e-mail of the list's current row.
    void wf_setvalue(rt::ui::SingleLineEdit& jhaddr, rt::ui::SingleLineEdit& jhzip,
                     rt::ui::SingleLineEdit& jhchecker, rt::ui::SingleLineEdit& jhtel,
                     rt::ui::SingleLineEdit& jhemail);

  private:
    void lay_out();
    void lay_out_units();
    void bind_units();

    // Page 1.
    void selection_changed(int page);
    void exit_own();
    void save_own();
    // Whether this run may register a management organisation: the login passed the
    // management password, or it is asked for now.
    bool management_password_given();
    // Why the form's registration of type `level` may not be stored (the stored code and type
    // put back where records forbid the change); empty when it may.
    std::string own_refusal(const std::string& level);
    // Puts the stored code and type back into the form after a refusal.
    void restore(const std::string& code, const std::string& level);

    // Page 2.
    void enter_units();
    void leave_units();
    void add_unit();
    void delete_unit();
    void save_units();
    void write_excel();
    void exit_units();
    // A required column of the current row of `dw` is empty (f_validation has said which and
    // the cursor is on it), or the check could not be made.
    bool required_missing(rt::dw::DataWindowControl& dw, const char* list);
    // Stores the list or the form (the database's reason kept in db_error_); true on success.
    bool update(rt::dw::DataWindowControl& dw);

    bool password_given_ = false;
    std::string db_error_;
};

}  // namespace vemo9
