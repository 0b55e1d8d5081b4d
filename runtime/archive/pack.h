#pragma once
// Packing files into a zip archive (deflate), as the exchange packages are sent. The archive is
// written to a temporary file beside the target and renamed into place only when it is complete,
// so a failed pack leaves an existing archive of that name exactly as it was. Errors never throw:
// they come back as a Chinese text for the user.
//
// Member names are bare names (no folder part). A name outside ASCII is stored in GBK without
// the UTF-8 flag, which is how the Windows zip tools of the period write and read names; the
// unpacker reads such names back as GBK.
#include <filesystem>
#include <string>
#include <vector>

namespace rt::archive {

struct PackItem {
    std::string name;              // the member's name in the archive (UTF-8)
    std::filesystem::path source;  // the file whose bytes it holds, taken exactly as they are
};

struct PackResult {
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Writes `target` holding the items in the given order. Names must be bare, have a GBK form and
// be distinct without regard to letter case.
PackResult pack_zip(const std::filesystem::path& target, const std::vector<PackItem>& items);

}  // namespace rt::archive
