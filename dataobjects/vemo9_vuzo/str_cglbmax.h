#pragma once
// str_cglbmax: the parameter of the start-value dialog of approved registration numbers,
// passed by value: rt::ui::Parm::structure(str_cglbmax{...}) and read with
// parm().get<str_cglbmax>(). cgs is the proposed start serial of the approved registration
// numbers of the year and category, which the dialog offers; cglb the category code
// `item_cglb` ("1" 应用技术, "2" 软科学, "3" 基础理论).
#include <string>

namespace vemo9_vuzo {

struct str_cglbmax {
    long cgs = 0;
    std::string cglb;
};

}  // namespace vemo9_vuzo
