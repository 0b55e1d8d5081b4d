#pragma once
// The category change of the record window's current record. Opened without a parameter; the
// answer is the code of the chosen category when it differs from the one the record window
// lists, that listed name on cancel or on OK without a change, "" when the list shows none.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_lr_cglb : public rt::ui::Window {
  public:
    explicit w_lr_cglb(rt::ui::Session& s);

    rt::ui::StaticText st_curyy{*this, "st_curyy"};
    rt::ui::StaticText st_dispcurlb{*this, "st_dispcurlb"};
    rt::ui::StaticText st_yy{*this, "st_yy"};
    rt::ui::DropDownListBox ddlb_1{*this, "ddlb_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};

  private:
    void lay_out();
    void accept();
    // The name of the category the record window lists.
    std::string listed() const;
};

}  // namespace vemo9_vuzo
