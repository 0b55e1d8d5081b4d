// The list a lock file holds, on arbitrary bytes: only absolute paths of temporary files come
// out, each of them a line of the text and none cut short by a NUL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/sys/run_lock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    for (const auto& temp : rt::sys::listed_temporaries(in)) {
        const std::string name = temp.filename().string();
        if (!temp.is_absolute() || !rt::sys::is_temporary_name(name) ||
            in.find(temp.string()) == std::string_view::npos || name.ends_with("-journal") ||
            temp.native().find('\0') != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
