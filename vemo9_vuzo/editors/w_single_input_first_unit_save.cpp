// The save's checks and packing of the first completing unit: the detail an attribute needs,
// the attribute boxes into item_62 and the yes/no boxes into item_163, what the attribute
// makes void, and on the applied-technology form the conversion demand.
#include <string>

#include "vemo9_vuzo/editors/section_code_groups.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_single_input.h"

namespace vemo9_vuzo {

namespace {

// A column that holds a value other than `text`; a null one holds none.
bool holds_other_than(const rt::Value& v, std::string_view text) {
    return !v.is_null() && v.text() != text;
}

}  // namespace

bool w_single_input::first_unit_steps(long row) {
    rt::ui::Session& s = session();
    const rt::Value ownership = dw_1.get_item_string(row, "item_41_3");
    // Blanks are an ownership here: only a missing one is refused.
    if (ticked(dw_1, row, "dwsx3") && (ownership.is_null() || ownership.text().empty())) {
        refuse_save(s, dw_1, {"系统提示", "企业所有制属性必填！", "item_41_3"});
        return false;
    }
    if (ticked(dw_1, row, "dwsx5") && is_empty(dw_1.get_item_string(row, "dwsx_qt_sm"))) {
        refuse_save(s, dw_1, {"系统提示", "单位属性为“其他”时请具体说明", "dwsx_qt_sm"});
        return false;
    }
    if (holds_other_than(dw_1.get_item_string(row, "dwsx5"), "1"))
        dw_1.set_item(row, "dwsx_qt_sm", rt::Value(""));
    dw_1.set_item(row, unit_attribute.stored,
                  rt::Value(last_ticked_code(dw_1, row, unit_attribute)));
    if (ticked(dw_1, row, "kyzzqy1")) dw_1.set_item(row, "item_163", rt::Value("1"));
    if (ticked(dw_1, row, "kyzzqy2")) dw_1.set_item(row, "item_163", rt::Value("0"));
    if (holds_other_than(dw_1.get_item_string(row, "dwsx3"), "1")) {
        dw_1.set_item(row, "item_41_3", rt::Value(""));
        dw_1.set_item(row, "item_163", rt::Value("0"));
    }
    if (lstr_parm.s_datawindow != "d_vemo_dywcdw") return true;

    const rt::Value method = dw_1.get_item_string(row, "ncqzhfs");
    if (is_text(method, "9") && is_empty(dw_1.get_item_string(row, "ncqzhfs_qt"))) {
        refuse_save(s, dw_1, {"系统提示", "拟采取的转化方式为“其他”时请具体说明", "ncqzhfs_qt"});
        return false;
    }
    if (dw_1.get_item_string(row, "zhxqyx").is_null()) dw_1.set_item(row, "zhxqyx", rt::Value("0"));
    if (holds_other_than(method, "9")) dw_1.set_item(row, "ncqzhfs_qt", rt::Value(""));
    return true;
}

}  // namespace vemo9_vuzo
