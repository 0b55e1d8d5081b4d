#pragma once
// The application directory and the application's current directory: state of one run of the
// program, owned by it (tests run several side by side). The process's own working directory
// is never read after start nor changed. Nothing changes the current directory but
// set_current_dir(): no listing, dialog or file operation does.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/sys/status.h"

namespace rt::sys {

namespace fs = std::filesystem;

class AppDirs {
  public:
    // `app_dir`: an existing folder, taken in canonical form (a relative one against the
    // process's directory at start); it is also the first current directory. `ini_name`: the
    // file name of the application's ini file. Throws std::invalid_argument when app_dir is not
    // a folder.
    AppDirs(const fs::path& app_dir, std::string ini_name);

    const fs::path& app_dir() const { return app_dir_; }
    // `gs_apppath`: the application directory with exactly one trailing '/'.
    std::string apppath() const;

    const fs::path& current_dir() const { return current_; }
    // Makes `dir` (script path text; a relative one against the current directory) current.
    // It must be an existing folder that can be entered; otherwise the failure is returned and
    // the current directory stays.
    Status set_current_dir(std::string_view dir);

    // A name as a script gives it, as the absolute path of the file it means: '\' is '/', a
    // relative name is taken against the current directory, and a name that differs from an
    // existing file only in letter case means that file (resolve_case). "" is the current
    // directory. Writers given this path replace such a file under its existing name.
    fs::path resolve(std::string_view name) const;

    // The file a script's ini access reaches: whatever folder it names or the current directory
    // is, a name whose last component is the ini file's name in any letter case ("vemo9.INI",
    // "/app/vemo9.ini", bare) is the application directory's ini file; any other name is
    // resolved like resolve().
    fs::path ini_file(std::string_view name) const;

  private:
    fs::path app_dir_;
    fs::path current_;
    std::string ini_name_;
};

}  // namespace rt::sys
