#include "vemo9/shell/maintenance_actions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/base/value.h"
#include "runtime/db/scope.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

using rt::ui::Buttons;
using rt::ui::Icon;

constexpr const char* title = "系统提示信息";

// ---- unit registry ---------------------------------------------------------------------------

// The serial of a unit code has four digits.
constexpr std::size_t max_units = 9999;

// The columns describing a record's first completing unit that the unit registry holds under
// the same names.
const std::string unit_attributes =
    "item_37, item_38, item_39, item_40, item_61, item_64, item_420, item_62, item_60, "
    "item_41_3, item_163";
constexpr std::size_t attribute_count = 11;
// The columns of unit that the rebuild fills from its parameters, in their order.
constexpr const char* inserted_columns[] = {
    "unitcode", "item_9",   "item_37", "item_38", "item_39",   "item_40", "item_61",
    "item_64",  "item_420", "item_62", "item_60", "item_41_3", "item_163"};

// The distinct names of the records' first completing units, as d_unit_unique lists them (GBK
// order, null first); nullopt when they cannot be read (sqlca says why).
std::optional<std::vector<rt::Value>> read_unit_names(rt::db::Transaction& sqlca) {
    rt::dw::DataStore ds("d_unit_unique");
    ds.set_trans_object(sqlca);
    ds.events.dberror = [](long, const std::string&, const std::string&, rt::dw::Buffer, long) {
        return 1;  // the caller reports it
    };
    const long count = ds.retrieve();
    if (count < 0) return std::nullopt;
    std::vector<rt::Value> names;
    names.reserve(static_cast<std::size_t>(count));
    for (long row = 1; row <= count; ++row)
        names.push_back(ds.get_item_string(row, "item_9"));
    return names;
}

// The attributes of the newest record (highest item_4, then item_dqdm) of each name; -1 when
// the read fails.
int read_unit_attributes(rt::db::Transaction& sqlca,
                         std::map<std::string, std::vector<rt::Value>>& by_name) {
    auto cursor = sqlca.declare("SELECT item_9, " + unit_attributes + " FROM (SELECT item_9, " +
                                unit_attributes +
                                ", row_number() OVER (PARTITION BY item_9 ORDER BY item_4 DESC, "
                                "item_dqdm DESC) AS newest FROM vemo WHERE item_9 IS NOT NULL) "
                                "WHERE newest = 1");
    if (cursor.open() != 0) return -1;
    std::vector<rt::Value> row;
    int rc;
    while ((rc = cursor.fetch(row)) == 0)
        by_name[row[0].to_text()].assign(row.begin() + 1, row.end());
    cursor.close();
    return rc == 100 ? 0 : -1;
}

// The first three characters of the codes: "999" for an achievement-completing unit (code
// "."), otherwise the organisation's code as a three-digit number, "000" when it is none.
std::string organisation_prefix(const rt::Value& code) {
    const std::string c = code.is_null() ? std::string() : rt::trim(code.to_text());
    if (c == ".") return "999";
    bool number = !c.empty() && c.size() <= 3 &&
                  std::all_of(c.begin(), c.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    return number ? std::string(3 - c.size(), '0') + c : "000";
}

// The rebuild itself, as one transaction: empty when it was committed, otherwise why it failed.
std::string rebuild_units(rt::db::Transaction& sqlca, const std::vector<rt::Value>& names) {
    rt::db::Scope tx(sqlca);
    std::map<std::string, std::vector<rt::Value>> attributes;
    bool done = tx.ok() && sqlca.execute("DELETE FROM unit") == 0 &&
                sqlca.execute("DELETE FROM unitexpert") == 0 &&
                sqlca.execute("UPDATE vemo SET outcomebelong = ''") == 0 &&
                read_unit_attributes(sqlca, attributes) == 0;
    if (!done) return sqlca.sqlerrtext();

    // No row, several rows or a null code give "000".
    rt::Value code;
    sqlca.select_into("SELECT userid.unit_code FROM userid", {}, code);
    const std::string prefix = organisation_prefix(code);

    auto insert = sqlca.prepare("INSERT INTO unit (unitcode, item_9, " + unit_attributes +
                                ", unitlevel, endlevel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, '1', 1)");
    // Some columns of unit are narrower than their namesakes in vemo (item_39): the rebuild is
    // refused rather than store a value that the unit's forms and packages cannot hold.
    std::vector<const rt::db::Column*> columns;
    const auto unit = sqlca.table("unit");
    for (const char* name : inserted_columns)
        columns.push_back(unit ? unit->find(name) : nullptr);
    const std::vector<rt::Value> no_attributes(attribute_count);
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string serial = std::to_string(i + 1);
        serial.insert(0, 4 - serial.size(), '0');  // at most max_units: four digits
        rt::db::Params params{prefix + serial + "000", names[i]};
        // Cleared for every unit: a name without a record of its own gets no attributes.
        auto found = names[i].is_null() ? attributes.end() : attributes.find(names[i].to_text());
        const auto& values = found == attributes.end() ? no_attributes : found->second;
        params.insert(params.end(), values.begin(), values.end());
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c])
                if (auto refused = rt::db::check_value(*columns[c], params[c]))
                    return "单位“" + names[i].to_text() + "”的" + *refused;
        if (insert.execute(params) != 0) return sqlca.sqlerrtext();
    }
    if (tx.commit() != 0) return sqlca.sqlerrtext();
    return {};
}

}  // namespace

void build_unit_registry(rt::ui::Session& session) {
    auto& sqlca = session.app<Application>().sqlca;
    auto names = read_unit_names(sqlca);
    if (!names) {
        session.message_box(title, "无法读取成果库中的单位名称：" + sqlca.sqlerrtext(),
                            Icon::StopSign);
        return;
    }
    if (names->size() > max_units) {
        session.message_box(title,
                            "成果库中有 " + std::to_string(names->size()) +
                                " 个不同的单位名称，超过单位代码所能容纳的 9999 个，未生成单位库。",
                            Icon::Exclamation);
        return;
    }
    if (session.message_box(title, "将从成果库中重新生成单位库，继续吗？", Icon::Question,
                            Buttons::OkCancel, 2) != 1)
        return;
    if (session.message_box(
            title, "生成单位库的同时，将删除所有学科带头人信息和所有成果归属信息，继续吗？",
            Icon::Question, Buttons::OkCancel, 2) != 1)
        return;

    std::string failure;
    {
        rt::ui::PointerGuard hourglass(session, rt::ui::Pointer::HourGlass);
        session.open("w_wait");
        session.repaint();
        failure = rebuild_units(sqlca, *names);
        if (auto* wait = session.window("w_wait")) wait->close();
    }
    if (!failure.empty())
        session.message_box(title, "生成单位库失败，单位库未作任何改动：" + failure,
                            Icon::StopSign);
}

void clean_database_log(rt::ui::Session& session) {
    auto& sqlca = session.app<Application>().sqlca;
    if (sqlca.checkpoint() != 0) {
        session.message_box(title, "数据库日志未能清理：" + sqlca.sqlerrtext(), Icon::StopSign);
        return;
    }
    sqlca.autocommit = true;
    if (sqlca.reconnect() != 0) {
        session.message_box(title,
                            "数据库日志已清理，但未能重新连接数据库：" + sqlca.sqlerrtext() +
                                "\n请退出系统后重新进入。",
                            Icon::StopSign);
        return;
    }
    session.message_box(title, "数据库日志清理完毕。");
}

void delete_records_without_name(rt::ui::Session& session) {
    auto& sqlca = session.app<Application>().sqlca;
    std::string failure;
    {
        rt::ui::PointerGuard hourglass(session, rt::ui::Pointer::HourGlass);
        rt::db::Scope tx(sqlca);
        bool done = tx.ok();
        // A child row goes with its record: the same item_4 and the same item_dqdm.
        for (const char* child : {"cgwcr", "cgwcdw", "jdwyhmd", "zlqk"}) {
            std::string table(child);
            done = done && sqlca.execute("DELETE FROM " + table +
                                         " WHERE EXISTS (SELECT 1 FROM vemo WHERE vemo.item_4 = " +
                                         table + ".item_4 AND vemo.item_dqdm = " + table +
                                         ".item_dqdm AND (vemo.item_3 IS NULL OR vemo.item_3 = "
                                         "''))") == 0;
        }
        done = done && sqlca.execute("DELETE FROM vemo WHERE item_3 IS NULL OR item_3 = ''") == 0;
        if (!done || tx.commit() != 0) failure = sqlca.sqlerrtext();
    }
    if (failure.empty())
        session.message_box(title, "删除完毕！！！");
    else
        session.message_box(title, "删除失败，记录未作任何改动：" + failure, Icon::StopSign);
}

}  // namespace vemo9
