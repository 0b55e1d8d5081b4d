#pragma once
// The long-text editor of the unit detail forms: a modal window without a title bar, opened
// with a key that names the opener (`w_unit_detail` or `w_unit_detail_2`), one of its long
// texts and the prompt. It edits that text of row 1 of the opener's `dw_1`, reached by the
// opener's name. "确定" writes a changed text (an emptied box clears the text) into the row
// and sets the opener's `l_tag`; "放弃" leaves the row alone. It never touches the database.
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class w_unit_filltxt : public rt::ui::Window {
  public:
    explicit w_unit_filltxt(rt::ui::Session& session);

    rt::ui::StaticText st_1{*this, "st_1"};       // the prompt
    rt::ui::MultiLineEdit mle_1{*this, "mle_1"};  // the text
    rt::ui::CommandButton cb_1{*this, "cb_1"};    // "确定"
    rt::ui::CommandButton cb_2{*this, "cb_2"};    // "放弃"

    std::string passval;  // the key received on open

  private:
    void confirm();
};

}  // namespace vemo9_vuzo
