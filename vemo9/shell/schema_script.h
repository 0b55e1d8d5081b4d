#pragma once
// The database schema shipped with the program: the table files and their rows, in the order
// of schema/manifest.txt. The set-up runs all of them on a new database; the initialisation
// runs the record tables again after dropping them, so both use the one column list.
#include <string>
#include <string_view>

#include "runtime/db/transaction.h"

namespace vemo9 {

// The file holding the record tables (their CREATE statements only).
inline constexpr std::string_view record_tables_file = "record_tables.sql";

// The seven record tables, in the order the initialisation drops them.
inline constexpr std::string_view record_tables[] = {"vemo", "cgwcdw", "cgwcr",    "jdwyhmd",
                                                     "zlqk", "dcqkk",  "vemo_dmtj"};

// Runs every statement of one schema file on the connection; stops at the first failure and
// returns -1 with sqlca's error text (0 on success).
int run_schema_file(rt::db::Transaction& sqlca, std::string_view name);

// Runs every schema file in order.
int run_schema(rt::db::Transaction& sqlca);

}  // namespace vemo9
