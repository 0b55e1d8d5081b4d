// The keywords of a record read from any stored text (records also come from imported
// packages): splitting it into the five fields and joining them again never gives a longer
// text, so an edit cannot push item_14 past its width by itself, and a text of non-blank
// keywords without a ";" at its end comes back unchanged, however many keywords it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/base/strings.h"
#include "vemo9_vuzo/editors/keywords.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each byte picks a piece of text, so that the fuzzer meets ";" and blanks often.
    static const char* const alphabet[] = {"a", "b", ";", " ", "词", ";;", "  "};
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += alphabet[data[i] % std::size(alphabet)];
    rt::Value stored(text);
    rt::Value joined = vemo9_vuzo::join_keywords(vemo9_vuzo::split_keywords(stored));
    std::int64_t after = joined.is_null() ? 0 : rt::len(joined.text());
    check(after <= rt::len(text));

    bool well_formed = !text.empty() && text.back() != ';';
    for (std::size_t start = 0; well_formed && start <= text.size();) {
        std::size_t end = text.find(';', start);
        std::string piece = text.substr(start, end == std::string::npos ? end : end - start);
        well_formed = !rt::trim(piece).empty();
        start = end == std::string::npos ? text.size() + 1 : end + 1;
    }
    if (well_formed) check(!joined.is_null() && joined.text() == text);
    return 0;
}
