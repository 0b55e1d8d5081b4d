#pragma once
// Inside the database layer: a prepared statement with what is known of its result columns,
// and the state behind a Statement or Cursor. The Transaction keeps a list of live handles so
// that a disconnect can finalize their statements.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/db/column_type.h"

namespace rt::db {
class Transaction;
}

namespace rt::db::detail {

struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> names;  // of the result columns
    std::vector<ColumnType> types;
    int reprepared = 0;  // the engine's count of re-preparations when the above were read
    // The values of the row being read; swapped with the caller's row once it is whole, so the
    // storage of the row before is filled again by the next fetch.
    std::vector<Value> scratch;

    // Reads the result columns of `stmt` again.
    void describe();
    // describe() when the engine has prepared the statement again since (after a schema
    // change, `select *` can have other columns).
    void follow_schema() {
        if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != reprepared) describe();
    }
};

struct Handle {
    Transaction* owner = nullptr;  // nullptr once the Transaction is gone
    std::string sql;
    Prepared prepared;  // prepared.stmt is nullptr until prepared on connection `generation`
    std::uint64_t generation = 0;
    int parameters = 0;
    std::string error;    // why the text could not be prepared
    bool open = false;    // a query is running
    bool done = false;    // ... and has delivered its last row
    bool lost = false;    // a query was running when the connection closed
    std::string failure;  // the error that ended the running query
};

}  // namespace rt::db::detail
