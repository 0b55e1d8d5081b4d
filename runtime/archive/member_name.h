#pragma once
// Rules for the names of archive members (UTF-8 text here).
#include <string>
#include <string_view>

namespace rt::archive {

// A bare file name: not empty, not "." or "..", no '/' or '\', no control character.
bool is_plain_name(std::string_view name);

// The part after the last '/' or '\'.
std::string_view base_name(std::string_view name);

// Equal when ASCII letters are compared without regard to case and all other bytes exactly
// ("GLJG.TXT" and "gljg.txt").
bool same_name(std::string_view a, std::string_view b);

// A size for a message: "512 MB", "64 KB", "1000 字节".
std::string size_text(unsigned long long bytes);

}  // namespace rt::archive
