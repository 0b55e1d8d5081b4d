#pragma once
// str_saveas: the answer of the save-as dialog w_saveas, passed by value:
// rt::ui::Parm::structure(str_saveas{...}). `filename` the file named (not checked, possibly
// empty); `l_format` "dBASE3!", "Text!" or "Excel!", or "0" when the dialog was cancelled;
// `l_header` "true" or "false".
#include <string>

namespace vemo9_vuzo {

struct str_saveas {
    std::string filename;
    std::string l_format;
    std::string l_header;
};

}  // namespace vemo9_vuzo
