/*
 * Makes a folder with mkdtemp() and ties its life to one object through path_. An empty path_
 * means that nothing is owned, so the destructor of a moved-from object removes nothing.
 */
#include "runtime/sys/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/sys/atomic_file.h"

namespace rt::sys {

namespace fs = std::filesystem;

TempDir::TempDir(const fs::path& parent) {
    fs::path base = parent;
    if (base.empty()) {
        std::error_code ec;
        base = fs::temp_directory_path(ec);
        if (ec) {
            throw TempDirError("无法创建临时文件夹：找不到系统的临时文件夹（" + ec.message() +
                               "）");
        }
    }
    std::error_code ec;
    base = fs::absolute(base, ec);
    std::string pattern = (base / "tmp-XXXXXX").string();
    // The error test comes first, so no folder is made from a base that failed to resolve.
    // mkdtemp() fills in the X letters in place, leaving the real name in pattern.
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
        int err = ec ? ec.value() : errno;
        throw TempDirError("无法创建临时文件夹（在“" + base.string() + "”中）：" +
                           describe_os_error(err));
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    remove();
}

TempDir::TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
    if (this != &other) {
        // The folder owned so far goes first, since its path is about to be overwritten.
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void TempDir::remove() noexcept {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);  // removes links, never what they point to
    path_.clear();
}

}  // namespace rt::sys
