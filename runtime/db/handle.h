#pragma once
// Inside the database layer: the state behind a Statement or Cursor. Its Transaction keeps a
// list of live handles so that a disconnect can finalize their statements.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/db/column_type.h"

namespace rt::db {
class Transaction;
}

namespace rt::db::detail {

struct Handle {
    Transaction* owner = nullptr;  // nullptr once the Transaction is gone
    std::string sql;
    sqlite3_stmt* stmt = nullptr;  // prepared on connection `generation`, or nullptr
    std::uint64_t generation = 0;
    std::vector<std::string> names;  // of the result columns
    std::vector<ColumnType> types;
    int parameters = 0;
    std::string error;    // why the text could not be prepared
    bool open = false;    // a query is running
    bool done = false;    // ... and has delivered its last row
    bool lost = false;    // a query was running when the connection closed
    std::string failure;  // the error that ended the running query
};

}  // namespace rt::db::detail
