#pragma once
// The peak of the process's resident memory over a piece of work, beyond what the process held
// when the work began: the figure a benchmark prints beside the size of the data it holds. The
// freed heap is given back first (malloc_trim) and the kernel's high-water mark of the resident
// set restarted (/proc/self/clear_refs), so the peak is what the work itself made resident.
//
//   vemo9test::PeakMemory peak;          // in this process
//   ... the work ...
//   state.counters["peak_MiB"] = peak.mib();
//
//   long long bytes = vemo9test::peak_memory_of([&] { ...; return ok; });  // in a fresh child
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace vemo9test {

// A line "<key> <n> kB" of /proc/self/status ("VmHWM:"), in bytes; -1 when it is missing.
inline long long status_bytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size())) * 1024;
    return -1;
}

// Restarts the high-water mark at the resident size; false when the kernel does not allow it.
inline bool restart_peak() {
    ::malloc_trim(0);
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    reset.close();
    return static_cast<bool>(reset);
}

class PeakMemory {
  public:
    PeakMemory() {
        restart_peak();
        start_ = status_bytes("VmRSS:");
    }

    double bytes() const { return static_cast<double>(status_bytes("VmHWM:") - start_); }
    double mib() const { return bytes() / (1 << 20); }

  private:
    long long start_ = 0;
};

// The peak of `work` run in a forked child, so that nothing the parent holds or has freed
// counts; bytes, or -1 when the child could not measure or `work` failed (returned false or
// threw). The work must not use a database connection of the parent (a child opens its own).
inline long long peak_memory_of(const std::function<bool()>& work) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        long long peak = -1;
        try {
            long long before = restart_peak() ? status_bytes("VmRSS:") : -1;
            if (before >= 0 && work()) {
                long long high = status_bytes("VmHWM:");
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

}  // namespace vemo9test
