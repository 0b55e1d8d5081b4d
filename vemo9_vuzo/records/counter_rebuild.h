#pragma once
// The rebuild of the counter table `vemo_dmtj` from the stored records: per year (the first
// four characters of `item_4`), organisation and category the number of records and the
// highest registration number. One unit of work: the old rows go and the new ones come
// together, or the table stays as it was; inside a caller's open unit it is part of that unit.
// Records without a category are left out of the counts. It shows nothing. Registered by name
// as "f_rebuild_counters" for the other library, which shares only its answer's structure.
#include "dataobjects/vemo9_vuzo/counter_rebuild.h"
#include "runtime/db/transaction.h"

namespace vemo9_vuzo {

CounterRebuild f_rebuild_counters(rt::db::Transaction& sqlca);

}  // namespace vemo9_vuzo
