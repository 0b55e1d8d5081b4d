#pragma once
// The import of a registration package (`jgb.zip`, or `jgb.arj`) from another installation:
// the package's own-organisation row and register of subordinate units replace those stored,
// in one transaction, once the user confirms and the package keeps the registration rules.
// Only the two expected members are taken from the archive, into a private temporary folder
// that is removed when the import has stored them or the window closes.
#include <optional>
#include <string>

#include "runtime/archive/unpack.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_jgmdr : public rt::ui::Window {
  public:
    explicit w_jgmdr(rt::ui::Session& s);

    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_dr{*this, "cb_dr"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::StaticText st_currpath{*this, "st_currpath"};
    // The package's rows: gljg.txt and xsjg.txt.
    rt::dw::DataStore dw_1{"d_userid"};
    rt::dw::DataStore dw_2{"d_userlist"};

    // "S" once a chosen package was unpacked.
    std::string if_successarj;

  private:
    void choose_package();
    void import_package();
    // Loads the unpacked members into dw_1 and dw_2; the reason when they do not load.
    std::string load();
    // Why the loaded rows may not replace the registration; empty when they may.
    std::string refusal();
    // Replaces userid and userlist by the loaded rows in one transaction; the reason when it
    // failed (and nothing changed).
    std::string store();
    void tell(const std::string& text);

    std::optional<rt::archive::Unpacked> unpacked_;
};

}  // namespace vemo9
