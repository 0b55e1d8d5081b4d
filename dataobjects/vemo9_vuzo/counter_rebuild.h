#pragma once
// CounterRebuild: what the rebuild of the counter table `vemo_dmtj` from the stored records
// answers. The rebuild belongs to the record processing of library vemo9_vuzo; the other
// library (the import's store, the renumbering) calls it by name, inside its own unit of work:
//   rt::ui::function<vemo9_vuzo::CounterRebuild(rt::db::Transaction&)>("f_rebuild_counters")
#include <string>

namespace vemo9_vuzo {

struct CounterRebuild {
    bool done = false;
    long left_out = 0;       // records without a category, not counted
    std::string error = {};  // the database's text when not done
};

}  // namespace vemo9_vuzo
