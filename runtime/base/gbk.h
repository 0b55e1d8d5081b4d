#pragma once
// GBK, the code page of every file the register reads or writes and of every length rule.
// Text inside the program is UTF-8; these functions convert strictly at the boundaries and
// measure and order text by its GBK form. Conversion tables are taken from the C library's
// iconv "GBK" converter once, at first use.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt::gbk {

// A conversion that cannot be done. `offset()` is the byte offset in the input where it failed.
class EncodingError : public std::runtime_error {
  public:
    EncodingError(const std::string& what, std::size_t offset)
        : std::runtime_error(what), offset_(offset) {}
    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_;
};

// UTF-8 to GBK. Throws EncodingError naming the first character with no GBK form
// ("字符 U+20AC ... 无 GBK 编码") or the first malformed UTF-8 byte.
std::string encode(std::string_view utf8);
std::optional<std::string> try_encode(std::string_view utf8);
// encode() onto the end of `out`, for writers that build one buffer (`utf8` must not lie in
// `out`). On error it throws as encode() does (the offset counts in `utf8`) and leaves `out`
// as it was.
void append_encoded(std::string& out, std::string_view utf8);

// GBK to UTF-8. Throws EncodingError naming the offset and the bytes of the first malformed
// or unassigned sequence; nothing is ever replaced.
std::string decode(std::string_view gbk);
std::optional<std::string> try_decode(std::string_view gbk);
// decode() onto the end of `out` (`gbk` must not lie in `out`). On error it throws as decode()
// does (the offset counts in `gbk`) and leaves `out` as it was.
void append_decoded(std::string& out, std::string_view gbk);

// True when every character of the UTF-8 text has a GBK form (and the UTF-8 is well formed).
bool encodable(std::string_view utf8);

// A message for text that cannot be stored, naming the first offending character, or nullopt
// when the text is fine. Used where text is entered: "“€”无法以 GBK 保存".
std::optional<std::string> refusal(std::string_view utf8);

// Length of the GBK form in bytes. A character with no GBK form counts two bytes (such text is
// refused where it is entered, so this only matters for text that never reaches storage).
std::size_t length(std::string_view utf8);

// Does the text fit a char(n) column (n GBK bytes)? False for text with no GBK form.
bool fits(std::string_view utf8, std::size_t n);

// Three-way comparison of two UTF-8 texts by their GBK bytes (the collation of sorted lists,
// DataWindow sorts and SQL ORDER BY). Characters with no GBK form sort after all others, by
// code point (a malformed UTF-8 byte counts as code point 0 there).
int compare(std::string_view a, std::string_view b);

// The bytes that compare() orders by: ordering the keys as std::string does (byte by byte,
// a prefix first) orders the texts as compare() does, so a sort that compares often can build
// each text's key once. It is the GBK form of text that has one; each character without a GBK
// form stands as FF and its code point in three bytes, a malformed byte as FF 00 00 00.
std::string sort_key(std::string_view utf8);

// One character of UTF-8 text: its code point and the byte length of its UTF-8 and GBK forms.
struct Char {
    char32_t code = 0;
    std::size_t utf8_size = 0;
    std::size_t gbk_size = 0;  // 0 when the character has no GBK form
    bool valid = false;        // false for malformed UTF-8 (utf8_size is then 1)
};

// Reads the character that starts at `pos` of a UTF-8 text (pos < text.size()).
Char char_at(std::string_view utf8, std::size_t pos);

// The GBK code of a character: 1 or 2 bytes packed big-endian (0x41, 0xB0A1), 0 when none.
unsigned code_of(char32_t c);

}  // namespace rt::gbk
