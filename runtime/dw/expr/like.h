#pragma once
// The `like` operator, with the semantics of SQLite's LIKE so that filters and SQL agree:
// `%` matches any run of characters (also none), `_` exactly one character, ASCII letters
// match without regard to case, every other character only itself; there is no escape.
#include <string_view>

namespace rt::dw::expr {

bool like(std::string_view text, std::string_view pattern);

}  // namespace rt::dw::expr
