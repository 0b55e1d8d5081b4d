#pragma once
// The rebuild of the counter table `vemo_dmtj` from the stored records: per year (the first
// four characters of `item_4`), organisation and category the number of records and the
// highest registration number. One unit of work: the old rows go and the new ones come
// together, or the table stays as it was; inside a caller's open unit it is part of that unit.
// Records without a category are left out of the counts. It shows nothing. Registered by name
// for the other library:
//   rt::ui::function<vemo9_vuzo::CounterRebuild(rt::db::Transaction&)>("f_rebuild_counters")
#include <string>

#include "runtime/db/transaction.h"

namespace vemo9_vuzo {

struct CounterRebuild {
    bool done = false;
    long left_out = 0;       // records without a category, not counted
    std::string error = {};  // the database's text when not done
};

CounterRebuild f_rebuild_counters(rt::db::Transaction& sqlca);

}  // namespace vemo9_vuzo
