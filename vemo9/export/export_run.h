#pragma once
// The export run without its window: the next batch number of a year, and the package of the
// chosen records written into a folder, logged under that batch and, for a management
// organisation, marked as exported. The package is staged first; the log rows, the marks and
// the package's appearance then take effect together, or not at all, so that no record is
// logged or marked without its package and no earlier package is lost for nothing.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/base/datetime.h"
#include "runtime/base/value.h"
#include "runtime/db/transaction.h"
#include "runtime/sys/paths.h"
#include "vemo9/export/record_package.h"

namespace vemo9::export_run {

// A chosen record: its key, and its name and approved number as the list shows them.
struct Chosen {
    record_package::Key key;
    rt::Value item_3;
    rt::Value item_120;
};

// The largest batch number a year can hold (`dcqkk`.`dcpc` is char(4)).
inline constexpr long last_batch = 9999;

// One more than the largest of the longest batch numbers of `year`, so that "10" follows "9";
// 1 for the first of the year; -1 when the log could not be read.
long next_batch(rt::db::Transaction& sqlca, const std::string& year);

// What the run shows while it works: a text, and whether to repaint now.
using Progress = std::function<void(const std::string& text, bool paint)>;

struct Batch {
    long number = 1;
    std::string year;  // "2026"
    rt::Date day;      // the export date
};

// Writes the package of `chosen` under `names` into `folder` and logs it; the message to show
// ("打包失败：..." or "数据存盘失败!\n...") when it failed, in which case nothing has changed.
std::string export_package(rt::db::Transaction& sqlca, const record_package::Names& names,
                           const std::vector<Chosen>& chosen, const Batch& batch,
                           const std::filesystem::path& folder,
                           const rt::sys::ProtectedFiles& protect, const Progress& progress);

}  // namespace vemo9::export_run
