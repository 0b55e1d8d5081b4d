#pragma once
// One run of a program per folder, and the removal of what a killed run left behind.
//
// A run takes the lock of its folder: an flock on a lock file there. Such a lock belongs to the
// open file itself, so no close of another descriptor in the process drops it, and the system
// releases it however the process ends (SIGKILL too). While the lock is held, the lock file
// lists the temporary files the run is writing (atomic_file.h: ".<name>.<random>.tmp" beside
// their targets, with the journal a database engine adds to one). The next run that takes the
// lock removes what a killed run listed there, and only files with names of that form.
//
//   rt::sys::Status why;
//   auto lock = rt::sys::RunLock::take(app_dir / ".vemo9.lock", why);
//   if (!lock && why.fault == rt::sys::Fault::exists) ... another run holds the folder ...
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/sys/status.h"

namespace rt::sys {

namespace fs = std::filesystem;

class RunLock {
  public:
    // Takes the lock (the file is made when missing) and removes the temporary files that a
    // dead run listed. Nullptr otherwise, with `why`: Fault::exists while another run holds
    // the lock, Fault::io when the lock file cannot be made or opened.
    static std::unique_ptr<RunLock> take(const fs::path& lock_file, Status& why);
    // Releases the lock; the list is emptied first.
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

  private:
    explicit RunLock(int fd) : fd_(fd) {}
    int fd_;
};

// For writers of temporary files (atomic_file.cpp, the database copy): a temporary file is
// listed before it is made and taken off the list once it was renamed into place or removed.
void note_temporary(const fs::path& temp);
void temporary_gone(const fs::path& temp);

// Removes the temporary files of `target` that an earlier run left in its folder, whether
// listed or not: ".<target name>.<8 letters or digits>.tmp" and that name followed by
// "-journal", "-wal" or "-shm". Only while the run lock is held, so no other run is writing
// one.
void remove_stale_temporaries(const fs::path& target);

// Is `name` (without folder) the name of a temporary file of that form, or of its journal?
bool is_temporary_name(std::string_view name);

// The temporary files a lock file's text lists, one path a line: absolute paths whose names
// have the form of a temporary file; every other line is passed over.
std::vector<fs::path> listed_temporaries(std::string_view text);

}  // namespace rt::sys
