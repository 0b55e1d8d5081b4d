#pragma once
// The zoom of a print preview as a user types it into a field: a whole number of per cent from
// 10 to 1000, blanks around it allowed. Anything else (a fraction, a sign, words, an empty
// field, a number out of range) is no zoom, and the preview keeps the zoom it has.
#include <optional>
#include <string_view>

namespace rt::print {

inline constexpr int min_preview_zoom = 10;
inline constexpr int max_preview_zoom = 1000;

std::optional<int> typed_zoom(std::string_view text);

}  // namespace rt::print
