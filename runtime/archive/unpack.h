#pragma once
// Taking files out of a zip or ARJ archive received from outside. The format is told by the
// file's content, not its name. Only the member names the caller expects are taken, matched
// without regard to letter case; a member is taken only when it is a regular file whose stored
// name is a bare name: one with folder parts ("../x", "/abs/x", "a/b", "a\b"), a link, a folder or
// a special file is never written anywhere. Taken members go into a private temporary folder
// (mode 0700) under their name as the archive spells it ("vemo.TXT" when "vemo.txt" was
// expected), so that messages about a file name it as the user sees it in the archive; the
// folder is removed with the result object. Sizes are bounded per member and in total, so that a
// small archive cannot fill the disk.
//
// Errors never throw: they come back as a Chinese text for the user ("无法打开压缩文件…",
// "压缩文件…已损坏…", "…超过…的上限").
//
// Member names in the archive: names flagged as UTF-8 are read as UTF-8, all others as GBK, the
// code page of the Windows tools that write such packages.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/temp_dir.h"

namespace rt::archive {

inline constexpr std::uint64_t default_member_limit = 512ull << 20;  // 512 MB
inline constexpr std::uint64_t default_total_limit = 1ull << 30;     // 1 GB

struct UnpackOptions {
    std::uint64_t max_member_size = default_member_limit;
    std::uint64_t max_total_size = default_total_limit;  // of all taken members together
    std::filesystem::path temp_parent;                   // empty: the system's temporary folder
};

enum class MemberKind { File, Folder, Link, Other };

// What an unpack gave. On error nothing was kept: folder() is empty and no member is found.
class Unpacked {
  public:
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The private folder holding the taken members; removed when this object is destroyed.
    const std::filesystem::path& folder() const;

    // The file taken for an expected name (matched without regard to case), or nullopt. Its
    // name is the member's name in the archive.
    std::optional<std::filesystem::path> file(std::string_view expected_name) const;

    // Expected names, in the caller's order and spelling, that were found or not found.
    const std::vector<std::string>& found() const { return found_; }
    const std::vector<std::string>& missing() const { return missing_; }

    // Stored names of members whose base name was expected but which were not taken: folder
    // parts, a link, a folder or a special file. Their expected name counts as missing unless
    // another member gave it.
    const std::vector<std::string>& refused() const { return refused_; }
    // Why the members of an expected name were refused, one line each, for a caller that does
    // not find that name: "成员“../gljg.TXT”含路径或为链接，已拒绝"; "" when none was refused.
    std::string refusal(std::string_view expected_name) const;
    // What a caller that needs every expected name tells the user when some are missing: the
    // refusal of each refused one, then "压缩文件中没有 a.txt b.txt" for the others; "" when
    // none is missing.
    std::string missing_text() const;

  private:
    friend Unpacked unpack(const std::filesystem::path&, const std::vector<std::string>&,
                           const UnpackOptions&);

    std::string error_;
    std::optional<sys::TempDir> dir_;
    std::vector<std::string> found_;
    std::vector<std::string> taken_;  // by found_: the name in the archive
    std::vector<std::string> missing_;
    std::vector<std::string> refused_;
    std::vector<MemberKind> refused_kinds_;  // by refused_; File: a name with folder parts
};

// Takes the expected members of `archive`. Expected names must be bare names, distinct without
// regard to case. Two members that both give one expected name make the archive ambiguous: that
// is an error, and nothing is kept.
Unpacked unpack(const std::filesystem::path& archive, const std::vector<std::string>& expected,
                const UnpackOptions& options = {});

struct MemberInfo {
    std::string name;  // as stored, folder parts included (UTF-8)
    MemberKind kind = MemberKind::Other;
    std::uint64_t size = 0;  // uncompressed; 0 when the archive does not state it
};

struct Listing {
    std::string error;  // empty on success
    std::vector<MemberInfo> members;
    bool ok() const { return error.empty(); }
};

// The members of `archive` in stored order; nothing is extracted.
Listing list_members(const std::filesystem::path& archive);

}  // namespace rt::archive
