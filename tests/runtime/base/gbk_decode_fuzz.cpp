// The GBK decoder on arbitrary bytes: it either gives text that encodes back to the same bytes
// and measures as many GBK bytes, or throws EncodingError at an offset inside the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/base/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string utf8;
    try {
        utf8 = rt::gbk::decode(in);
    } catch (const rt::gbk::EncodingError& e) {
        if (e.offset() >= size) __builtin_trap();
        return 0;
    }
    // Outside the try: an EncodingError here is a finding.
    if (rt::gbk::encode(utf8) != in) __builtin_trap();
    if (rt::gbk::length(utf8) != size) __builtin_trap();
    return 0;
}
