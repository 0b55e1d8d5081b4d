#pragma once
// The help window: shows, read only, the help text it is opened with (the caller has looked
// it up with f_open_title into v_help) until "关闭"; the caller waits meanwhile. Its title is
// always "帮助信息": the help title v_title is shown nowhere.
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_help : public rt::ui::Window {
  public:
    explicit w_help(rt::ui::Session& session);

    rt::ui::MultiLineEdit mle_1{*this, "mle_1"};  // the text, display only
    rt::ui::CommandButton cb_1{*this, "cb_1"};    // "关闭"
};

}  // namespace vemo9
