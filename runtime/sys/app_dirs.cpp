/*
 * Keeps the application's folder and its current folder, and turns script names into absolute
 * paths against them. Both members hold canonical paths, so resolve() can append a relative name
 * to current_ without asking the process for its directory.
 */
#include "runtime/sys/app_dirs.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "runtime/sys/paths.h"

namespace rt::sys {

AppDirs::AppDirs(const fs::path& app_dir, std::string ini_name) : ini_name_(std::move(ini_name)) {
    std::error_code ec;
    app_dir_ = fs::canonical(app_dir, ec);
    if (ec || !fs::is_directory(app_dir_, ec))
        throw std::invalid_argument("应用目录“" + app_dir.string() + "”不存在或不是文件夹");
    current_ = app_dir_;
}

std::string AppDirs::apppath() const {
    return with_trailing_separator(app_dir_.string());
}

Status AppDirs::set_current_dir(std::string_view dir) {
    fs::path p = resolve(dir);
    std::error_code ec;
    if (!fs::is_directory(p, ec))
        return Status::failure(Fault::not_found, "文件夹“" + p.string() + "”不存在");
    // Canonical before it is stored, so a later change of a link on the way does not move the
    // current directory. current_ is assigned after the last check, which keeps the old folder on
    // failure.
    fs::path c = fs::canonical(p, ec);
    if (ec || ::access(c.c_str(), X_OK) != 0)
        return Status::failure(Fault::io, "无法进入文件夹“" + p.string() + "”");
    current_ = c;
    return Status::success();
}

fs::path AppDirs::resolve(std::string_view name) const {
    fs::path p(native_separators(name));
    if (p.empty()) return current_;
    if (p.is_relative()) p = current_ / p;
    return resolve_case(p);
}

fs::path AppDirs::ini_file(std::string_view name) const {
    fs::path p(native_separators(name));
    // Only the last component is compared; a folder in front of it is dropped.
    if (iequals(p.filename().string(), ini_name_)) return resolve_case(app_dir_ / ini_name_);
    return resolve(name);
}

}  // namespace rt::sys
