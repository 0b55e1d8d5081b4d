#pragma once
// The help-text editor: writes the title and text of one help key into `window_h_t`. Only the
// invisible menu item "设置帮助信息" opens it, so no user reaches it. A popup beside the other
// windows; it starts empty and loads nothing: "存储" first shows the key when it is stored
// ("*" when it is new), then replaces that row's title and text, or inserts the row.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_help_input : public rt::ui::Window {
  public:
    explicit w_help_input(rt::ui::Session& session);

    rt::ui::StaticText st_1{*this, "st_1"};             // "窗口名:"
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};       // the help key, as typed
    rt::ui::StaticText st_2{*this, "st_2"};             // "标题:"
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};       // the title
    rt::ui::StaticText st_3{*this, "st_3"};             // "帮助信息:"
    rt::ui::MultiLineEdit mle_help{*this, "mle_help"};  // the text
    rt::ui::CommandButton cb_print{*this, "cb_print"};  // "存储"
    rt::ui::CommandButton cb_close{*this, "cb_close"};  // "退出"

  private:
    void save();
    // The text field takes the client area less margins; the buttons follow its bottom.
    void lay_out(int width, int height);
};

}  // namespace vemo9
