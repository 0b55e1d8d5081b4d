#pragma once
// Path text as the scripts write it, file names matched without regard to letter case, and the
// comparison of two spellings of one file. Letter case means ASCII letters; Chinese names have
// none. Functions that look at the disk take absolute paths (AppDirs::resolve gives them).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/status.h"

namespace rt::sys {

namespace fs = std::filesystem;

// Script path text in native form: every '\' becomes '/'.
std::string native_separators(std::string_view script_path);

// A folder as `gs_apppath` holds it: '\' made '/', then exactly one trailing '/' ("/a" and
// "/a//" -> "/a/", "/" stays "/"). "" stays "".
std::string with_trailing_separator(std::string_view dir);

// `dir` and `name` with exactly one '/' between them, whatever separators either brings
// ("/app/" + "\\x.dot" -> "/app/x.dot"); '\' is made '/'. A separator at the start of `name`
// is a separator, never a root. An empty `dir` gives `name`; an empty `name` gives `dir` with
// one trailing '/'.
std::string join(std::string_view dir, std::string_view name);

// Is there anything at this path as spelled: a file, a folder, or a link (even a dangling one)?
bool entry_exists(const fs::path& p);

// ASCII letter case ignored, every other byte compared exactly.
bool iequals(std::string_view a, std::string_view b);

// The path with each component that does not exist as spelled replaced by the existing entry
// of its folder whose name differs only in letter case ("/app/VEMO9.INI" -> "/app/vemo9.ini").
// An exact match wins; among several case variants the first in byte order is taken. From the
// first component found in no spelling on, the rest is kept as given. "." and ".." are kept
// and left to the system. A relative path is returned unchanged.
fs::path resolve_case(const fs::path& p);

// The canonical form of an absolute path for comparison: letter case resolved as above, then
// symbolic links, "." and ".." resolved as the system resolves them; a part that does not
// exist is normalised by its text. No trailing separator (except the root "/").
fs::path canonical_path(const fs::path& p);

// Do two paths name the same file or folder: their canonical forms are equal without regard
// to letter case, or both exist and are one file (a hard link).
bool same_path(const fs::path& a, const fs::path& b);

// Files that no output may replace. The caller names them (the database of its settings, the
// ini file); an output is checked with check() before it is written. A path that does not
// exist yet (a -wal file) is protected all the same.
class ProtectedFiles {
  public:
    void add(const fs::path& file);
    // The database file and its companions "-wal", "-shm" and "-journal".
    void add_database(const fs::path& database);

    bool covers(const fs::path& target) const;
    // Fault::refused naming the protected file when `target` is one of them.
    Status check(const fs::path& target) const;

  private:
    std::vector<fs::path> files_;
};

}  // namespace rt::sys
