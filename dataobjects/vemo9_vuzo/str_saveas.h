#pragma once
// str_saveas: the answer of the save-as dialog w_saveas, passed by value
// (rt::ui::Parm::structure). l_format "0" marks a cancelled dialog (the other fields are then
// empty); an empty filename means that nothing is to be written.
#include <string>

namespace vemo9_vuzo {

struct str_saveas {
    std::string filename;  // the name field's text, as typed
    std::string l_format;  // "dBASE3!", "Text!" or "Excel!"; "0": cancelled
    std::string l_header;  // "true" or "false"
};

}  // namespace vemo9_vuzo
