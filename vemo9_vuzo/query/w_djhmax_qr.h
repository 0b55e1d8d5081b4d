#pragma once
// The start value of approved registration numbers, "赋登记号". Opened with a str_cglbmax: the
// proposed start serial, shown in sle_y, and the category, named in st_2. "确定" answers the
// typed number cut to a whole number (a text that is no number is refused with "请输入数字"),
// "取消" answers -1, the close box null.
#include "dataobjects/vemo9_vuzo/str_cglbmax.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_djhmax_qr : public rt::ui::Window {
  public:
    explicit w_djhmax_qr(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_y{*this, "sle_y"};
    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};

    // The proposed start serial as received.
    long maxdjh_i = 0;

  private:
    void lay_out();
    void open_dialog();
    void accept();
};

}  // namespace vemo9_vuzo
