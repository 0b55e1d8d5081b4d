// Zip archives come from outside: reading one held in memory must refuse any bytes without a
// crash, a hang or unbounded memory, and whatever it accepts must write back and read again as
// the same members.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/archive/zip_members.h"
#include "runtime/sys/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rt::archive;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ZipLimits limits{.max_members = 64, .max_total_size = 1 << 20};
    ZipMembers got = read_zip_members(input, "fuzz.zip", limits);
    if (!got.ok()) {
        if (!got.members.empty() || got.error.empty()) __builtin_trap();
        return 0;
    }
    static rt::sys::TempDir dir;
    auto path = dir.path() / "again.zip";
    if (!write_zip_members(path, got.members).empty()) __builtin_trap();
    ZipMembers again = read_zip_members(path, limits);
    if (!again.ok() || again.members.size() != got.members.size()) __builtin_trap();
    for (std::size_t i = 0; i < got.members.size(); ++i) {
        if (again.members[i].name != got.members[i].name ||
            again.members[i].bytes != got.members[i].bytes)
            __builtin_trap();
    }
    return 0;
}
