// The duplicate check: the loaded records, sorted by name, are compared one by one with the
// stored records of the same trimmed name and first completing unit. The first loaded record
// that has stored namesakes opens their list and becomes the current row, so that either copy
// can be deleted; a pass without namesakes opens the store.
#include "runtime/base/strings.h"
#include "runtime/ui/parm.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/import/w_vemo_pc1.h"

namespace vemo9 {

namespace {

rt::Value trimmed(const rt::Value& v) {
    return v.is_null() ? v : rt::Value(rt::trim(v.text()));
}

}  // namespace

void w_sjdr_copy::check_duplicates() {
    st_cc.visible(true);
    st_3.visible(true);
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    dw_1.set_sort("item_3 A");
    dw_1.sort();
    long found = 0;
    str_same_name same;
    for (long row = 1; row <= dw_1.row_count() && !found; ++row) {
        st_3.text(std::to_string(row));
        session().repaint();
        rt::Value name = trimmed(dw_1.get_item_string(row, "item_3"));
        rt::Value unit = trimmed(dw_1.get_item_string(row, "item_9"));
        dw_1.set_item(row, "item_3", name);
        // A null name or unit equals nothing.
        if (name.is_null() || unit.is_null()) continue;
        if (dw_cgmpc.retrieve(name, unit) > 0) {
            found = row;
            same = {name.text(), unit.text()};
        }
    }
    if (!found) {
        st_cc.visible(false);
        st_3.visible(false);
        cb_pc.enabled(false);
        cb_save.enabled(true);
        session().message_box("提示信息", "请进行存储!!!");
        return;
    }
    session().open_with_parm("w_vemo_pc1", rt::ui::Parm::structure(same));
    st_cc.visible(false);
    st_3.visible(false);
    dw_1.scroll_to_row(found);
    dw_1.set_focus();
    dw_1.set_column("item_3");
    cb_del.enabled(true);
}

}  // namespace vemo9
