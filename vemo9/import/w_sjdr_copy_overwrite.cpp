// The same-name overwrite: every stored record of the same trimmed name and first completing
// unit as a loaded record is deleted, whatever its year, organisation code or export mark,
// with its child rows, its export-log rows and the step-back of its counter; then the package
// is stored. It runs inside the store's unit of work, so a store that fails brings the deleted
// records back.
#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

constexpr long progress_step = 100;

rt::Value trimmed(const rt::Value& v) {
    return v.is_null() ? v : rt::Value(rt::trim(v.text()));
}

}  // namespace

std::string w_sjdr_copy::overwrite_namesakes() {
    st_cc.visible(true);
    st_3.visible(true);
    std::string reason = delete_namesakes();
    st_cc.visible(false);
    st_3.visible(false);
    if (reason.empty()) {
        cb_pc.enabled(false);
        cb_save.enabled(true);
    }
    return reason;
}

std::string w_sjdr_copy::delete_namesakes() {
    auto& sqlca = session().app<Application>().sqlca;
    auto count_out =
        rt::ui::function<bool(rt::db::Transaction&, const std::string&, const std::string&,
                              const std::string&, const std::string&)>("count_record_out");
    dw_1.set_sort("item_3 A");
    dw_1.sort();
    dw_cgmpc3.set_trans_object(sqlca);
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        st_3.text(std::to_string(row));
        if (row == 1 || row % progress_step == 0) session().repaint();
        rt::Value name = trimmed(dw_1.get_item_string(row, "item_3"));
        rt::Value unit = trimmed(dw_1.get_item_string(row, "item_9"));
        // A null name or unit equals nothing.
        if (name.is_null() || unit.is_null()) continue;
        db_error_.clear();
        long stored = dw_cgmpc3.retrieve(name, unit);
        if (stored < 0) return db_error_.empty() ? sqlca.sqlerrtext() : db_error_;
        for (long j = 1; j <= stored; ++j) {
            const std::string k = dw_cgmpc3.get_item_string(j, "item_4").to_text();
            const std::string d = dw_cgmpc3.get_item_string(j, "item_dqdm").to_text();
            const std::string c = dw_cgmpc3.get_item_string(j, "item_cglb").to_text();
            const rt::db::Params key = {rt::Value(k), rt::Value(d)};
            if (sqlca.execute("DELETE FROM vemo WHERE item_4 = ?1 AND item_dqdm = ?2", key) != 0)
                return sqlca.sqlerrtext();
            // A record already gone keeps its rows and counter as they are.
            if (sqlca.sqlnrows() == 0) continue;
            for (const char* table : {"cgwcr", "cgwcdw", "jdwyhmd", "zlqk", "dcqkk"})
                if (sqlca.execute(std::string("DELETE FROM ") + table +
                                      " WHERE item_4 = ?1 AND item_dqdm = ?2",
                                  key) != 0)
                    return sqlca.sqlerrtext();
            if (!count_out(sqlca, rt::left(k, 4), c, d, k)) return sqlca.sqlerrtext();
        }
    }
    dw_cgmpc3.reset();
    return {};
}

}  // namespace vemo9
