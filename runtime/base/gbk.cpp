#include "runtime/base/gbk.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace rt::gbk {
namespace {

// Tables built from iconv: decode_ maps a GBK code (1 byte 0x80-0xFF or 2 bytes) to a code
// point; encode_ maps a BMP code point to its GBK code. GBK has no characters outside the BMP.
struct Tables {
    std::array<char32_t, 128> single{};  // bytes 0x80-0xFF, 0 = none
    std::vector<char32_t> dbl =
        std::vector<char32_t>(126 * 191);  // lead 0x81-0xFE, trail 0x40-0xFE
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
            return char32_t(u[0]) | char32_t(u[1]) << 8 | char32_t(u[2]) << 16 |
                   char32_t(u[3]) << 24;
        };
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            unsigned char in[1] = {static_cast<unsigned char>(b)};
            single[b - 0x80] = convert(in, 1);
        }
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                unsigned char in[2] = {static_cast<unsigned char>(lead),
                                       static_cast<unsigned char>(trail)};
                dbl[(lead - 0x81) * 191 + (trail - 0x40)] = convert(in, 2);
            }
        iconv_close(cd);
        for (unsigned c = 0; c < 0x80; ++c)
            encode[c] = static_cast<std::uint16_t>(c);
        for (unsigned b = 0x80; b <= 0xFF; ++b)
            if (auto cp = single[b - 0x80]; cp && cp < 0x10000 && !encode[cp])
                encode[cp] = static_cast<std::uint16_t>(b);
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                auto cp = dbl[(lead - 0x81) * 191 + (trail - 0x40)];
                if (cp && cp < 0x10000 && !encode[cp])
                    encode[cp] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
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

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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

std::string encode(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        Char ch = char_at(utf8, i);
        if (!ch.valid || ch.gbk_size == 0) throw EncodingError(*refusal(utf8.substr(i)), i);
        unsigned code = code_of(ch.code);
        if (ch.gbk_size == 2) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
        i += ch.utf8_size;
    }
    return out;
}

std::optional<std::string> try_encode(std::string_view utf8) {
    if (!encodable(utf8)) return std::nullopt;
    return encode(utf8);
}

std::string decode(std::string_view gbk) {
    const Tables& t = tables();
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    for (std::size_t i = 0; i < gbk.size();) {
        auto b = static_cast<unsigned char>(gbk[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t c = 0;
        std::size_t n = 1;
        if (b == 0x80 || b == 0xFF) {
            c = t.single[b - 0x80];
        } else if (i + 1 < gbk.size()) {
            auto trail = static_cast<unsigned char>(gbk[i + 1]);
            n = 2;
            if (trail >= 0x40 && trail <= 0xFE && trail != 0x7F)
                c = t.dbl[(b - 0x81) * 191 + (trail - 0x40)];
        }
        if (c == 0)
            throw EncodingError("GBK 编码错误：第 " + std::to_string(i + 1) + " 字节处的 " +
                                    hex_bytes(gbk.substr(i, n)) + " 不是有效的 GBK 字符",
                                i);
        append_utf8(out, c);
        i += n;
    }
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
    for (std::size_t i = 0; i < utf8.size();) {
        Char ch = char_at(utf8, i);
        if (!ch.valid || ch.gbk_size == 0) return false;
        i += ch.utf8_size;
    }
    return true;
}

std::size_t length(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {  // fast path for ASCII
            ++n, ++i;
            continue;
        }
        Char ch = char_at(utf8, i);
        n += ch.gbk_size ? ch.gbk_size : 2;
        i += ch.utf8_size;
    }
    return n;
}

bool fits(std::string_view utf8, std::size_t n) {
    return encodable(utf8) && length(utf8) <= n;
}

int compare(std::string_view a, std::string_view b) {
    // Compare the GBK byte streams character by character without building them.
    auto key = [](std::string_view s, std::size_t& i, unsigned char out[4]) -> int {
        auto c0 = static_cast<unsigned char>(s[i]);
        if (c0 < 0x80) {
            out[0] = c0;
            ++i;
            return 1;
        }
        Char ch = char_at(s, i);
        i += ch.utf8_size;
        if (ch.valid && ch.gbk_size) {
            unsigned code = code_of(ch.code);
            if (ch.gbk_size == 1) {
                out[0] = static_cast<unsigned char>(code);
                return 1;
            }
            out[0] = static_cast<unsigned char>(code >> 8);
            out[1] = static_cast<unsigned char>(code & 0xFF);
            return 2;
        }
        // No GBK form: after every GBK byte, ordered by code point.
        out[0] = 0xFF;
        out[1] = static_cast<unsigned char>(ch.code >> 16);
        out[2] = static_cast<unsigned char>(ch.code >> 8);
        out[3] = static_cast<unsigned char>(ch.code);
        return 4;
    };
    std::size_t i = 0, j = 0;
    unsigned char ka[4], kb[4];
    int na = 0, nb = 0, pa = 0, pb = 0;
    while (true) {
        if (pa == na) {
            if (i == a.size()) break;
            na = key(a, i, ka), pa = 0;
        }
        if (pb == nb) {
            if (j == b.size()) return 1;
            nb = key(b, j, kb), pb = 0;
        }
        if (ka[pa] != kb[pb]) return ka[pa] < kb[pb] ? -1 : 1;
        ++pa, ++pb;
    }
    // a is exhausted
    if (pb < nb || j < b.size()) return -1;
    return 0;
}

}  // namespace rt::gbk
