#pragma once
// Packing files into a zip archive (deflate), as the exchange packages are sent. The archive is
// written to a temporary file beside the target and renamed into place only when it is complete,
// so a failed pack leaves an existing archive of that name exactly as it was. Errors never throw:
// they come back as a Chinese text for the user.
//
// pack_zip() does it in one call. stage_zip() stops before the rename, so that a caller can
// check the complete archive and tie the moment it appears to its own work (a database commit):
// the archive becomes visible only by StagedZip::commit().
//
// Member names are bare names (no folder part). A name outside ASCII is stored in GBK without
// the UTF-8 flag, which is how the Windows zip tools of the period write and read names; the
// unpacker reads such names back as GBK.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt::sys {
class AtomicFile;
}

namespace rt::archive {

struct PackItem {
    std::string name;              // the member's name in the archive (UTF-8)
    std::filesystem::path source;  // the file whose bytes it holds, taken exactly as they are
};

struct PackResult {
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// A complete archive held under a temporary name beside its target until commit(). Destroyed
// uncommitted, it removes that file and leaves the target as it was.
class StagedZip {
  public:
    StagedZip(StagedZip&&) noexcept;
    StagedZip& operator=(StagedZip&&) noexcept;
    ~StagedZip();

    // The staging succeeded; otherwise error() says why and there is no staged file.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& target() const { return target_; }
    // The complete archive, readable (list_members, unpack) before it is committed; empty when
    // the staging failed and after commit().
    const std::filesystem::path& staged() const;

    // Renames the staged archive over the target. A failure (a folder standing under the
    // target's name, a folder that is gone) names the target, and the target stays as it was.
    // Call once, after a successful staging.
    PackResult commit();

  private:
    friend StagedZip stage_zip(const std::filesystem::path&, const std::vector<PackItem>&);
    StagedZip(std::filesystem::path target, std::unique_ptr<sys::AtomicFile> file,
              std::string error);

    std::filesystem::path target_;
    std::unique_ptr<sys::AtomicFile> file_;
    std::string error_;
};

// Writes the archive for `target` holding the items in the given order, under a temporary name
// in the target's folder. Names must be bare, have a GBK form and be distinct without regard to
// letter case.
StagedZip stage_zip(const std::filesystem::path& target, const std::vector<PackItem>& items);

// stage_zip() and, when it succeeded, commit().
PackResult pack_zip(const std::filesystem::path& target, const std::vector<PackItem>& items);

// For tests of callers: while an object lives, every stage_zip() on this thread fails with
// `reason` after it has begun writing, as a failing disk would make it.
class StagingFault {
  public:
    explicit StagingFault(std::string reason);
    ~StagingFault();
    StagingFault(const StagingFault&) = delete;
    StagingFault& operator=(const StagingFault&) = delete;

  private:
    std::string reason_;
    const std::string* outer_;
};

}  // namespace rt::archive
