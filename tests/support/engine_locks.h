#pragma once
// Whether this process still holds the locks that SQLite's unix VFS keeps on a database in WAL
// mode while a connection is open and idle: the shared lock on the database file (a read lock
// on the SHARED range, 510 bytes from PENDING_BYTE + 2) and the read lock on the "DMS" byte of
// the shared-memory index (offset 128: 120 bytes of other locks, then 8 WAL locks). A child
// process asks the system (F_GETLK) who holds a lock there: locks are per process, so only
// another process sees them, and the child's own descriptors drop nothing of ours.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/child_process.h"

namespace enginelocks {

inline constexpr off_t pending_byte = 0x40000000;
inline constexpr off_t shared_first = pending_byte + 2;
inline constexpr off_t shared_size = 510;
inline constexpr off_t shm_dms = 120 + 8;

// Is a read lock of process `owner` in the way of a write lock on [start, start + length)?
inline bool read_locked_by(const char* file, off_t start, off_t length, pid_t owner) {
    int fd = ::open(file, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    bool held =
        ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_RDLCK && probe.l_pid == owner;
    ::close(fd);
    return held;
}

// 0: both locks held by this process; 1: the database's lock is gone; 2: the index's lock.
inline int lost_locks(const std::filesystem::path& db) {
    const std::string file = db.string(), shm = db.string() + "-shm";
    const pid_t self = ::getpid();
    return childtest::run([&] {
        if (!read_locked_by(file.c_str(), shared_first, shared_size, self)) return 1;
        if (!read_locked_by(shm.c_str(), shm_dms, 1, self)) return 2;
        return 0;
    });
}

}  // namespace enginelocks
