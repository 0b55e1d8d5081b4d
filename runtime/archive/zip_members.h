#pragma once
// Zip archives held whole in memory, for formats built on zip whose members live in folders
// (an office document: "word/document.xml", "_rels/.rels"). The exchange packages, whose
// members are bare names written to disk, use pack.h and unpack.h instead.
//
// Reading takes every member into memory and writes nothing to disk. A member name is kept as
// stored, folder parts separated by '/'; an archive is refused whole when a name is absolute,
// holds a ".." part, a backslash or a control character, is not UTF-8, or occurs twice (ASCII
// letters compared without regard to case, as office packages compare names), when an entry is a
// link or a special file, or when it holds more members or bytes than the limits allow.
// Folder entries ("word/") are skipped. Errors never throw: they come back as a Chinese text for
// the user naming the archive.
//
// Writing stores the members in the given order, deflated, with UTF-8 names, through
// rt::sys::AtomicFile: an existing target is replaced whole, and on failure it is left as it was
// and no partial file remains.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt::archive {

struct ZipMember {
    std::string name;   // with folder parts, '/' between them (UTF-8)
    std::string bytes;  // the member's content, uncompressed
};

struct ZipLimits {
    std::size_t max_members = 1000;
    std::uint64_t max_total_size = 64ull << 20;  // of all members' uncompressed bytes: 64 MB
};

struct ZipMembers {
    std::vector<ZipMember> members;  // in the archive's order; empty on failure
    std::string error;               // empty on success
    bool ok() const { return error.empty(); }
};

// Reads the zip archive `archive` (the file's name is used in messages only).
ZipMembers read_zip_members(const std::filesystem::path& archive, const ZipLimits& limits = {});

// The same for an archive already in memory; `label` names it in messages.
ZipMembers read_zip_members(std::string_view bytes, std::string_view label,
                            const ZipLimits& limits = {});

// Writes `members` as the zip archive `target`. Names must be valid as read_zip_members()
// requires and distinct. Returns the empty text on success, else why nothing was written,
// naming the target.
std::string write_zip_members(const std::filesystem::path& target,
                              const std::vector<ZipMember>& members);

}  // namespace rt::archive
