// What closing the intellectual-property form adds: the patents of a record that declared
// none go when its changes are discarded, and a status that needs a reason keeps the editor
// open without one.
#include <string>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "vemo9_vuzo/editors/section_code_groups.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_single_input.h"

namespace vemo9_vuzo {

void w_single_input::discard_patents() {
    // The form code as read: the bare "3" or blanks; a code never stored is neither.
    if (yitem_51.is_null() || (yitem_51.text() != "3" && !rt::trim(yitem_51.text()).empty()))
        return;
    const rt::db::Params key{lstr_parm.s_item_4, lstr_parm.s_item_dqdm};
    auto& db = sqlca();
    // The rows and the record's counts go together or not at all; closing goes on either way,
    // so that a database refusing the statements cannot hold the editor open.
    rt::db::Scope tx(db);
    if (tx.ok() && db.execute("DELETE FROM zlqk WHERE item_4 = ? AND item_dqdm = ?", key) == 0 &&
        db.execute("UPDATE vemo SET item_51_2 = 0, item_51_3 = 0 "
                   "WHERE item_4 = ? AND item_dqdm = ?",
                   key) == 0 &&
        tx.commit() == 0)
        return;
    const std::string failure = db.sqlerrtext();
    if (tx.active()) tx.rollback();
    session().message_box(rt::dw::db_error_title, failure, rt::ui::Icon::StopSign);
}

bool w_single_input::status_reasons_given() {
    const rt::Value status = dw_1.get_item_string(1, "item_32");
    // Unchanged since the last save or the read, the boxes stand for a reason never packed.
    if (is_text(status, "3")) {
        if (l_tag == 0 && is_text(mitem_32_1, ""))
            mitem_32_1 = rt::Value(ticked_codes(dw_1, 1, nonuse_reasons));
        if (is_text(mitem_32_1, "")) {
            session().message_box("错误提示", "必须指定未应用原因");
            return false;
        }
    }
    if (is_text(status, "2")) {
        if (l_tag == 0 && is_text(mtyyyfl, ""))
            mtyyyfl = rt::Value(last_ticked_code(dw_1, 1, stop_reasons));
        if (is_text(mtyyyfl, "")) {
            session().message_box("错误提示", "必须指定应用后停用原因");
            return false;
        }
    }
    return true;
}

}  // namespace vemo9_vuzo
