#pragma once
// The replacement of a whole table by the rows of an import: every stored row of the
// DataWindow's update table is deleted and the DataWindow's rows are stored in its place, in
// one transaction, so the table keeps its old rows when any statement fails.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"

namespace vemo9 {

// Empty when the rows replaced the table; otherwise the database's reason, and nothing changed.
std::string replace_table(rt::db::Transaction& sqlca, rt::dw::DataWindow& rows);
// The same with a fixed deletion of the table's rows in place of one built from its name.
std::string replace_table(rt::db::Transaction& sqlca, rt::dw::DataWindow& rows,
                          const std::string& delete_statement);

// Loads the exchange text file `member` into the emptied `rows` and replaces the table by them
// with `delete_statement`. Empty when stored; otherwise the reason (the file and line of a
// malformed line, a member without rows, the database's text), and the table unchanged.
std::string load_and_replace(rt::db::Transaction& sqlca, rt::dw::DataWindow& rows,
                             const std::filesystem::path& member,
                             const std::string& delete_statement);

}  // namespace vemo9
