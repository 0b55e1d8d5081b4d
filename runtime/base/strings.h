#pragma once
// The string functions of the system's scripts. Positions and lengths count bytes of the
// text's GBK form, as the register's length rules do, while the text itself stays UTF-8; the
// functions ending in `w` count characters instead. A cut never leaves half a character: a
// start that falls on the second byte of a double-byte character begins at the next character,
// and a length that would end inside one stops before it. Positions are 1-based.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

std::int64_t len(std::string_view s);   // GBK bytes
std::int64_t lenw(std::string_view s);  // characters

// The first n bytes (characters); n <= 0 gives "".
std::string left(std::string_view s, std::int64_t n);
std::string leftw(std::string_view s, std::int64_t n);

// The last n bytes (characters); n <= 0 gives "".
std::string right(std::string_view s, std::int64_t n);
std::string rightw(std::string_view s, std::int64_t n);

// n bytes (characters) from byte (character) `start`; to the end when n < 0 is not given
// (use the two-argument form). start < 1 or beyond the end, or n <= 0, gives "".
std::string mid(std::string_view s, std::int64_t start);
std::string mid(std::string_view s, std::int64_t start, std::int64_t n);
std::string midw(std::string_view s, std::int64_t start);
std::string midw(std::string_view s, std::int64_t start, std::int64_t n);

// Byte (character) position of the first `t` in `s` at or after `start`; 0 when absent, when t
// is empty, or when start < 1. Case-sensitive.
std::int64_t pos(std::string_view s, std::string_view t, std::int64_t start = 1);
std::int64_t posw(std::string_view s, std::string_view t, std::int64_t start = 1);

// `s` with the n bytes from byte `start` replaced by `with` (start beyond the end appends).
std::string replace(std::string_view s, std::int64_t start, std::int64_t n, std::string_view with);

// Blanks (0x20) only: tab, CR, LF and the ideographic space U+3000 stay.
std::string trim(std::string_view s);
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);

// ASCII letters only; Chinese and full-width letters are unchanged.
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// `chars` repeated to n bytes, never ending in half a character. space(n) is n blanks.
std::string fill(std::string_view chars, std::int64_t n);
std::string space(std::int64_t n);

// The part before and after the first `sep` ("name/code" -> "name", "code"); when sep is
// absent, the whole text and "".
std::string before_first(std::string_view s, std::string_view sep);
std::string after_first(std::string_view s, std::string_view sep);

// Byte offset in the UTF-8 text of GBK byte position `gbk_pos` (0-based), moved forward to the
// next character start when it falls inside a character; s.size() beyond the end.
std::size_t utf8_offset_of_gbk(std::string_view s, std::int64_t gbk_pos);

}  // namespace rt
