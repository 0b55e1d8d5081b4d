/*
 * Lists folders and matches names against wildcards. Both listing functions share one routine that
 * walks a folder, drops dot names, asks a predicate about each entry and sorts the rest; for files
 * the predicate runs the wildcard match. Folder errors are not reported: the walk just ends.
 */
#include "runtime/sys/listing.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "runtime/base/gbk.h"

namespace rt::sys {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Byte length of the UTF-8 character starting at s[i].
std::size_t char_size(std::string_view s, std::size_t i) {
    // Counts the continuation bytes (10xxxxxx) that follow, so '?' and '*' step over whole
    // characters.
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

// Greedy wildcard match that backtracks only to the last '*' (linear in practice).
bool match(std::string_view name, std::string_view pattern) {
    // star is the place of the last '*', mark the place in name where the text after it is being
    // tried. With "abcb" and "*b", the 'b' at 1 matches but leaves "cb" over, so mark moves on to
    // 2 and then 3, where the match reaches the end.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            n += char_size(name, n);
            ++p;
        } else if (p < pattern.size() && lower(pattern[p]) == lower(name[n])) {
            ++n;
            ++p;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            mark += char_size(name, mark);
            n = mark;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

template <class Keep>
std::vector<std::string> list(const fs::path& dir, Keep keep) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.starts_with('.')) continue;
        std::error_code ignored;
        // A separate error code keeps one unreadable entry from ending the walk. A dangling link
        // is no directory, so it is listed among the files.
        if (keep(name, it->is_directory(ignored))) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return gbk::compare(a, b) < 0; });
    return names;
}

fs::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::vector<Drive> drives() {
    std::vector<Drive> out{{"根目录", "/"}};
    std::error_code ec;
    fs::path home = home_folder();
    if (!home.empty() && fs::is_directory(home, ec)) {
        // Resolving links first also leaves out a home folder that is a link to "/".
        fs::path c = fs::canonical(home, ec);
        if (!ec && c != "/") out.push_back({"主文件夹", c});
    }
    return out;
}

std::vector<std::string> sub_folders(const fs::path& dir) {
    return list(dir, [](const std::string&, bool is_dir) { return is_dir; });
}

std::vector<std::string> files_matching(const fs::path& dir, std::string_view pattern) {
    return list(dir, [&](const std::string& name, bool is_dir) {
        return !is_dir && matches_pattern(name, pattern);
    });
}

bool matches_pattern(std::string_view name, std::string_view pattern) {
    // The plain match would demand a dot and miss a name such as "readme".
    if (pattern == "*.*") return true;
    return match(name, pattern);
}

bool is_readable_folder(const fs::path& dir) {
    std::error_code ec;
    // On a folder, read permission allows listing and execute permission allows entering.
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), R_OK | X_OK) == 0;
}

}  // namespace rt::sys
