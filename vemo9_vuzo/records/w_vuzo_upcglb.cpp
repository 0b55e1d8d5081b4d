// The record window: moving the current record to another category. The record keeps its
// number and organisation; its category, the fields only applied technology has, and its
// count in the two groups change as one unit: all of it, or nothing.
#include <string>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/record_counters.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

// The code of a category given as its code or its name; "" for anything else.
std::string category_code(const std::string& answer) {
    constexpr const char* names[] = {"应用技术", "软科学", "基础理论"};
    for (int i = 0; i < 3; ++i)
        if (answer == names[i] || answer == std::to_string(i + 1)) return std::to_string(i + 1);
    return "";
}

}  // namespace

void w_vuzo::move_category() {
    if (sections_pending()) return;
    const long row = dw_vuzo.get_row();
    if (row < 1 || row > dw_vuzo.row_count()) return;
    if (l_tag > 0) {
        // The list read again afterwards would drop the edit.
        session().message_box("系统提示", "当前记录已经修改，请先存盘！");
        return;
    }
    std::string number, dqdm, name;
    if (!stored_record(row, number, dqdm, name)) return;

    const rt::ui::Parm answer = session().open("w_lr_cglb");
    const std::string code = category_code(answer.is_text() ? answer.text() : "");
    if (code.empty() || code == l_cglb) return;

    auto& sqlca = session().app<vemo9::Application>().sqlca;
    const std::string year = rt::left(number, 4);
    const rt::db::Params key{rt::Value(number), rt::Value(dqdm)};
    rt::db::Scope tx(sqlca);
    bool ok = tx.ok();
    if (ok && code != "1")
        ok = sqlca.execute(
                 "UPDATE vemo SET item_123 = '', item_51 = '' "
                 "WHERE item_4 = ? AND item_dqdm = ?",
                 key) == 0;
    ok = ok && sqlca.execute("UPDATE vemo SET item_cglb = ? WHERE item_4 = ? AND item_dqdm = ?",
                             {rt::Value(code), key[0], key[1]}) == 0;
    ok = ok && count_record_in(sqlca, year, code, dqdm, number);
    ok = ok && count_record_out(sqlca, year, l_cglb, dqdm, number);
    ok = ok && tx.commit() == 0;
    if (!ok) {
        std::string reason = sqlca.sqlerrtext();
        if (tx.active()) tx.rollback();
        session().message_box("系统信息", "数据存盘失败!\n" + reason);
        return;
    }
    st_prompt.text("成果类别更改完毕!");
    session().repaint();
    cb_sort1.clicked.trigger();
    st_prompt.text("  ");
    session().repaint();
}

}  // namespace vemo9_vuzo
