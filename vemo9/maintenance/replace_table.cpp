#include "vemo9/maintenance/replace_table.h"

#include <utility>

#include "runtime/db/scope.h"
#include "vemo9/shell/store_refusal.h"

namespace vemo9 {

std::string replace_table(rt::db::Transaction& sqlca, rt::dw::DataWindow& rows) {
    // The table's name comes from the object's definition, never from the imported data.
    return replace_table(sqlca, rows, "DELETE FROM " + rows.definition().update.table);
}

std::string replace_table(rt::db::Transaction& sqlca, rt::dw::DataWindow& rows,
                          const std::string& delete_statement) {
    std::string error;
    // The DataWindow's own error handler comes back however the store ends, an exception
    // (memory that ran out) included, so that no handler outlives the `error` it writes.
    struct OwnHandlerBack {
        rt::dw::DataWindow& rows;
        decltype(rt::dw::Events::dberror) kept;
        ~OwnHandlerBack() { rows.events.dberror = std::move(kept); }
    } own_handler_back{
        rows, std::exchange(rows.events.dberror,
                            [&error, &rows](long, const std::string& text, const std::string&,
                                            rt::dw::Buffer buffer, long row) {
                                error = store_refusal(rows, text, buffer, row);
                                return 1;
                            })};
    bool stored = false;
    {
        rt::db::Scope tx(sqlca);
        stored = tx.ok() && sqlca.execute(delete_statement) == 0 && rows.update() == 1 &&
                 tx.commit() == 0;
    }
    if (stored) return {};
    if (error.empty()) error = store_refusal(sqlca.sqlerrtext());
    return error.empty() ? "无法写入数据库" : error;
}

std::string load_and_replace(rt::db::Transaction& sqlca, rt::dw::DataWindow& rows,
                             const std::filesystem::path& member,
                             const std::string& delete_statement) {
    rows.reset();
    long loaded = rows.import_file(member);
    if (loaded == -2) return "文件“" + member.filename().string() + "”中没有数据行";
    if (loaded < 0) return rows.file_error();
    return replace_table(sqlca, rows, delete_statement);
}

}  // namespace vemo9
