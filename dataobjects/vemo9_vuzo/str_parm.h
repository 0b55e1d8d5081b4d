#pragma once
// str_parm: the parameter of the section editors, the multi-row editor and the record detail
// view, passed by value: rt::ui::Parm::structure(str_parm{...}) and read with
// parm().get<str_parm>(). s_title is the section's caption (the window title; the detail view
// gets the record's category there), s_item_4 and s_item_dqdm the record key, s_datawindow the
// form the editor shows (also its list name in `cgbtb`), s_item_3 the record's name, s_sjdc its
// export flag (read by none of the receivers).
#include <string>

namespace vemo9_vuzo {

struct str_parm {
    std::string s_title;
    std::string s_item_4;
    std::string s_item_dqdm;
    std::string s_datawindow;
    std::string s_item_3;
    std::string s_sjdc;
};

}  // namespace vemo9_vuzo
