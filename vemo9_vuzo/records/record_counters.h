#pragma once
// The counter table `vemo_dmtj`: one row per year, category and organisation code, with the
// number of records counted into the group (`xh`) and the highest system registration number
// counted into it (`item_4`). A registration number is the year followed by a six-digit
// serial, shared by the categories of a year and organisation.
//
// These are the only writers of the table in the record window. Each runs on the caller's
// transaction, opens, commits and rolls back nothing, and answers false when a statement failed
// (the reason in sqlerrtext()). The count-out is registered by name for the import's step-back:
//   rt::ui::function<bool(rt::db::Transaction&, const std::string&, const std::string&,
//                         const std::string&, const std::string&)>("count_record_out")(...);
#include <string>

#include "runtime/db/transaction.h"

namespace vemo9_vuzo {

// The next number of `year` and organisation `dqdm` into `number`: 1 + the larger of the
// highest number counted into the year's groups of the organisation (all categories) and the
// highest number stored in `vemo` for them, so a stale counter table never hands out a stored
// number. `number` is left empty when the serial would pass 999999. Nothing is written.
bool draw_number(rt::db::Transaction& tx, const std::string& year, const std::string& dqdm,
                 std::string& number);

// Counts the record numbered `number` into its group: a missing group row is inserted with
// `xh` 1, otherwise `xh` rises by one and the stored number is raised to `number` when lower.
bool count_record_in(rt::db::Transaction& tx, const std::string& year, const std::string& cglb,
                     const std::string& dqdm, const std::string& number);

// Counts the record numbered `number` out of its group: `xh` drops by one; when the record held
// the stored number, that number steps down by one serial (it is not searched for the highest
// number still in use). The row goes when `xh` reaches 0; a missing row is left alone.
bool count_record_out(rt::db::Transaction& tx, const std::string& year, const std::string& cglb,
                      const std::string& dqdm, const std::string& number);

}  // namespace vemo9_vuzo
