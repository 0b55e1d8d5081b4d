// GBK collation on arbitrary bytes taken as UTF-8: compare() skips the bytes two texts share
// and reads characters one at a time, sort_key() builds the whole key; the two must order
// every pair alike, and a text that encodes must be its own key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/base/gbk.h"

namespace {

int sign(int c) {
    return (c > 0) - (c < 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte splits the rest into a shared prefix and two tails.
    std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t shared = data[0] % (in.size() + 1);
    std::string_view tails = in.substr(shared);
    std::string a(in.substr(0, shared)), b = a;
    a += tails.substr(0, tails.size() / 2);
    b += tails.substr(tails.size() / 2);
    const std::string ka = rt::gbk::sort_key(a), kb = rt::gbk::sort_key(b);
    const int c = sign(rt::gbk::compare(a, b));
    if (c != sign(ka.compare(kb)) || c != -sign(rt::gbk::compare(b, a))) __builtin_trap();
    if (auto g = rt::gbk::try_encode(a); g && *g != ka) __builtin_trap();
    return 0;
}
