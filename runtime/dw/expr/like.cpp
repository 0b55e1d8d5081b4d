#include "runtime/dw/expr/like.h"

#include <cstddef>

namespace rt::dw::expr {
namespace {

// Bytes of the UTF-8 character that starts at s[i] (1 for a stray byte).
std::size_t char_size(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    std::size_t k = 1;
    while (k < n && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80)
        ++k;
    return k;
}

char fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Does the character at text[t] equal the pattern character at pattern[p]? Sets its sizes.
bool same_char(std::string_view text, std::size_t t, std::string_view pattern, std::size_t p,
               std::size_t& tn, std::size_t& pn) {
    tn = char_size(text, t);
    pn = char_size(pattern, p);
    if (tn != pn) return false;
    if (tn == 1) return fold(text[t]) == fold(pattern[p]);
    return text.substr(t, tn) == pattern.substr(p, pn);
}

}  // namespace

bool like(std::string_view text, std::string_view pattern) {
    // Greedy match with one backtracking point: the last `%` seen and where it started in text.
    std::size_t t = 0, p = 0;
    std::size_t star_p = std::string_view::npos, star_t = 0;
    while (t < text.size()) {
        std::size_t tn = 0, pn = 0;
        if (p < pattern.size() && pattern[p] == '%') {
            star_p = ++p;
            star_t = t;
        } else if (p < pattern.size() && pattern[p] == '_') {
            t += char_size(text, t);
            ++p;
        } else if (p < pattern.size() && same_char(text, t, pattern, p, tn, pn)) {
            t += tn;
            p += pn;
        } else if (star_p != std::string_view::npos) {
            p = star_p;
            star_t += char_size(text, star_t);
            t = star_t;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

}  // namespace rt::dw::expr
