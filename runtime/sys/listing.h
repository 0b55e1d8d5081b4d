#pragma once
// Drives and folder listings for the folder and file choosers. Listing never changes the
// current directory. Names are sorted by GBK collation (rt::gbk::compare). Hidden entries
// (names starting with '.') are left out, as hidden files were.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt::sys {

namespace fs = std::filesystem;

// The place of a drive: "/" and the user's home folder.
struct Drive {
    std::string label;  // "根目录", "主文件夹"
    fs::path path;
};
// "/" first, then the home folder ($HOME, else the password database) unless it is "/" or
// not a folder.
std::vector<Drive> drives();

// The names (no trailing separator) of the folders directly in `dir`, links to folders
// included. Empty when `dir` cannot be listed.
std::vector<std::string> sub_folders(const fs::path& dir);

// The names of the files (not folders) directly in `dir` that match `pattern`. Empty when
// `dir` cannot be listed.
std::vector<std::string> files_matching(const fs::path& dir, std::string_view pattern);

// Wildcard match without regard to ASCII letter case: '*' any run of characters, '?' one
// character; "*.*" matches every name, with or without an extension.
bool matches_pattern(std::string_view name, std::string_view pattern);

// A folder whose entries can be listed and entered.
bool is_readable_folder(const fs::path& dir);

}  // namespace rt::sys
