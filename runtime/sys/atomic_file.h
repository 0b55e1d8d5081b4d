#pragma once
// Files written so that a reader sees either the old content or the whole new one, never a half
// written file: the bytes go to a temporary file in the target's folder, which is flushed to disk
// and then renamed over the target. On any failure the target is left as it was and the temporary
// file is removed. Every error names the target file in words the user can read.
//
// Targets are full paths: a bare name is resolved against the application's current directory by
// the caller, never against the process's working directory.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt::sys {

// A file that could not be written: "无法写入文件“/data/jgb.zip”：磁盘空间不足".
class AtomicWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The user's words for an errno value ("没有权限", "磁盘空间不足"), for messages naming a file.
std::string describe_os_error(int errnum);

// A new content of `target` that callers stream into. Nothing is visible at the target until
// commit(); an object destroyed without a commit (also by an exception) removes its temporary
// file. A replaced file keeps its permission bits; a new one gets 0666 less the umask.
class AtomicFile {
  public:
    // Creates the temporary file; throws AtomicWriteError when the folder cannot take it or
    // the target is a file the database engine holds (held_files.h).
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends bytes; throws AtomicWriteError. After a failed write only destruction is left.
    void write(std::string_view bytes);

    // Flushes the content to disk and closes it, without renaming: the complete new content
    // stays readable at pending_path() until commit() or destruction. Throws AtomicWriteError.
    // Call at most once, before commit().
    void finish();

    // Flushes to disk (unless finish() did) and renames over the target; throws
    // AtomicWriteError, the target then unchanged. Call once.
    void commit();

    const std::filesystem::path& target() const { return target_; }
    // The temporary file beside the target; empty once committed or discarded.
    const std::filesystem::path& pending_path() const { return temp_; }

  private:
    [[noreturn]] void fail(int errnum);
    void discard() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    bool failed_ = false;
    bool finished_ = false;
};

// Replaces (or creates) `target` with `bytes` in one step; throws AtomicWriteError.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// For writers that fill the temporary file by other means (a database engine): a new, empty,
// hidden file beside `target`, created exclusively on the target's file system, and its
// descriptor open for writing in `fd`. It takes the permission bits of an existing regular
// `target`. Throws AtomicWriteError naming the target.
std::filesystem::path create_temp_beside(const std::filesystem::path& target, int& fd);

// Makes a rename inside `folder` durable. A failure is ignored: the rename has happened.
void sync_folder(const std::filesystem::path& folder);

}  // namespace rt::sys
