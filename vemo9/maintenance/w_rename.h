#pragma once
// The re-coding of a record package: the package chosen, written under one organisation code
// (or a completing unit's "cgsbqy"), is written again beside it as "cgsb" + the new code +
// ".zip" with its members, byte for byte, under the new code's names. The members are taken
// into a private folder; the chosen archive is never changed and its folder never receives a
// member file. Touches no table.
#include <filesystem>
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class w_rename : public rt::ui::Window {
  public:
    explicit w_rename(rt::ui::Session& s);

    rt::ui::CommandButton cb_6{*this, "cb_6"};
    rt::ui::StaticText sle_1{*this, "sle_1"};
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_2{*this, "sle_2"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};
    rt::ui::StaticText st_currpath{*this, "st_currpath"};

  private:
    void choose_package();
    void recode();
    // The re-coding after the checks of the code; the text of the box that ends it, or "" when
    // the user said No at the question.
    std::string recode_to(const std::string& new_code, rt::ui::Icon& icon);

    std::filesystem::path ls_path_;
    std::string ls_file_;
};

}  // namespace vemo9
