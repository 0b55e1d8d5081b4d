#pragma once
// The peak memory of one piece of work, for the benchmarks that set it beside the size of the
// data the work holds. The work runs in a forked child, which first gives back the free heap
// pages it inherited (malloc_trim) and restarts the kernel's high-water mark of its resident
// set (/proc/self/clear_refs); the peak is that mark when the work is done less the resident
// set before it: what the work itself made resident at its highest. The work must not use a
// database connection of the parent (a child opens its own).
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace benchtest {

// A line "<key>: <n> kB" of /proc/self/status, in bytes; -1 when missing.
inline long long status_bytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) {
            std::istringstream in(line.substr(key.size() + 1));
            long long kb = -1;
            in >> kb;
            return kb < 0 ? -1 : kb * 1024;
        }
    return -1;
}

// Bytes; -1 when the child could not measure or `work` failed (returned false or threw).
inline long long peak_memory_of(const std::function<bool()>& work) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        long long peak = -1;
        try {
            ::malloc_trim(0);
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5";
            reset.close();
            long long before = status_bytes("VmRSS");
            if (reset && before >= 0 && work()) {
                long long high = status_bytes("VmHWM");
                if (high >= before) peak = high - before;
            }
        } catch (...) {
        }
        ssize_t written = ::write(out[1], &peak, sizeof peak);
        ::_exit(written == sizeof peak ? 0 : 1);
    }
    ::close(out[1]);
    long long peak = -1;
    if (pid < 0 || ::read(out[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    ::close(out[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return peak;
}

}  // namespace benchtest
