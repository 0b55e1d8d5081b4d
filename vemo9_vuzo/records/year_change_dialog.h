#pragma once
// The dialog that asks for the new year of a record: the record's current year shown, a new
// year in a four-character field held to 1980 to 2050 on every exit of the field and on OK,
// and one answer: the new year on OK, the current year, read again, on cancel. Cancel always
// closes, also after the range message that leaving a failing field brings. The openers differ
// in where the current year comes from, in the title and label, and in whether the field
// starts with the current year; each is a class of its own name on this one implementation.
#include <string>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/event.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace vemo9_vuzo {

class YearChangeDialog : public rt::ui::Window {
  public:
    struct Variant {
        const char* title;
        const char* current_label;  // st_curyy
        bool field_starts_with_year;
    };

    YearChangeDialog(rt::ui::Session& s, const Variant& variant);

    rt::ui::StaticText st_curyy{*this, "st_curyy"};
    rt::ui::StaticText st_dispcuryear{*this, "st_dispcuryear"};
    rt::ui::StaticText st_yy{*this, "st_yy"};
    rt::ui::SingleLineEdit sle_year{*this, "sle_year"};
    rt::ui::CommandButton cb_1{*this, "cb_1"};
    rt::ui::CommandButton cb_exit{*this, "cb_exit"};

  protected:
    // The record's current year, read from the opener each time it is asked.
    virtual std::string current_year() = 0;

  private:
    void lay_out(const Variant& variant);
    void check_year();
    void accept();

    // The focus goes back into the year field once the refusing script has ended, so that a
    // click on cancel that took the focus still runs.
    rt::ui::Event<void()> ue_refocus{*this, "ue_refocus"};
    // A refusal shown in the current user action, which OK does not repeat.
    bool refused_ = false;
};

}  // namespace vemo9_vuzo
