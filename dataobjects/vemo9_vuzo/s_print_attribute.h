#pragma once
// s_print_attribute: the request and the answer of the print-options dialog w_print_page,
// passed by value (rt::ui::Parm::structure). Every field is text; copies "0" marks a
// cancelled dialog. Only collate, copies, filename, page_range and page_rangeinclude are
// read by anybody; the dialog carries the others through unchanged.
#include <string>

namespace vemo9_vuzo {

struct s_print_attribute {
    std::string collate;            // "no" after open, "YES" or "NO" once 校勘拷贝 is clicked
    std::string copies;             // decimal digits; "0": cancelled
    std::string filename;           // a file to print into; blank or empty: the printer
    std::string page_range;         // "2,5,8-10"; blank or empty: every page
    std::string page_rangeinclude;  // "0" every page of the range, "1" even, "2" odd
    std::string preview;
    std::string preview_rulers;
    std::string preview_zoom;
    std::string prompt;
    std::string scale;
    std::string printer;
};

}  // namespace vemo9_vuzo
