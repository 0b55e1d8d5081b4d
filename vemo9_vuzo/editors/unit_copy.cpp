#include "vemo9_vuzo/editors/unit_copy.h"

namespace vemo9_vuzo {

void copy_unit_fields(rt::ui::Session& session, rt::dw::DataWindow& dw, long row,
                      const std::vector<UnitField>& fields, const std::string& unit_name) {
    std::string left_out;
    for (const UnitField& f : fields) {
        if (dw.set_item(row, f.column, f.value) == 1) continue;
        if (!left_out.empty()) left_out += "、";
        left_out += f.caption;
    }
    if (left_out.empty()) return;
    session.message_box("系统提示", "单位“" + unit_name + "”的" + left_out +
                                        "超出了库中所能接受的长度，未复制到成果中！");
}

}  // namespace vemo9_vuzo
