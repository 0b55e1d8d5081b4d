#pragma once
// The counter table rebuild dialog. Opened without a parameter; the ini flag "lauto" of
// section "sjdr" fixes its mode at opening: "1" rebuilds at once without buttons and closes,
// anything else waits for "执行" or "退出". Both buttons leave the flag at "0". It closes with
// 1 when the table was rebuilt, 0 when left by "退出", -1 when the rebuild failed; the close
// box gives null.
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_jsxh_prompt : public rt::ui::Window {
  public:
    explicit w_jsxh_prompt(rt::ui::Session& s);

    rt::ui::Picture p_1{*this, "p_1"};
    rt::ui::MultiLineEdit mle_1{*this, "mle_1"};
    rt::ui::MultiLineEdit mle_2{*this, "mle_2"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::StaticText st_jls{*this, "st_jls"};
    rt::ui::CommandButton cb_js{*this, "cb_js"};
    rt::ui::CommandButton cb_cancel{*this, "cb_cancel"};

    // The flag as read at opening.
    std::string lauto;

  private:
    void lay_out();
    void open_dialog();
    void rebuild();
    void leave();
    // Writes "0" to the flag; a failed write is shown.
    void reset_flag();
};

}  // namespace vemo9_vuzo
