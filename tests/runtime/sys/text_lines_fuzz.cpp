// The line reader of text reports on arbitrary bytes: the lines and their ends give back the
// bytes unchanged, no line holds a line feed, and a line that decodes from GBK encodes back to
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/base/gbk.h"
#include "runtime/sys/text_file.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string joined;
    for (const auto& line : rt::sys::split_lines(in)) {
        check(line.text.find('\n') == std::string_view::npos);
        joined.append(line.text).append(line.end);
        if (auto utf8 = rt::gbk::try_decode(line.text)) check(rt::gbk::encode(*utf8) == line.text);
    }
    check(joined == in);
    return 0;
}
