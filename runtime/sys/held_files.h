#pragma once
// Files that one part of the process keeps open under POSIX record locks: a database engine's
// file with its log, shared-memory index and journal. Such locks belong to the process, and
// closing any other descriptor on the file drops all of them while the engine goes on working
// as if it still held them. So nothing else in the process opens a held file: every reader,
// copier and writer of a file that a user or a script names asks refuse_held() first, which
// compares the names and the files' device and inode numbers (stat), never opening the file.
//
//   rt::sys::HeldFiles held({db, db + "-wal", db + "-shm", db + "-journal"});
//   ...
//   if (auto s = rt::sys::refuse_held(chosen, "读取"); !s.ok()) return s;
#include <filesystem>
#include <string_view>
#include <vector>

#include "runtime/sys/status.h"

namespace rt::sys {

namespace fs = std::filesystem;

// Holds the named files (existing or not yet made) for as long as the object lives.
class HeldFiles {
  public:
    HeldFiles() = default;
    explicit HeldFiles(std::vector<fs::path> files);
    ~HeldFiles();
    HeldFiles(HeldFiles&& other) noexcept;
    HeldFiles& operator=(HeldFiles&& other) noexcept;
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;

  private:
    void release() noexcept;
    unsigned long id_ = 0;
};

// Is `file` one of the files held now: the same path (letter case and links resolved, see
// same_path) or the same file under another name (a hard link)?
bool is_held(const fs::path& file);

// Fault::refused when `file` is held: "不能读取文件“/app/vemo9.db”：它是正在使用的数据库文件";
// `action` names what was asked ("读取", "写入", "复制").
Status refuse_held(const fs::path& file, std::string_view action);

}  // namespace rt::sys
