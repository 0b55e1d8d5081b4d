#pragma once
// The floor the database layer's speed is set against in the benchmarks: a select stepped
// through the sqlite3 C API alone on a connection of its own, every column of every row read
// in its storage type (integer, real, text or blob bytes), nothing converted or kept.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

class RawScan {
  public:
    explicit RawScan(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("raw scan: cannot open " + file.string());
    }
    ~RawScan() { sqlite3_close(db_); }
    RawScan(const RawScan&) = delete;
    RawScan& operator=(const RawScan&) = delete;

    // The rows of `sql`; `checksum` takes something of every value so that none is skipped.
    long rows(const std::string& sql, std::uint64_t& checksum) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        long n = 0;
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++n;
            for (int c = 0; c < columns; ++c)
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        checksum += static_cast<std::uint64_t>(sqlite3_column_int64(st, c));
                        break;
                    case SQLITE_FLOAT:
                        checksum += static_cast<std::uint64_t>(sqlite3_column_double(st, c));
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        if (const auto* p =
                                static_cast<const unsigned char*>(sqlite3_column_blob(st, c)))
                            checksum += *p;
                        checksum += static_cast<std::uint64_t>(sqlite3_column_bytes(st, c));
                        break;
                }
        }
        sqlite3_finalize(st);
        return n;
    }

  private:
    sqlite3* db_ = nullptr;
};
