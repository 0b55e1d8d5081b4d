// Archives come from outside: the ARJ reader, written here, must refuse any bytes without a
// crash, a hang or unbounded memory. The first input byte chooses the target: the decoder alone
// (method and size from the next bytes, then compressed data), or a whole archive on disk read
// through the public unpack and listing calls.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "runtime/archive/archive_error.h"
#include "runtime/archive/arj_decode.h"
#include "runtime/archive/unpack.h"
#include "runtime/sys/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (data[0] % 2 == 0) {
        int method = 1 + (data[0] >> 1) % 4;
        std::uint64_t original = (data[1] | data[2] << 8) * 16u;  // up to 1 MB
        std::string_view packed = input.substr(3);
        auto source = [&](char* buffer, std::size_t n) {
            std::size_t k = std::min(n, packed.size());
            packed.copy(buffer, k);
            packed.remove_prefix(k);
            return k;
        };
        std::uint64_t produced = 0;
        try {
            rt::archive::detail::arj_decode(method, source, original,
                                            [&](std::string_view b) { produced += b.size(); });
            if (produced != original) __builtin_trap();
        } catch (const rt::archive::detail::CorruptData&) {
        }
        return 0;
    }
    static rt::sys::TempDir dir;
    std::string path = (dir.path() / "in.arj").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "\x60\xEA" << input.substr(1);
    }
    rt::archive::UnpackOptions options;
    options.temp_parent = dir.path();
    options.max_member_size = 1 << 20;
    (void)rt::archive::unpack(path, {"a.txt", "gljg.txt"}, options);
    (void)rt::archive::list_members(path);
    return 0;
}
