#pragma once
// The replacement of a whole table by the rows of an import: every stored row of the
// DataWindow's update table is deleted and the DataWindow's rows are stored in its place, in
// one transaction, so the table keeps its old rows when any statement fails.
#include <string>

#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"

namespace vemo9 {

// Empty when the rows replaced the table; otherwise the database's reason, and nothing changed.
std::string replace_table(rt::db::Transaction& sqlca, rt::dw::DataWindow& rows);

}  // namespace vemo9
