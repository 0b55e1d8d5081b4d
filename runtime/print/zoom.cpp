/*
 * Reads a typed zoom by cutting the blanks off both ends and accepting the rest only as one whole
 * number within the limits.
 */
#include "runtime/print/zoom.h"

#include <charconv>

namespace rt::print {

std::optional<int> typed_zoom(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int zoom = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, zoom);
    // " 150 " gives 150; "150%" stops before the end, and a number too big for int sets ec.
    if (ec != std::errc() || at != end || zoom < min_preview_zoom || zoom > max_preview_zoom)
        return std::nullopt;
    return zoom;
}

}  // namespace rt::print
