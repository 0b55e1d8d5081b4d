#include "vemo9/maintenance/replace_table.h"

#include <utility>

#include "runtime/db/scope.h"

namespace vemo9 {

std::string replace_table(rt::db::Transaction& sqlca, rt::dw::DataWindow& rows) {
    std::string error;
    auto kept = std::exchange(
        rows.events.dberror,
        [&error](long, const std::string& text, const std::string&, rt::dw::Buffer, long) {
            error = text;
            return 1;
        });
    // The table's name comes from the object's definition, never from the imported data.
    const std::string& table = rows.definition().update.table;
    bool stored = false;
    {
        rt::db::Scope tx(sqlca);
        stored = tx.ok() && sqlca.execute("DELETE FROM " + table) == 0 && rows.update() == 1 &&
                 tx.commit() == 0;
    }
    rows.events.dberror = std::move(kept);
    if (stored) return {};
    if (error.empty()) error = sqlca.sqlerrtext();
    return error.empty() ? "无法写入数据库" : error;
}

}  // namespace vemo9
