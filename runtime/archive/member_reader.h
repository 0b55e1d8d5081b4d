#pragma once
// Reading the members of an archive one after the other, whatever its format: zip through
// libarchive, ARJ through the layer's own reader (libarchive has no ARJ support). Used by the
// archive layer only; callers use unpack.h.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/archive/unpack.h"

namespace rt::archive::detail {

struct MemberHeader {
    std::string name;  // UTF-8, as stored (folder parts included)
    MemberKind kind = MemberKind::Other;
    std::optional<std::uint64_t> size;  // uncompressed, when the archive states it
    bool encrypted = false;
};

using Sink = std::function<void(std::string_view)>;

class MemberReader {
  public:
    virtual ~MemberReader() = default;
    // The next member's header; false after the last. Throws ArchiveError.
    virtual bool next(MemberHeader& header) = 0;
    // Passes the current member's data to `sink` piece by piece and checks it against its
    // checksum. Throws ArchiveError; exceptions of the sink pass through.
    virtual void read(const Sink& sink) = 0;
};

// Opens the archive, telling zip from ARJ by its content, not its name. Throws ArchiveError:
// "无法打开压缩文件…" when the file cannot be read, "压缩文件…已损坏…" when it is neither.
std::unique_ptr<MemberReader> open_member_reader(const std::filesystem::path& archive);

std::unique_ptr<MemberReader> open_zip_reader(const std::filesystem::path& archive);
std::unique_ptr<MemberReader> open_arj_reader(const std::filesystem::path& archive);

// Messages shared by the readers.
std::string damaged_text(const std::filesystem::path& archive);
std::string damaged_member_text(const std::filesystem::path& archive, std::string_view member);

}  // namespace rt::archive::detail
