#pragma once
// The peak of the process's resident memory over a piece of work, beyond what the process held
// when the work began: the figure a benchmark prints beside the size of the data it holds.
//
//   vemo9test::PeakMemory peak;          // freed heap returned, the kernel's peak reset
//   ... the work ...
//   state.counters["peak_MiB"] = peak.mib();
#include <malloc.h>

#include <fstream>
#include <string>
#include <string_view>

namespace vemo9test {

class PeakMemory {
  public:
    PeakMemory() {
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM to the resident size
        start_kib_ = status_kib("VmRSS:");
    }

    double bytes() const { return static_cast<double>(status_kib("VmHWM:") - start_kib_) * 1024; }
    double mib() const { return bytes() / (1 << 20); }

  private:
    // A line of /proc/self/status in KiB ("VmHWM:   123456 kB"), 0 when it is missing.
    static long status_kib(std::string_view key) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
        return 0;
    }

    long start_kib_ = 0;
};

}  // namespace vemo9test
