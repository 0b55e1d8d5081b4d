/*
 * Turns script paths into native ones and decides whether two spellings mean one file. Comparison
 * builds up in steps: letter case is resolved against the disk component by component, links and
 * dots are then resolved, and the results are compared as text, with a file identity check as the
 * last resort. The protected list uses this comparison for every check, so its answers follow the
 * state of the disk at that moment.
 */
#include "runtime/sys/paths.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace rt::sys {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The entry of `dir` whose name equals `name` without regard to case; the first in byte order.
std::optional<std::string> case_variant(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    std::optional<std::string> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Directory order is unspecified, so the smallest name is kept to give the same answer
        // each time.
        if (iequals(entry, name) && (!best || entry < *best)) best = entry;
    }
    return best;
}

}  // namespace

bool entry_exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

std::string native_separators(std::string_view script_path) {
    std::string s(script_path);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string with_trailing_separator(std::string_view dir) {
    std::string s = native_separators(dir);
    if (s.empty()) return s;
    // "///" is stripped to nothing and comes back as "/".
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    return s + '/';
}

std::string join(std::string_view dir, std::string_view name) {
    std::string n = native_separators(name);
    if (dir.empty()) return n;
    std::size_t first = n.find_first_not_of('/');
    // A name made only of separators becomes empty, which leaves just the folder with its '/'.
    n.erase(0, first == std::string::npos ? n.size() : first);
    return with_trailing_separator(dir) + n;
}

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

fs::path resolve_case(const fs::path& p) {
    if (!p.is_absolute()) return p;
    fs::path out = p.root_path();
    bool found = true;
    for (const auto& part : p.relative_path()) {
        std::string name = part.string();
        if (name.empty()) continue;  // a trailing separator
        // Once a component is missing, nothing below it can exist, so the folder searches stop.
        if (found && name != "." && name != ".." && !entry_exists(out / name)) {
            if (auto variant = case_variant(out, name))
                name = *variant;
            else
                found = false;
        }
        out /= name;
    }
    return out;
}

fs::path canonical_path(const fs::path& p) {
    fs::path r = resolve_case(p);
    std::error_code ec;
    fs::path c = fs::weakly_canonical(r, ec);
    // When links cannot be resolved, the path is normalised by its text alone, so a comparison
    // still has something to work on.
    if (ec) c = r.lexically_normal();
    std::string s = c.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool same_path(const fs::path& a, const fs::path& b) {
    // The text comparison comes first because it also works for files that do not exist yet;
    // equivalent() needs existing ones and adds hard links.
    if (iequals(canonical_path(a).string(), canonical_path(b).string())) return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

void ProtectedFiles::add(const fs::path& file) {
    files_.push_back(file);
}

void ProtectedFiles::add_database(const fs::path& database) {
    add(database);
    // The suffix is appended to the text, since the path operator '/' would name an entry inside
    // the database path: "a.db" gives "a.db-wal".
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        add(database.string() + suffix);
}

bool ProtectedFiles::covers(const fs::path& target) const {
    return !check(target).ok();
}

Status ProtectedFiles::check(const fs::path& target) const {
    for (const auto& f : files_) {
        if (same_path(target, f))
            return Status::failure(Fault::refused, "不能写入“" + target.string() +
                                                       "”：它是受保护的文件“" + f.string() + "”");
    }
    return Status::success();
}

}  // namespace rt::sys
