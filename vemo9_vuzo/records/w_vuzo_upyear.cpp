// The record window: moving the current record to another year. The record gets the next
// free number of that year and its organisation; the record row, its count-in and count-out,
// its child rows and, for a reported record, its export-log rows are re-keyed as one unit:
// all of it, or nothing.
#include <string>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/record_counters.h"
#include "vemo9_vuzo/records/w_vuzo.h"
#include "vemo9_vuzo/records/year_range.h"

namespace vemo9_vuzo {

namespace {

struct ChildTable {
    const char* table;
    const char* prompt;
};

constexpr ChildTable record_children[] = {
    {"cgwcdw", "正在更改成果完成单位......"},
    {"cgwcr", "正在更改成果完成人......"},
    {"jdwyhmd", "正在更改鉴定委员会名单......"},
    {"zlqk", "正在更改专利情况......"},
};

}  // namespace

bool w_vuzo::sections_pending() const {
    return !modified_table.empty() && modified_table != " ";
}

void w_vuzo::move_year() {
    if (sections_pending()) return;
    const long row = dw_vuzo.get_row();
    if (row < 1 || row > dw_vuzo.row_count()) return;
    std::string old_number, dqdm, name;
    if (!stored_record(row, old_number, dqdm, name)) return;
    const bool reported = dw_vuzo.get_item(row, "item_sjdc").to_text() == "1";

    const rt::ui::Parm answer = session().open("w_lr_year");
    const std::string year = answer.is_text() ? answer.text() : "";
    const std::string present = rt::left(old_number, 4);
    if (year == present || year.size() != 4 || !year_in_range(year)) return;

    auto& sqlca = session().app<vemo9::Application>().sqlca;
    auto prompt = [&](const char* text) {
        st_prompt.text(text);
        session().repaint();
    };
    const rt::Value old_key(old_number), key_dqdm(dqdm);
    std::string number;
    rt::db::Scope tx(sqlca);
    bool ok = tx.ok() && draw_number(sqlca, year, dqdm, number) && !number.empty();
    ok = ok && sqlca.execute("UPDATE vemo SET item_4 = ? WHERE item_4 = ? AND item_dqdm = ?",
                             {rt::Value(number), old_key, key_dqdm}) == 0;
    ok = ok && count_record_in(sqlca, year, l_cglb, dqdm, number);
    auto rekey = [&](const char* table) {
        return sqlca.execute("UPDATE " + std::string(table) +
                                 " SET item_4 = ? WHERE item_4 = ? AND item_dqdm = ?",
                             {rt::Value(number), old_key, key_dqdm}) == 0;
    };
    for (const auto& child : record_children) {
        if (!ok) break;
        prompt(child.prompt);
        ok = rekey(child.table);
    }
    if (ok && reported) {
        prompt("正在更改导出日志库......");
        ok = rekey("dcqkk");
    }
    if (ok) {
        prompt("正在赋号......");
        ok = count_record_out(sqlca, present, l_cglb, dqdm, old_number);
    }
    ok = ok && tx.commit() == 0;
    if (!ok) {
        std::string reason = sqlca.sqlerrtext();
        if (tx.active()) tx.rollback();
        prompt("  ");
        session().message_box("系统信息", "数据存盘失败!\n" + reason);
        return;
    }
    // The target year joins the picker's list, so that the list can be switched to it.
    long found = 0;
    for (long i = 1; i <= dwc->row_count() && found == 0; ++i)
        if (dwc->get_item(i, "year").to_text() == year) found = i;
    if (found == 0) dwc->set_item(dwc->insert_row(0), "year", year);
    prompt("数据年份更改完毕!");
    cb_sort1.clicked.trigger();
    prompt("  ");
}

}  // namespace vemo9_vuzo
