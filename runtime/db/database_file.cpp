#include "runtime/db/database_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "runtime/db/sqlite_values.h"
#include "runtime/sys/atomic_file.h"
#include "runtime/sys/held_files.h"
#include "runtime/sys/run_lock.h"

namespace rt::db {

namespace fs = std::filesystem;

namespace {

// How long a copy waits, in all, for another connection's lock on the source.
constexpr int busy_retries = 100;
constexpr int busy_wait_ms = 50;

std::string quoted(const fs::path& p) {
    return "“" + p.string() + "”";
}

// The user's words for an engine failure on `db`: the system's reason where the engine had
// one (a full disk, a file size limit), else the engine's.
std::string reason(sqlite3* db, int rc) {
    int errnum = db ? sqlite3_system_errno(db) : 0;
    if ((rc & 0xff) == SQLITE_FULL) return sys::describe_os_error(ENOSPC);
    if ((rc & 0xff) == SQLITE_IOERR && errnum != 0) return sys::describe_os_error(errnum);
    if ((rc & 0xff) == SQLITE_NOTADB) return "不是数据库";
    if ((rc & 0xff) == SQLITE_CORRUPT) return "数据库已损坏";
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// A path as the engine's file URI: every byte but unreserved ones and '/' percent-encoded.
std::string file_uri(const fs::path& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

bool has_companion(const fs::path& file, const char* suffix) {
    std::error_code ec;
    const fs::path companion = file.string() + suffix;
    return fs::exists(companion, ec) && fs::file_size(companion, ec) != 0;
}

bool sync_file(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The one text value a statement gives, or nullopt with `rc` set.
std::optional<std::string> single_text(sqlite3* db, const char* sql, int& rc,
                                       const char* parameter = nullptr) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK && parameter)
        rc = sqlite3_bind_text(st, 1, parameter, -1, SQLITE_TRANSIENT);
    std::optional<std::string> out;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace

std::optional<std::string> check_database_file(const fs::path& file,
                                               std::span<const std::string_view> tables) {
    // A database in use here is not opened a second time (held_files.h).
    if (sys::is_held(file)) return "它是正在使用的数据库文件";
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (!fs::exists(status)) return "文件不存在";
    if (!fs::is_regular_file(status)) return "不是文件";
    if (fs::file_size(file, ec) == 0 && !ec) return "文件为空，不是数据库";

    sqlite3* db = nullptr;
    int rc = detail::open_read_only(file, &db);
    std::optional<std::string> problem;
    if (rc != SQLITE_OK) {
        problem = reason(db, rc);
    } else {
        auto verdict = single_text(db, "PRAGMA integrity_check(1)", rc);
        if (rc != SQLITE_OK)
            problem = reason(db, rc);
        else if (verdict != "ok")
            problem = "数据库已损坏：" + verdict.value_or("");
    }
    for (std::size_t i = 0; !problem && i < tables.size(); ++i) {
        const std::string name(tables[i]);
        auto found = single_text(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
            rc, name.c_str());
        if (rc != SQLITE_OK)
            problem = reason(db, rc);
        else if (!found)
            problem = "缺少表 " + name;
    }
    sqlite3_close(db);
    return problem;
}

namespace detail {

int open_read_only(const fs::path& file, sqlite3** db) {
    int rc = has_companion(file, "-wal") || has_companion(file, "-journal")
                 ? sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READONLY, nullptr)
                 : sqlite3_open_v2((file_uri(file) + "?immutable=1").c_str(), db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) register_gbk_collation(*db);
    return rc;
}

void remove_copy(const fs::path& temp) {
    if (temp.empty()) return;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink((temp.string() + suffix).c_str());
    sys::temporary_gone(temp);
}

DatabaseCopy copy_database(sqlite3* source, const fs::path& target) {
    DatabaseCopy copy;
    auto failed = [&](std::string why) {
        remove_copy(copy.temp);
        copy.temp.clear();
        copy.error = "无法写入文件" + quoted(target) + "：" + why;
        return copy;
    };
    try {
        int fd = -1;
        copy.temp = sys::create_temp_beside(target, fd);
        ::close(fd);
    } catch (const sys::AtomicWriteError& e) {
        copy.error = e.what();
        return copy;
    }

    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(copy.temp.c_str(), &dest, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            int retries = 0;
            do {
                rc = sqlite3_backup_step(backup, -1);
                if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++retries < busy_retries)
                    sqlite3_sleep(busy_wait_ms);
                else
                    break;
            } while (true);
            int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    // The copy takes the source's WAL mark; it is to stand alone, in rollback journal mode.
    if (rc == SQLITE_OK) {
        auto mode = single_text(dest, "PRAGMA journal_mode=DELETE", rc);
        if (rc == SQLITE_OK && mode != "delete") rc = SQLITE_ERROR;
    }
    std::string why = rc == SQLITE_OK ? "" : reason(dest, rc);
    if (sqlite3_close(dest) != SQLITE_OK && why.empty()) why = "无法关闭数据库副本";
    if (why.empty() && !sync_file(copy.temp)) why = sys::describe_os_error(errno);
    if (!why.empty()) return failed(why);
    return copy;
}

std::optional<std::string> install_copy(const fs::path& temp, const fs::path& target) {
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int errnum = errno;
        remove_copy(temp);
        return "无法写入文件" + quoted(target) + "：" + sys::describe_os_error(errnum);
    }
    sys::temporary_gone(temp);
    sys::sync_folder(target.parent_path());
    return std::nullopt;
}

}  // namespace detail
}  // namespace rt::db
