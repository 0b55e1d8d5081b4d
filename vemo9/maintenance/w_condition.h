#pragma once
// The condition chooser: four radio buttons choose what a search would go by and the label
// beside the entry follows the choice. Nothing opens it and nothing reads what it holds.
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_condition : public rt::ui::Window {
  public:
    explicit w_condition(rt::ui::Session& s);

    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::RadioButton rb_nf{*this, "rb_nf"};
    rt::ui::RadioButton rb_ztfl{*this, "rb_ztfl"};
    rt::ui::RadioButton rb_yyhy{*this, "rb_yyhy"};
    rt::ui::RadioButton rb_sbdw{*this, "rb_sbdw"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_1{*this, "sle_1"};
};

}  // namespace vemo9
