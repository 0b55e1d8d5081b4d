// The record window: saving the current record. The row, the copy of a picked first
// completing unit, the export log of a reported record, the counter groups and the child rows
// of a re-keyed record are written as one unit: all of it, or nothing.
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/f_validation.h"
#include "vemo9_vuzo/records/record_counters.h"
#include "vemo9_vuzo/records/w_vuzo.h"

namespace vemo9_vuzo {

namespace {

// A column of the record that the unit pick fills, with its caption on the unit's form.
struct UnitField {
    const char* column;
    std::string w_vuzo::*value;
    const char* caption;
};

constexpr UnitField unit_fields[] = {
    {"item_420", &w_vuzo::vitem_420, "单位法人代码"},
    {"item_37", &w_vuzo::vitem_37, "详细通讯地址"},
    {"item_38", &w_vuzo::vitem_38, "邮政编码"},
    {"item_60", &w_vuzo::vitem_60, "单位网址"},
    {"item_62", &w_vuzo::vitem_62, "单位属性"},
    {"item_163", &w_vuzo::vitem_163, "科研机构转制型企业"},
    {"item_41_3", &w_vuzo::vitem_41_3, "企业所有制属性"},
    {"item_64", &w_vuzo::vitem_64, "单位所在省市"},
    {"item_39", &w_vuzo::vitem_39, "电话（含区号）"},
    {"item_40", &w_vuzo::vitem_40, "传真（含区号）"},
    {"item_61", &w_vuzo::vitem_61, "电子信箱"},
};

// The child tables that follow a record to its new key, with the prompt of each.
struct ChildTable {
    const char* table;
    const char* prompt;  // nullptr: the prompt line is left as it is
};

constexpr ChildTable child_tables[] = {
    {"cgwcdw", "正在存储成果完成单位......"},
    {"cgwcr", "正在存储成果完成人......"},
    {"jdwyhmd", "正在存储鉴定委员会名单......"},
    {"zlqk", nullptr},
};

rt::Value stored_text(const std::string& text) {
    return text.empty() ? rt::Value() : rt::Value(text);
}

}  // namespace

void w_vuzo::save_record() {
    if (l_tag < 1) return;
    long row = dw_vuzo.get_row();
    if (row < 1) return;
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    auto prompt = [&](const char* text) {
        st_prompt.text(text);
        session().repaint();
    };

    const std::string column = f_validation(session(), dw_vuzo, "d_vemomain", row);
    if (column.empty()) return;
    if (column != "null") {
        dw_vuzo.set_focus();
        dw_vuzo.set_column(column);
        return;
    }
    const std::string name = rt::trim(dw_vuzo.get_item(row, "item_3").to_text());
    dw_vuzo.set_item(row, "item_3", name);

    std::string stored_4, stored_dqdm, stored_3;
    const bool stored = stored_record(row, stored_4, stored_dqdm, stored_3);
    if (!stored || name != stored_3) {
        prompt("正在查重......");
        std::string sql = "SELECT EXISTS (SELECT 1 FROM vemo WHERE trim(item_3) = ?";
        rt::db::Params params{rt::Value(name)};
        if (stored) {
            sql += " AND NOT (item_4 = ? AND item_dqdm = ?)";
            params.push_back(rt::Value(stored_4));
            params.push_back(rt::Value(stored_dqdm));
        }
        rt::Value taken;
        if (sqlca.select_into(sql + ")", params, taken) != 0) {
            session().message_box("系统信息", "数据存盘失败!\n" + sqlca.sqlerrtext());
            prompt("  ");
            return;
        }
        if (taken.as_long() != 0) {
            session().message_box("系统提示", "所输入的成果名称库中已经存在，请重新修改！");
            dw_vuzo.set_focus();
            dw_vuzo.set_row(row);
            dw_vuzo.set_column("item_3");
            prompt("  ");
            return;
        }
    }

    const bool reported = dw_vuzo.get_item(row, "item_sjdc").to_text() == "1";
    const rt::Value approved = dw_vuzo.get_item(row, "item_120");
    if (reported) {
        auto log = sqlca.table("dcqkk");
        const auto* log_column = log ? log->find("item_120") : nullptr;
        int width = log_column ? log_column->type.width : 0;
        if (width > 0 && !approved.is_null() &&
            !rt::gbk::fits(approved.to_text(), static_cast<std::size_t>(width))) {
            session().message_box(
                "系统提示", "已上报成果的批准登记号不能超过" + std::to_string(width) + "个字节！");
            dw_vuzo.set_focus();
            dw_vuzo.set_row(row);
            dw_vuzo.set_column("item_120");
            return;
        }
    }

    // The picked unit's values that fit the record's columns; the others are named once.
    std::vector<const UnitField*> copied;
    if (ifunitchanged) {
        const std::string picked_code = dw_vuzo.get_item(row, "outcomebelong").to_text();
        std::string refused;
        for (const auto& field : unit_fields) {
            if (sqlca.check_value("vemo", field.column, stored_text(this->*field.value))) {
                refused += (refused.empty() ? "" : "、") + std::string(field.caption);
            } else {
                copied.push_back(&field);
            }
        }
        if (!refused.empty())
            session().message_box("系统提示",
                                  "单位“" + (unitname.empty() ? picked_code : unitname) + "”的" +
                                      refused + "超出了库中所能接受的长度，未复制到成果中！");
    }

    prompt("正在存盘.....");
    const std::string number = dw_vuzo.get_item(row, "item_4").to_text();
    const std::string dqdm = dw_vuzo.get_item(row, "item_dqdm").to_text();
    const rt::Value key_4(number), key_dqdm(dqdm);
    db_error_.clear();
    rt::db::Scope tx(sqlca);
    bool ok = tx.ok() && dw_vuzo.update(true, false) == 1;
    if (ok && !copied.empty()) {
        std::string sql = "UPDATE vemo SET ";
        rt::db::Params params;
        for (const auto* field : copied) {
            sql += std::string(params.empty() ? "" : ", ") + field->column + " = ?";
            params.push_back(stored_text(this->*field->value));
        }
        params.push_back(key_4);
        params.push_back(key_dqdm);
        ok = sqlca.execute(sql + " WHERE item_4 = ? AND item_dqdm = ?", params) == 0;
    }
    if (ok && reported)
        ok = sqlca.execute(
                 "UPDATE dcqkk SET item_3 = ?, item_120 = ? "
                 "WHERE item_4 = ? AND item_dqdm = ?",
                 {rt::Value(name), approved, key_4, key_dqdm}) == 0;
    if (ok && (!stored || dqdm != stored_dqdm)) {
        prompt("正在赋序号......");
        ok = count_record_in(sqlca, rt::left(number, 4), l_cglb, dqdm, number);
    }
    if (ok && stored && (number != stored_4 || dqdm != stored_dqdm)) {
        for (const auto& child : child_tables) {
            if (!ok) break;
            if (child.prompt) prompt(child.prompt);
            ok = sqlca.execute("UPDATE " + std::string(child.table) +
                                   " SET item_4 = ?, item_dqdm = ? "
                                   "WHERE item_4 = ? AND item_dqdm = ?",
                               {key_4, key_dqdm, rt::Value(stored_4), rt::Value(stored_dqdm)}) == 0;
        }
        if (ok) {
            prompt("正在赋号......");
            ok = count_record_out(sqlca, rt::left(stored_4, 4), l_cglb, stored_dqdm, stored_4);
        }
    }
    ok = ok && tx.commit() == 0;
    if (!ok) {
        std::string reason = db_error_.empty() ? sqlca.sqlerrtext() : db_error_;
        if (tx.active()) tx.rollback();
        session().message_box("系统信息", "数据存盘失败!\n" + reason);
        return;
    }
    dw_vuzo.reset_update();
    forget_unit_pick();
    l_tag = 0;

    pre_row = row;
    oldcgmc = name;
    old_item4 = number;
    old_itemdqdm = dqdm;
    cb_save.enabled(false);
    cb_del.enabled(true);
    const bool pending = !modified_table.empty() && modified_table != " ";
    for (auto* b : {&cb_locate, &cb_bott, &cb_top, &cb_next, &cb_prior, &cb_add, &cb_sort,
                    &cb_print, &cb_printzs, &cb_upyear})
        b->enabled(!pending);
    prompt("  ");
    session().message_box("系统信息", "数据存盘成功!");
}

}  // namespace vemo9_vuzo
