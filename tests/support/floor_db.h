#pragma once
// The floor of an import's store in a benchmark: a connection of its own to the application
// directory's database through the sqlite3 C API alone, which fills a table from rows already in
// memory by one prepared statement.
//
//   vemo9test::FloorDb floor(dir / "vemo9.db");
//   floor.exec("BEGIN; DELETE FROM xkfl");
//   floor.insert("INSERT INTO xkfl (level, xxdm) VALUES (?, ?)", rows);
//   floor.exec("COMMIT");
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vemo9test {

// Rows as texts, one per column; an empty text is null.
using TextRows = std::vector<std::vector<std::string>>;

class FloorDb {
  public:
    explicit FloorDb(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) failure_ = sqlite3_errmsg(db_);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~FloorDb() { sqlite3_close(db_); }
    FloorDb(const FloorDb&) = delete;
    FloorDb& operator=(const FloorDb&) = delete;

    // The engine's message of the first failure; empty while none.
    const std::string& failure() const { return failure_; }

    void exec(const char* sql) {
        if (failure_.empty() && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            failure_ = sqlite3_errmsg(db_);
    }

    void insert(const char* sql, const TextRows& rows) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            failure_ = sqlite3_errmsg(db_);
        for (const auto& row : rows) {
            if (!failure_.empty()) break;
            for (std::size_t c = 0; c < row.size(); ++c) {
                const int at = static_cast<int>(c + 1);
                if (row[c].empty())
                    sqlite3_bind_null(st, at);
                else
                    sqlite3_bind_text(st, at, row[c].c_str(), static_cast<int>(row[c].size()),
                                      SQLITE_STATIC);
            }
            if (sqlite3_step(st) != SQLITE_DONE) failure_ = sqlite3_errmsg(db_);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }

  private:
    sqlite3* db_ = nullptr;
    std::string failure_;
};

}  // namespace vemo9test
