// The save of the multi-row editor: the persons' birth dates from their parts, the empty rows
// dropped, the required columns checked row by row, the rows ordered and numbered 1 to n, then
// the grid's update and, for the patent list, the record's patent figures in one unit of work.
// Only after its commit do the section form and the record window learn of it.
#include <algorithm>
#include <string>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_multi_input.h"
#include "vemo9_vuzo/records/f_validation.h"
#include "vemo9_vuzo/records/shared_functions.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* save_title = "系统信息";

std::string trimmed(const rt::Value& v) {
    return v.is_null() ? std::string() : rt::trim(v.to_text());
}

// Writes `value` unless the item holds it already, so that unchanged rows stay unchanged.
void write(rt::dw::DataWindow& dw, long row, const std::string& column, const rt::Value& value) {
    if (dw.get_item(row, column) != value) dw.set_item(row, column, value);
}

}  // namespace

// The record's patent rows as the save counts them.
struct w_multi_input::PatentFigures {
    long rows = 0;
    long accepted = 0;  // status "1"
    long granted = 0;   // status "2"
    std::string types;  // "1;", "2;", "3;" for the types present, in this order
};

void w_multi_input::save() {
    if (dw_1.accept_text() != 1) {
        session().message_box(save_title, "数据存盘失败!");
        return;
    }
    if (is_form("d_vemo_zyyzry")) birth_dates();
    delline(dw_1);
    if (!rows_complete()) return;
    order_rows();
    const std::string number = number_column();
    for (long row = 1; row <= dw_1.row_count(); ++row)
        write(dw_1, row, number, rt::Value(row));
    PatentFigures figures;
    if (!store(figures)) {
        session().message_box(save_title, "数据存盘失败!");
        return;
    }
    dw_1.reset_update();
    l_tag = 0;
    if (is_form("d_vemo_zlqk")) {
        patent_num_ap = figures.accepted;
        patent_num_au = figures.granted;
        show_patent_figures(figures);
    } else {
        remove_saved_caption(session().window("w_vuzo"), lstr_parm.s_title);
    }
    session().message_box(save_title, "数据存盘成功!");
}

void w_multi_input::birth_dates() {
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        const std::string year = trimmed(dw_1.get_item_string(row, "wyy"));
        const std::string month = trimmed(dw_1.get_item_string(row, "wmm"));
        std::string date;
        if (!year.empty())
            date = year + "." + (month.empty() ? "01" : date_s(rt::Value(month)).to_text());
        write(dw_1, row, "item_182", rt::Value(date));
    }
}

bool w_multi_input::rows_complete() {
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        dw_1.set_row(row);
        const std::string missing = f_validation(session(), dw_1, lstr_parm.s_datawindow, row);
        // "" is a check that could not be made; its reason has been shown.
        if (missing == "null") continue;
        if (!missing.empty()) {
            dw_1.set_row(row);
            focus_column(dw_1, missing);
        }
        return false;
    }
    return true;
}

void w_multi_input::order_rows() {
    if (is_form("d_vemo_jdwyhmd")) {
        sortbyitem_191();
        return;
    }
    if (!is_form("d_vemo_zyyzry") && !is_form("d_vemo_hzwcdw")) return;
    // Rows without a number keep their order after the numbered ones.
    const std::string number = number_column();
    long highest = 0;
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        const rt::Value n = dw_1.get_item(row, number);
        if (!n.is_null()) highest = std::max<long>(highest, n.as_long());
    }
    for (long row = 1; row <= dw_1.row_count(); ++row)
        if (dw_1.get_item(row, number).is_null()) dw_1.set_item(row, number, rt::Value(++highest));
    dw_1.set_sort(number + " A");
    dw_1.sort();
}

bool w_multi_input::store(PatentFigures& figures) {
    rt::db::Transaction& db = sqlca();
    // The reason shown in the database-error box; the grid shows its own failures.
    std::string failure;
    bool ok = false;
    {
        rt::db::Scope tx(db);
        ok = tx.ok();
        if (!ok) failure = db.sqlerrtext();
        if (ok && dw_1.update(true, false) != 1) ok = false;
        if (ok && is_form("d_vemo_zlqk")) {
            failure = store_patent_figures(figures);
            ok = failure.empty();
        }
        if (ok && tx.commit() != 0) {
            ok = false;
            failure = db.sqlerrtext();
        }
    }
    if (!failure.empty())
        session().message_box(rt::dw::db_error_title, failure, rt::ui::Icon::StopSign);
    return ok;
}

std::string w_multi_input::store_patent_figures(PatentFigures& figures) {
    rt::db::Transaction& db = sqlca();
    const rt::db::Params key{lstr_parm.s_item_4, lstr_parm.s_item_dqdm};
    std::vector<rt::Value> counts;
    if (db.select_row("SELECT count(*), "
                      "coalesce(sum(patent_st = '1'), 0), coalesce(sum(patent_st = '2'), 0), "
                      "coalesce(max(patent_ty = '1'), 0), coalesce(max(patent_ty = '2'), 0), "
                      "coalesce(max(patent_ty = '3'), 0) "
                      "FROM zlqk WHERE item_4 = ? AND item_dqdm = ?",
                      key, counts) != 0)
        return "无法统计专利项数：" + db.sqlerrtext();
    figures.rows = counts[0].as_long();
    figures.accepted = counts[1].as_long();
    figures.granted = counts[2].as_long();
    for (int type = 1; type <= 3; ++type)
        if (counts[static_cast<std::size_t>(2 + type)].as_long() > 0)
            figures.types += std::to_string(type) + ";";
    if (db.execute(
            "UPDATE vemo SET item_51_2 = ?, item_51_3 = ? "
            "WHERE item_4 = ? AND item_dqdm = ?",
            {figures.accepted, figures.granted, lstr_parm.s_item_4, lstr_parm.s_item_dqdm}) != 0)
        return db.sqlerrtext();
    if (db.sqlnrows() != 1)
        return "无法写入成果的专利项数：库中没有登记号为 " + lstr_parm.s_item_4 + " 的成果";
    return {};
}

void w_multi_input::show_patent_figures(const PatentFigures& figures) {
    rt::ui::Window* section = session().window("w_single_input");
    if (!section) return;
    auto& form = section->control<rt::dw::DataWindowControl>("dw_1");
    if (form.row_count() < 1) return;
    if (figures.rows == 0) {
        form.set_item(1, "item_51_1", rt::Value("1"));
        form.set_item(1, "item_51", rt::Value(" "));
    } else {
        form.set_item(1, "item_51_1", rt::Value(figures.granted > 0 ? "3" : "2"));
        form.set_item(1, "patent_type", rt::Value(figures.types));
    }
    section->set_var("l_tag", rt::Value(1L));
    form.set_item(1, "item_51_2", rt::Value(patent_num_ap));
    form.set_item(1, "item_51_3", rt::Value(patent_num_au));
}

}  // namespace vemo9_vuzo
