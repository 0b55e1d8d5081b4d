#pragma once
// A real SQLite database in a temporary folder with a connected transaction object, for the
// retrieve and update tests and the benchmark.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/db/transaction.h"
#include "runtime/sys/temp_dir.h"

namespace dwtest {

class Database {
  public:
    // Creates the database file with `schema` (several statements) and connects to it.
    explicit Database(const std::string& schema);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    rt::db::Transaction sqlca;
    // A second connection to the same file: "someone else".
    rt::db::Transaction& other();

    // Every row of a table as "v1|v2|...", in the order of `order_by` (the tests' constants).
    std::vector<std::string> dump(std::string_view table, std::string_view order_by = "1");
    void exec(std::string_view sql);

    const std::filesystem::path& folder() const { return dir_.path(); }

  private:
    rt::sys::TempDir dir_;
    std::unique_ptr<rt::db::Transaction> other_;
};

}  // namespace dwtest
