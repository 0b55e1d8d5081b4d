#include "runtime/base/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rt::gbk {
namespace {

// Tables built from iconv. Decoding maps a GBK code (1 byte 0x80-0xFF or 2 bytes) to its UTF-8
// form, packed as up to three bytes (first byte lowest) with the byte count in the top byte, 0
// when unassigned; encode maps a BMP code point to its GBK code. GBK has no characters outside
// the BMP (a code that iconv mapped there would count as unassigned), so every UTF-8 form is
// at most three bytes.
struct Tables {
    std::array<std::uint32_t, 128> single{};  // bytes 0x80-0xFF
    std::vector<std::uint32_t> dbl =
        std::vector<std::uint32_t>(126 * 191);  // lead 0x81-0xFE, trail 0x40-0xFE
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(0x10000);

    Tables() {
        iconv_t cd = iconv_open("UTF-32LE", "GBK");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv has no GBK converter");
        auto convert = [&](const unsigned char* in, std::size_t n) -> char32_t {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char buf[16];
            char* ip = const_cast<char*>(reinterpret_cast<const char*>(in));
            char* op = buf;
            std::size_t il = n, ol = sizeof buf;
            if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0 ||
                sizeof buf - ol != 4)
                return 0;
            auto* u = reinterpret_cast<unsigned char*>(buf);
            char32_t c =
                char32_t(u[0]) | char32_t(u[1]) << 8 | char32_t(u[2]) << 16 | char32_t(u[3]) << 24;
            return c < 0x10000 ? c : 0;
        };
        std::array<char32_t, 128> single_cp{};
        std::vector<char32_t> dbl_cp(dbl.size());
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            unsigned char in[1] = {static_cast<unsigned char>(b)};
            single_cp[b - 0x80] = convert(in, 1);
        }
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                unsigned char in[2] = {static_cast<unsigned char>(lead),
                                       static_cast<unsigned char>(trail)};
                dbl_cp[(lead - 0x81) * 191 + (trail - 0x40)] = convert(in, 2);
            }
        iconv_close(cd);
        for (unsigned c = 0; c < 0x80; ++c)
            encode[c] = static_cast<std::uint16_t>(c);
        for (unsigned b = 0x80; b <= 0xFF; ++b)
            if (auto cp = single_cp[b - 0x80]; cp && !encode[cp])
                encode[cp] = static_cast<std::uint16_t>(b);
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                auto cp = dbl_cp[(lead - 0x81) * 191 + (trail - 0x40)];
                if (cp && !encode[cp]) encode[cp] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        for (std::size_t k = 0; k < single.size(); ++k)
            single[k] = packed_utf8(single_cp[k]);
        for (std::size_t k = 0; k < dbl.size(); ++k)
            dbl[k] = packed_utf8(dbl_cp[k]);
    }

    // The UTF-8 form of a BMP code point in the packed form above; 0 for 0 (unassigned).
    static std::uint32_t packed_utf8(char32_t c) {
        if (c == 0) return 0;
        if (c < 0x80) return 1u << 24 | c;
        if (c < 0x800) return 2u << 24 | (0x80 | (c & 0x3F)) << 8 | (0xC0 | c >> 6);
        return 3u << 24 | (0x80 | (c & 0x3F)) << 16 | (0x80 | ((c >> 6) & 0x3F)) << 8 |
               (0xE0 | c >> 12);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

std::string hex_bytes(std::string_view s) {
    std::string out;
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

std::string code_point_name(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// Decodes one UTF-8 character; valid=false for a malformed, overlong or surrogate sequence.
Char read_utf8(std::string_view s, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    Char ch;
    ch.utf8_size = 1;
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ch.code = b0;
        ch.valid = true;
        return ch;
    }
    std::size_t n;
    char32_t c;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, c = b0 & 0x07;
    } else {
        return ch;
    }
    if (pos + n > s.size()) return ch;
    for (std::size_t i = 1; i < n; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return ch;
        c = c << 6 | (b & 0x3F);
    }
    static constexpr char32_t min_for[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < min_for[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return ch;
    ch.code = c;
    ch.utf8_size = n;
    ch.valid = true;
    return ch;
}

// The top bit of each of eight bytes: a word without any is ASCII.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Whether s[at] continues a UTF-8 character (a byte 10xxxxxx).
inline bool continues(std::string_view s, std::size_t at) {
    return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
}

// The GBK code of the character of two or three UTF-8 bytes at s[i] (s[i] >= 0x80) and its
// UTF-8 size; code 0 for anything else: no GBK form, a four-byte character or malformed UTF-8,
// which read_utf8 then tells apart. The one place text is read fast, for the loops below; they
// pass the encode table's data (a local pointer stays in a register while bytes are written).
struct Coded {
    unsigned code = 0;
    std::size_t size = 0;
};

inline Coded coded_at(const std::uint16_t* encode, std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 >= 0xE0 && b0 < 0xF0) {
        if (!continues(s, i + 1) || !continues(s, i + 2)) return {};
        char32_t c =
            char32_t(b0 & 0x0F) << 12 | char32_t(s[i + 1] & 0x3F) << 6 | char32_t(s[i + 2] & 0x3F);
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return {};
        return {encode[c], 3};
    }
    if (b0 >= 0xC2 && b0 < 0xE0 && continues(s, i + 1))
        return {encode[char32_t(b0 & 0x1F) << 6 | (s[i + 1] & 0x3F)], 2};
    return {};
}

// The length of the run of ASCII bytes that starts at s[i], looked at eight bytes at a time.
inline std::size_t ascii_run(std::string_view s, std::size_t i) {
    const std::size_t from = i;
    for (std::uint64_t w; i + 8 <= s.size(); i += 8) {
        std::memcpy(&w, s.data() + i, 8);
        if (w & kHighBits) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i - from;
}

// Copies the run of ASCII bytes that starts at s[i] to p, eight bytes at a time, advancing both;
// ASCII is the same in GBK and UTF-8. p must have room for the rest of s.
inline void copy_ascii(std::string_view s, std::size_t& i, char*& p) {
    for (std::uint64_t w; i + 8 <= s.size(); i += 8, p += 8) {
        std::memcpy(&w, s.data() + i, 8);
        if (w & kHighBits) break;
        std::memcpy(p, &w, 8);
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        *p++ = s[i++];
}

// The bytes that stand for a character with no GBK form, or for a malformed UTF-8 byte (code 0),
// in the collation: after every GBK byte, then by code point.
void put_foreign(unsigned char* k, char32_t code) {
    k[0] = 0xFF;
    k[1] = static_cast<unsigned char>(code >> 16);
    k[2] = static_cast<unsigned char>(code >> 8);
    k[3] = static_cast<unsigned char>(code);
}

// Appends the GBK form of UTF-8 text to `out`. Strict: a character with no GBK form or a
// malformed byte throws, `out` left as it was. Otherwise they are written as put_foreign()
// does, which makes the collation key. GBK is never longer than UTF-8, so the room is made once
// and filled in place; only foreign characters (four bytes each) can need more.
template <bool Strict>
void append_gbk(std::string& out, std::string_view s) {
    const std::uint16_t* encode = tables().encode.data();
    const std::size_t start = out.size(), n = s.size();
    out.resize(start + n);
    char* p = out.data() + start;
    for (std::size_t i = 0; i < n;) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            copy_ascii(s, i, p);
            continue;
        }
        if (Coded c = coded_at(encode, s, i); c.code) {
            if (c.code > 0xFF) *p++ = static_cast<char>(c.code >> 8);
            *p++ = static_cast<char>(c.code & 0xFF);
            i += c.size;
            continue;
        }
        if constexpr (Strict) {
            out.resize(start);
            throw EncodingError(*refusal(s.substr(i)), i);
        } else {
            Char ch = read_utf8(s, i);
            const auto at = static_cast<std::size_t>(p - out.data());
            const std::size_t need = at + 4 + (n - i - ch.utf8_size);
            if (out.size() < need) out.resize(std::max(need, 2 * out.size()));
            p = out.data() + at;
            put_foreign(reinterpret_cast<unsigned char*>(p), ch.code);
            p += 4, i += ch.utf8_size;
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

// The collation bytes of the character at s[i] into k (1, 2 or 4 of them); advances i.
inline int collation_at(const std::uint16_t* encode, std::string_view s, std::size_t& i,
                        unsigned char k[4]) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        k[0] = b0;
        ++i;
        return 1;
    }
    if (Coded c = coded_at(encode, s, i); c.code) {
        i += c.size;
        if (c.code <= 0xFF) {
            k[0] = static_cast<unsigned char>(c.code);
            return 1;
        }
        k[0] = static_cast<unsigned char>(c.code >> 8);
        k[1] = static_cast<unsigned char>(c.code & 0xFF);
        return 2;
    }
    Char ch = read_utf8(s, i);
    i += ch.utf8_size;
    put_foreign(k, ch.code);
    return 4;
}

}  // namespace

unsigned code_of(char32_t c) {
    if (c < 0x80) return static_cast<unsigned>(c);
    if (c >= 0x10000) return 0;
    return tables().encode[c];
}

Char char_at(std::string_view utf8, std::size_t pos) {
    Char ch = read_utf8(utf8, pos);
    if (ch.valid) {
        unsigned code = code_of(ch.code);
        ch.gbk_size = code == 0 && ch.code != 0 ? 0 : (code > 0xFF ? 2 : 1);
    }
    return ch;
}

std::optional<std::string> refusal(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        Char ch = char_at(utf8, i);
        if (!ch.valid)
            return "文本含有不完整的 UTF-8 字节 " + hex_bytes(utf8.substr(i, 1)) + "，无法保存";
        if (ch.gbk_size == 0) {
            std::string text(utf8.substr(i, ch.utf8_size));
            return "字符“" + text + "”(" + code_point_name(ch.code) + ")没有 GBK 编码，无法保存";
        }
        i += ch.utf8_size;
    }
    return std::nullopt;
}

void append_encoded(std::string& out, std::string_view utf8) {
    append_gbk<true>(out, utf8);
}

std::string encode(std::string_view utf8) {
    std::string out;
    append_gbk<true>(out, utf8);
    return out;
}

std::optional<std::string> try_encode(std::string_view utf8) {
    if (!encodable(utf8)) return std::nullopt;
    return encode(utf8);
}

void append_decoded(std::string& out, std::string_view gbk) {
    const Tables& t = tables();
    const std::uint32_t* dbl = t.dbl.data();
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t start = out.size(), n = gbk.size();
    // Room for three UTF-8 bytes per two GBK bytes, kept at least that for the rest of the input
    // so that every character is written as three bytes at once; a single byte with a longer
    // form (0x80, the euro sign) makes its own room.
    auto room_for = [](std::size_t rest) { return rest + rest / 2; };
    out.resize(start + room_for(n));
    char* p = out.data() + start;
    for (std::size_t i = 0; i < n;) {
        const unsigned b = in[i];
        if (b < 0x80) {
            copy_ascii(gbk, i, p);
            continue;
        }
        std::uint32_t u = 0;
        std::size_t size = 1;
        if (b != 0x80 && b != 0xFF) {
            if (i + 1 < n) {
                size = 2;
                if (unsigned trail = in[i + 1]; trail >= 0x40 && trail <= 0xFE)
                    u = dbl[(b - 0x81) * 191 + (trail - 0x40)];
            }
        } else if ((u = t.single[b - 0x80])) {
            const auto at = static_cast<std::size_t>(p - out.data());
            out.resize(std::max(out.size(), at + 3 + room_for(n - i - 1)));
            p = out.data() + at;
        }
        if (u == 0) {
            out.resize(start);
            throw EncodingError("GBK 编码错误：第 " + std::to_string(i + 1) + " 字节处的 " +
                                    hex_bytes(gbk.substr(i, size)) + " 不是有效的 GBK 字符",
                                i);
        }
        p[0] = static_cast<char>(u & 0xFF);
        p[1] = static_cast<char>(u >> 8 & 0xFF);
        p[2] = static_cast<char>(u >> 16 & 0xFF);
        p += u >> 24, i += size;
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string decode(std::string_view gbk) {
    // ASCII text is its own UTF-8 form, kept at its exact size.
    if (ascii_run(gbk, 0) == gbk.size()) return std::string(gbk);
    std::string out;
    append_decoded(out, gbk);
    return out;
}

std::optional<std::string> try_decode(std::string_view gbk) {
    try {
        return decode(gbk);
    } catch (const EncodingError&) {
        return std::nullopt;
    }
}

bool encodable(std::string_view utf8) {
    const std::uint16_t* encode = tables().encode.data();
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        Coded c = coded_at(encode, utf8, i);
        if (!c.code) return false;
        i += c.size;
    }
    return true;
}

std::size_t length(std::string_view utf8) {
    const std::uint16_t* encode = tables().encode.data();
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++n, ++i;
            continue;
        }
        if (Coded c = coded_at(encode, utf8, i); c.code) {
            n += c.code > 0xFF ? 2 : 1;
            i += c.size;
            continue;
        }
        n += 2;  // no GBK form
        i += read_utf8(utf8, i).utf8_size;
    }
    return n;
}

bool fits(std::string_view utf8, std::size_t n) {
    return encodable(utf8) && length(utf8) <= n;
}

std::string sort_key(std::string_view utf8) {
    std::string key;
    append_gbk<false>(key, utf8);
    return key;
}

int compare(std::string_view a, std::string_view b) {
    // Neighbours in a sorted list share long prefixes: the common bytes are skipped first, back
    // to where a character starts in both texts. No character of either text then runs across
    // the cut (a byte after it that continues a character would have moved it back), so both
    // hold the same characters before it.
    std::size_t i = 0;
    const std::size_t common = std::min(a.size(), b.size());
    for (std::uint64_t x, y; i + 8 <= common; i += 8) {
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) break;
    }
    while (i < common && a[i] == b[i])
        ++i;
    while (i > 0 && (continues(a, i) || continues(b, i)))
        --i;
    a.remove_prefix(i);
    b.remove_prefix(i);
    // Then the collation bytes (as sort_key() gives them) a character at a time, unbuilt.
    const std::uint16_t* encode = tables().encode.data();
    std::size_t ia = 0, ib = 0;
    unsigned char ka[4], kb[4];
    int na = 0, nb = 0, pa = 0, pb = 0;
    while (true) {
        if (pa == na) {
            if (ia == a.size()) break;
            na = collation_at(encode, a, ia, ka), pa = 0;
        }
        if (pb == nb) {
            if (ib == b.size()) return 1;
            nb = collation_at(encode, b, ib, kb), pb = 0;
        }
        if (ka[pa] != kb[pb]) return ka[pa] < kb[pb] ? -1 : 1;
        ++pa, ++pb;
    }
    // a is exhausted
    if (pb < nb || ib < b.size()) return -1;
    return 0;
}

}  // namespace rt::gbk
