#pragma once
// The import of a plan-class package (`dfjhxx.zip`, or `dfjhxx.arj`) from another
// installation: its rows replace every second-level plan class, in one transaction, once the
// user confirms. Only the member `dfjhxx.txt` is taken from the archive, into a private
// temporary folder that is removed when the import has stored it, when another file is
// chosen or when the window closes. The copies of the classes in ktly_gjjh are left alone:
// the editor rebuilds them at its next save.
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

class w_dfjhxxdr : public rt::ui::Window {
  public:
    explicit w_dfjhxxdr(rt::ui::Session& s);

    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
    rt::ui::CommandButton cb_dr{*this, "cb_dr"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::StaticText st_currpath{*this, "st_currpath"};
    // The package's rows until they are stored.
    rt::dw::DataStore dw_1{"d_cdxx_dfjhxx_export"};

  private:
    void choose_package();
    void import_package();
    // Loads the unpacked member into dw_1: "" when rows were loaded, otherwise the failure
    // message (the reason on its second line where there is one).
    std::string load();
    void tell(const std::string& text);

    std::optional<rt::archive::Unpacked> unpacked_;
};

}  // namespace vemo9
