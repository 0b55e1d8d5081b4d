#pragma once
// A private temporary folder: made with mode 0700 under a fresh unguessable name, so that no other
// user can read it or plant files in it, and removed with everything in it when the object is
// destroyed, on every path out of the code that holds it (also an exception).
#include <filesystem>
#include <stdexcept>

namespace rt::sys {

// The folder could not be made: "无法创建临时文件夹（在“/tmp”中）：没有权限".
class TempDirError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TempDir {
  public:
    // Makes the folder in `parent`, or in the system's temporary folder ($TMPDIR, else /tmp)
    // when `parent` is empty. Throws TempDirError.
    explicit TempDir(const std::filesystem::path& parent = {});
    ~TempDir();  // removes the folder and its contents; a failure to remove is not reported
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's absolute path; empty after the object was moved from.
    const std::filesystem::path& path() const { return path_; }

  private:
    void remove() noexcept;

    std::filesystem::path path_;
};

}  // namespace rt::sys
