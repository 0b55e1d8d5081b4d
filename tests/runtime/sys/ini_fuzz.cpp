// The profile reader on arbitrary bytes: a file either parses or is refused with ProfileError;
// a parsed file gives back its bytes unchanged, takes a written key and reads it back, and
// still parses after the write.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/base/gbk.h"
#include "runtime/sys/ini.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    rt::sys::Profile p;
    try {
        p = rt::sys::Profile::parse(in, "fuzz.ini");
    } catch (const rt::sys::ProfileError&) {
        return 0;
    }
    check(p.bytes() == in);

    // A fixed key (sections and keys "a"/"b" are easy for the fuzzer to meet) and one whose
    // value comes from the input's last bytes.
    p.set("A", "B", "值 = v");
    auto q = rt::sys::Profile::parse(p.bytes(), "fuzz.ini");
    check(q.get("a", "b") == "值 = v");

    std::string value(in.substr(size > 8 ? size - 8 : 0));
    if (auto utf8 = rt::gbk::try_decode(value)) {
        try {
            q.set("a", "c", *utf8);
        } catch (const rt::sys::ProfileError&) {
            check(utf8->find_first_of("\r\n") != std::string::npos);
            return 0;
        }
        auto r = rt::sys::Profile::parse(q.bytes(), "fuzz.ini");
        auto got = r.get("A", "C");
        check(got.has_value());
        check(r.get("a", "b") == "值 = v");
        // The profile rule removes blanks and tabs at the ends of a value, nothing else.
        std::string_view want = *utf8;
        while (!want.empty() && (want.front() == ' ' || want.front() == '\t'))
            want.remove_prefix(1);
        while (!want.empty() && (want.back() == ' ' || want.back() == '\t'))
            want.remove_suffix(1);
        check(*got == want);
    }
    return 0;
}
