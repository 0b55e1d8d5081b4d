#pragma once
// Database files as wholes: the check of a file that is to become a database, and the copy
// that the backup and the replacement of the transaction object (transaction.h) make of one.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;

namespace rt::db {

// Opens `file` read-only (it is never written), runs the engine's integrity check and looks
// for each of `tables` (letter case ignored). Nothing when the file is a whole database
// holding them; otherwise the reason in the user's words: "文件为空，不是数据库",
// "不是数据库", "数据库已损坏：…", "缺少表 vemo", "它是正在使用的数据库文件" (a held file,
// runtime/sys/held_files.h, which is not opened).
std::optional<std::string> check_database_file(const std::filesystem::path& file,
                                               std::span<const std::string_view> tables = {});

namespace detail {

// The database `source` (its main schema, with what its log holds) copied by the engine's
// online backup into a new hidden temporary file beside `target`: one self-contained file in
// rollback journal mode, synced to disk. `error` is empty on success; otherwise it names the
// target and the reason, and no temporary file is left.
struct DatabaseCopy {
    std::filesystem::path temp;
    std::string error;
};
DatabaseCopy copy_database(sqlite3* source, const std::filesystem::path& target);

// Opens a database file for reading only, leaving nothing beside it: a file with no log of its
// own is opened as unchangeable, so the engine makes no log or index files next to it; one
// with a log beside it is read with that log. SQLITE_OK, or the engine's code (`*db` is then
// still to be closed).
int open_read_only(const std::filesystem::path& file, sqlite3** db);

// Removes a temporary copy and any journal the engine left beside it.
void remove_copy(const std::filesystem::path& temp);

// Renames the copy over `target` and syncs the folder; on failure the copy is removed and the
// reason returned, `target` unchanged.
std::optional<std::string> install_copy(const std::filesystem::path& temp,
                                        const std::filesystem::path& target);

}  // namespace detail
}  // namespace rt::db
