#pragma once
// The code-table update: one code table chosen from the list is replaced whole, in one
// transaction, by the rows of its package (`ztflb.zip` and the like). Only the table's member
// is taken from the archive, into a private temporary folder that goes when another table or
// package is chosen or the window closes; the current directory is never changed.
#include <optional>
#include <string>

#include "runtime/archive/unpack.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"
#include "vemo9/maintenance/code_tables.h"

namespace vemo9 {

class w_syst_import : public rt::ui::Window {
  public:
    explicit w_syst_import(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::StaticText st_currpath{*this, "st_currpath"};
    rt::ui::CommandButton cb_dr{*this, "cb_dr"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};
    // The package's rows until they are stored; nothing shows them.
    rt::dw::DataStore dw_1;

    // The chosen table's package name in lower case, and "S" once its member was unpacked.
    std::string import_file;
    std::string if_successarj;

  private:
    void choose_table(int index);
    void choose_package();
    void import_package();
    void drop_unpacking();
    void tell(const std::string& text);

    const code_tables::CodeTable* chosen_ = nullptr;
    std::optional<rt::archive::Unpacked> unpacked_;
};

}  // namespace vemo9
