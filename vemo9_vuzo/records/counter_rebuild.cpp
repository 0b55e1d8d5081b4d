#include "vemo9_vuzo/records/counter_rebuild.h"

#include "runtime/db/scope.h"
#include "runtime/ui/function_registry.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* without_category = "item_cglb IS NULL OR trim(item_cglb) = ''";

}  // namespace

CounterRebuild f_rebuild_counters(rt::db::Transaction& sqlca) {
    CounterRebuild outcome;
    rt::db::Scope tx(sqlca);
    rt::Value left_out;
    bool ok = tx.ok() &&
              sqlca.select_into(std::string("SELECT count(*) FROM vemo WHERE ") + without_category,
                                {}, left_out) == 0 &&
              sqlca.execute("DELETE FROM vemo_dmtj") == 0 &&
              sqlca.execute(std::string("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh, item_4) "
                                        "SELECT substr(item_4, 1, 4), item_cglb, item_dqdm, "
                                        "count(*), max(item_4) FROM vemo WHERE NOT (") +
                            without_category + ") GROUP BY substr(item_4, 1, 4), item_dqdm, " +
                            "item_cglb") == 0;
    if (ok && tx.commit() == 0) {
        outcome.done = true;
        outcome.left_out = left_out.is_null() ? 0 : left_out.as_long();
        return outcome;
    }
    outcome.error = sqlca.sqlerrtext();
    if (tx.active()) tx.rollback();
    return outcome;
}
RT_FUNCTION(f_rebuild_counters);

}  // namespace vemo9_vuzo
