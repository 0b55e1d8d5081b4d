#pragma once
// str_multifl: the parameter of the tree pickers (the classification picker and the unit
// picker), passed by value: rt::ui::Parm::structure(str_multifl{...}). fl1_dwname names the
// DataWindow object that lists the items under the heading item, fl2_dwname the one that lists
// the children of such an item (one text argument: the parent's code); fl3_dwname and
// fl4_dwname those of the levels below, where a picker has them. fl_label is the caption, also
// the label of the heading item.
#include <string>

namespace vemo9_vuzo {

struct str_multifl {
    std::string fl1_dwname;
    std::string fl2_dwname;
    std::string fl3_dwname;
    std::string fl4_dwname;
    std::string fl_label;
};

}  // namespace vemo9_vuzo
