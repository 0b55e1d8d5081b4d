// The record window: the first completing unit of a record, picked from the institution
// registry in the grid's picker cell. The pick is written into the row; the save copies the
// institution's details into the record.
#include <string>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/base/strings.h"
#include "runtime/ui/parm.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

std::string text_of(const rt::Value& v) {
    return v.is_null() ? std::string() : v.to_text();
}

}  // namespace

void w_vuzo::forget_unit_pick() {
    ifunitchanged = false;
    for (auto* field :
         {&unitname, &vitem_420, &vitem_37, &vitem_38, &vitem_60, &vitem_62, &vitem_163,
          &vitem_41_3, &vitem_64, &vitem_39, &vitem_40, &vitem_41, &vitem_41_2, &vitem_61})
        field->clear();
}

void w_vuzo::pick_unit(long row) {
    if (row < 1) return;
    const rt::Value previous_name = dw_vuzo.get_item(row, "item_9");
    const rt::Value previous_code = dw_vuzo.get_item(row, "outcomebelong");
    if (dw_vuzo.get_column_name() != "item_9a" || (l_tag != 0 && l_tag != 2)) return;
    rt::ui::Parm answer = session().open_with_parm(
        "w_selectunit",
        rt::ui::Parm::structure(str_multifl{"d_cdxx_unit1", "d_cdxx_unit2", "", "", "单位名称"}));
    const std::string code = rt::trim(answer.text_or(""));
    if (code.empty()) return;

    auto& sqlca = session().app<vemo9::Application>().sqlca;
    std::vector<rt::Value> unit;
    int found = sqlca.select_row(
        "SELECT item_9, item_420, item_37, item_38, item_60, item_62, item_163, item_41_3, "
        "item_64, item_39, item_40, item_41, item_41_2, item_61 FROM unit "
        "WHERE trim(unitcode) = ?",
        {rt::Value(code)}, unit);
    if (found < 0) {
        session().message_box("系统提示", "无法读取单位库：" + sqlca.sqlerrtext());
        return;
    }
    if (found == 100) {
        session().message_box("系统提示", "所选单位在单位库中不存在！");
        return;
    }
    forget_unit_pick();
    std::string* fields[] = {&unitname, &vitem_420, &vitem_37,   &vitem_38, &vitem_60,
                             &vitem_62, &vitem_163, &vitem_41_3, &vitem_64, &vitem_39,
                             &vitem_40, &vitem_41,  &vitem_41_2, &vitem_61};
    for (std::size_t i = 0; i < unit.size(); ++i)
        *fields[i] = text_of(unit[i]);

    dw_vuzo.set_item(row, "item_9", unit[0]);
    dw_vuzo.set_item(row, "outcomebelong", code);
    dw_vuzo.set_column("item_3");

    bool other_name =
        !previous_name.is_null() && !unit[0].is_null() && previous_name.to_text() != unitname;
    bool row_changed = text_of(previous_name) != unitname || text_of(previous_code) != code ||
                       previous_name.is_null() != unit[0].is_null();
    if (other_name) {
        ifunitchanged = true;
        l_tag = 1;
    } else if (row_changed && l_tag == 0) {
        l_tag = 1;
    }
    if (other_name || row_changed) user_locrec.post();
}

}  // namespace vemo9_vuzo
