/*
 * Turns a dialog's filter text into entries, tests file names against them and completes a chosen
 * path. Parsing splits twice, at commas into description and pattern pairs and then at semicolons
 * into single patterns, and matching tries those patterns in turn.
 */
#include "runtime/ui/file_dialog.h"

#include <cctype>

namespace rt::ui {
namespace {

std::string trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is closed too; an empty text gives one
    // empty part.
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            parts.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    return parts;
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Glob match with '*' and '?', ASCII letters compared without case (names with Chinese
// characters compare their bytes exactly).
bool glob(std::string_view p, std::string_view s) {
    std::size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || lower(p[pi]) == lower(s[si]))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest '*' takes one more character and matching resumes after it.
            // For "*.ZIP" against "a.b.zip", the first '.' fails at 'b', so the star grows until
            // it covers "a.b".
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "abc*" takes "abc".
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

}  // namespace

bool FileFilter::matches(std::string_view file_name) const {
    for (const auto& p : patterns)
        if (p == "*.*" || glob(p, file_name)) return true;
    return false;
}

std::vector<FileFilter> parse_filter(std::string_view filter) {
    std::vector<FileFilter> out;
    auto parts = split(filter, ',');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        out.push_back({parts[i], split(parts[i + 1], ';')});
    return out;
}

FileChoice make_choice(std::string_view path, std::string_view default_extension) {
    std::string full(path);
    auto slash = full.find_last_of('/');
    std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    // Looks for the dot in the name alone: "/a.b/ABC" with "ZIP" becomes "/a.b/ABC.ZIP".
    if (!default_extension.empty() && name.find('.') == std::string::npos) {
        name += "." + std::string(default_extension);
        full += "." + std::string(default_extension);
    }
    return {full, name};
}

}  // namespace rt::ui
