/*
 * Cuts, searches and measures UTF-8 text by positions that count from 1, in GBK bytes or, in the
 * functions ending in w, in characters. A position is first turned into a UTF-8 offset by walking
 * the text from its start with gbk::char_at(), then the text is cut there and copied out. Because
 * the walk moves by whole characters, a position inside a two-byte character never splits it.
 * Trimming, letter case and separators work on the UTF-8 bytes directly.
 */
#include "runtime/base/strings.h"

#include "runtime/base/gbk.h"

namespace rt {
namespace {

// Size of a character in GBK bytes (2 for a character with no GBK form).
std::size_t gbk_width(const gbk::Char& ch) {
    // Must agree with gbk::length(), which counts 2 here as well: right() takes its total from
    // that function and walks with this width.
    return ch.gbk_size ? ch.gbk_size : 2;
}

// UTF-8 offset where the character count reaches n (or s.size()).
std::size_t utf8_offset_of_char(std::string_view s, std::int64_t n) {
    std::size_t i = 0;
    for (std::int64_t k = 0; k < n && i < s.size(); ++k)
        i += gbk::char_at(s, i).utf8_size;
    return i;
}

// UTF-8 offset of the end of the longest prefix that starts at `from` and has at most n GBK bytes.
std::size_t utf8_end_within(std::string_view s, std::size_t from, std::int64_t n) {
    std::size_t i = from;
    std::int64_t used = 0;
    while (i < s.size()) {
        auto ch = gbk::char_at(s, i);
        auto w = static_cast<std::int64_t>(gbk_width(ch));
        // A character that would cross the limit is left out whole: left("a中b", 2) gives "a",
        // since 1 + 2 exceeds 2.
        if (used + w > n) break;
        used += w;
        i += ch.utf8_size;
    }
    return i;
}

std::int64_t gbk_bytes_before(std::string_view s, std::size_t utf8_offset) {
    // The offset must lie on a character boundary; each byte of a cut character would count as a
    // malformed one, 2 apiece.
    return static_cast<std::int64_t>(gbk::length(s.substr(0, utf8_offset)));
}

std::int64_t chars_before(std::string_view s, std::size_t utf8_offset) {
    std::int64_t n = 0;
    for (std::size_t i = 0; i < utf8_offset; i += gbk::char_at(s, i).utf8_size)
        ++n;
    return n;
}

}  // namespace

// A position inside a character moves on to the next one: in "a中b", position 2 falls within 中 and
// gives offset 4, the "b". Zero or less gives 0, and a position past the end gives s.size().
std::size_t utf8_offset_of_gbk(std::string_view s, std::int64_t gbk_pos) {
    std::size_t i = 0;
    std::int64_t at = 0;
    while (i < s.size() && at < gbk_pos) {
        auto ch = gbk::char_at(s, i);
        at += static_cast<std::int64_t>(gbk_width(ch));
        i += ch.utf8_size;
    }
    return i;
}

std::int64_t len(std::string_view s) {
    return static_cast<std::int64_t>(gbk::length(s));
}

std::int64_t lenw(std::string_view s) {
    return chars_before(s, s.size());
}

std::string left(std::string_view s, std::int64_t n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, utf8_end_within(s, 0, n)));
}

std::string leftw(std::string_view s, std::int64_t n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, utf8_offset_of_char(s, n)));
}

std::string right(std::string_view s, std::int64_t n) {
    if (n <= 0) return {};
    std::int64_t total = len(s);
    if (n >= total) return std::string(s);
    // The start rounds forward, so the result can be a byte short: right("a中b", 2) starts at
    // position 2 of 4 and gives "b".
    return std::string(s.substr(utf8_offset_of_gbk(s, total - n)));
}

std::string rightw(std::string_view s, std::int64_t n) {
    if (n <= 0) return {};
    std::int64_t total = lenw(s);
    if (n >= total) return std::string(s);
    return std::string(s.substr(utf8_offset_of_char(s, total - n)));
}

std::string mid(std::string_view s, std::int64_t start) {
    if (start < 1) return {};
    // A start past the end yields offset s.size(), for which substr() returns an empty view and
    // does not throw.
    return std::string(s.substr(utf8_offset_of_gbk(s, start - 1)));
}

std::string mid(std::string_view s, std::int64_t start, std::int64_t n) {
    if (start < 1 || n <= 0) return {};
    // A start inside a character begins at the next one; the bytes skipped count against n.
    std::size_t from = 0;
    std::int64_t at = 0;
    while (from < s.size() && at < start - 1) {
        auto ch = gbk::char_at(s, from);
        at += static_cast<std::int64_t>(gbk_width(ch));
        from += ch.utf8_size;
    }
    // For mid("中ab", 2, 2) the walk stops at 2 instead of 1, so n drops to 1 and the result is
    // "a". If the text ends before the start, n grows instead, but nothing is left to take.
    n -= at - (start - 1);
    if (n <= 0) return {};
    return std::string(s.substr(from, utf8_end_within(s, from, n) - from));
}

std::string midw(std::string_view s, std::int64_t start) {
    if (start < 1) return {};
    return std::string(s.substr(utf8_offset_of_char(s, start - 1)));
}

std::string midw(std::string_view s, std::int64_t start, std::int64_t n) {
    if (start < 1 || n <= 0) return {};
    std::size_t from = utf8_offset_of_char(s, start - 1);
    std::string_view rest = s.substr(from);
    return std::string(rest.substr(0, utf8_offset_of_char(rest, n)));
}

std::int64_t pos(std::string_view s, std::string_view t, std::int64_t start) {
    if (t.empty() || start < 1) return 0;
    std::size_t from = utf8_offset_of_gbk(s, start - 1);
    // UTF-8 matches always begin on a character boundary, so no match can straddle characters.
    std::size_t found = s.find(t, from);
    if (found == std::string_view::npos) return 0;
    // The match is a UTF-8 offset and is converted back, counted from the start of the text:
    // pos("中ab", "a", 1) finds offset 3 and returns 3, where posw() returns 2.
    return gbk_bytes_before(s, found) + 1;
}

std::int64_t posw(std::string_view s, std::string_view t, std::int64_t start) {
    if (t.empty() || start < 1) return 0;
    std::size_t found = s.find(t, utf8_offset_of_char(s, start - 1));
    if (found == std::string_view::npos) return 0;
    return chars_before(s, found) + 1;
}

std::string replace(std::string_view s, std::int64_t start, std::int64_t n, std::string_view with) {
    // Out-of-range arguments are clamped here, whereas mid() returns empty for them. With n = 0
    // the text is inserted, and a start past the end appends it.
    if (start < 1) start = 1;
    if (n < 0) n = 0;
    std::size_t from = utf8_offset_of_gbk(s, start - 1);
    std::size_t to = utf8_offset_of_gbk(s, start - 1 + n);
    std::string out(s.substr(0, from));
    out += with;
    out += s.substr(to);
    return out;
}

std::string trim(std::string_view s) {
    // The temporary from rtrim() lives until ltrim() has copied its part, so the view into it
    // stays valid.
    return ltrim(rtrim(s));
}

std::string ltrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return std::string(s.substr(i));
}

std::string rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return std::string(s.substr(0, n));
}

std::string upper(std::string_view s) {
    std::string out(s);
    // Only ASCII letters change; the bytes of longer UTF-8 characters are all 0x80 or above and
    // fall outside the range.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string fill(std::string_view chars, std::int64_t n) {
    if (chars.empty() || n <= 0) return {};
    std::string out;
    std::int64_t used = 0;
    // The index wraps to 0 after the last character, and the loop ends because each width is at
    // least 1. It stops at the first character that does not fit, so fill("中", 3) gives one 中, 2
    // bytes.
    for (std::size_t i = 0;; i = (i + gbk::char_at(chars, i).utf8_size) % chars.size()) {
        auto ch = gbk::char_at(chars, i);
        auto w = static_cast<std::int64_t>(gbk_width(ch));
        if (used + w > n) break;
        out += chars.substr(i, ch.utf8_size);
        used += w;
    }
    return out;
}

std::string space(std::int64_t n) {
    return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

std::string before_first(std::string_view s, std::string_view sep) {
    // Without the separator the whole text comes before it, and after_first() gives an empty
    // string.
    std::size_t at = s.find(sep);
    return std::string(at == std::string_view::npos ? s : s.substr(0, at));
}

std::string after_first(std::string_view s, std::string_view sep) {
    std::size_t at = s.find(sep);
    return at == std::string_view::npos ? std::string() : std::string(s.substr(at + sep.size()));
}

}  // namespace rt
