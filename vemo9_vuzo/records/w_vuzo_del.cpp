// The record window: deleting the current record. The record row, the count-out of its group,
// its child rows and, for a reported record, its export-log rows go as one unit: all of it, or
// nothing. Every statement uses the row's stored key, never a key edited and not saved.
#include <string>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/record_counters.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* record_children[] = {"cgwcdw", "cgwcr", "jdwyhmd", "zlqk"};

}  // namespace

void w_vuzo::delete_record() {
    const long row = dw_vuzo.get_row();
    if (row < 1 || row > dw_vuzo.row_count()) return;
    const bool reported = dw_vuzo.get_item(row, "item_sjdc").to_text() == "1";
    if (session().message_box("系统信息",
                              "删除本记录将同时删除与该记录有关的所有子数据并存贮该数据窗中所有"
                              "修改的数据，确认吗？",
                              rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2) != 1)
        return;

    auto& sqlca = session().app<vemo9::Application>().sqlca;
    std::string number, dqdm, name;
    const bool stored = stored_record(row, number, dqdm, name);
    db_error_.clear();
    rt::db::Scope tx(sqlca);
    bool ok = tx.ok() && dw_vuzo.delete_row(row) == 1 && dw_vuzo.update(true, false) == 1;
    if (ok && stored) {
        ok = count_record_out(sqlca, rt::left(number, 4), l_cglb, dqdm, number);
        const rt::db::Params key{rt::Value(number), rt::Value(dqdm)};
        for (const char* table : record_children) {
            if (!ok) break;
            ok = sqlca.execute(
                     "DELETE FROM " + std::string(table) + " WHERE item_4 = ? AND item_dqdm = ?",
                     key) == 0;
        }
        if (ok && reported)
            ok = sqlca.execute("DELETE FROM dcqkk WHERE item_4 = ? AND item_dqdm = ?", key) == 0;
    }
    ok = ok && tx.commit() == 0;
    if (ok) {
        dw_vuzo.reset_update();
        modified_table = " ";
    } else {
        std::string reason = db_error_.empty() ? sqlca.sqlerrtext() : db_error_;
        if (tx.active()) tx.rollback();
        session().message_box("系统信息", "数据存盘失败!\n" + reason);
        // The list shows again what is stored; the unsaved edits of the grid are gone with it.
        dw_vuzo.retrieve(sle_year.text() + "%", l_cglb);
    }
    forget_unit_pick();
    l_tag = 0;
    user_locrec.trigger();
    take_current_record();

    for (auto* radio : {&rb_1, &rb_2, &rb_3, &rb_4, &rb_5, &rb_6, &rb_7, &rb_8, &rb_10, &rb_jdzs})
        radio->text_colour(rt::ui::Colour::Black);
    cb_save.enabled(false);
    const bool any = rec_count > 0;
    for (auto* b : {&cb_bott, &cb_top, &cb_next, &cb_prior, &cb_add})
        b->enabled(true);
    for (auto* b : {&cb_locate, &cb_sort, &cb_print, &cb_printzs, &cb_upyear})
        b->enabled(any);
}

}  // namespace vemo9_vuzo
