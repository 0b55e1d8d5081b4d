#pragma once
// File operations of the scripts. Every function takes an absolute path (AppDirs::resolve
// gives one, with letter case already resolved) and reports failures as a Status. A file that
// the database engine holds (held_files.h) is neither read, copied, renamed nor deleted:
// Fault::refused, and the file is not opened.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/sys/status.h"

namespace rt::sys {

namespace fs = std::filesystem;

// An existing file (or a link to one); false for a folder.
bool file_exists(const fs::path& file);

// Size in bytes of an existing file; nullopt when there is none or it cannot be read.
std::optional<std::uintmax_t> file_size(const fs::path& file);

// Deletes a file (a link itself, not its target); a folder is refused.
Status delete_file(const fs::path& file);

// Copies `from` to `to`. An existing `to` is replaced only when `overwrite` is set, otherwise
// Fault::exists. Copying a file onto itself is refused. The copy is verified byte for byte
// against the source before success is reported; a failed copy removes a `to` that it created.
// The copy can always be written by its owner: a read-only source does not give a read-only
// copy.
Status copy_file(const fs::path& from, const fs::path& to, bool overwrite);

// Renames (moves) `from` to `to`; Fault::exists when `to` is another existing file. Across
// file systems the file is copied, verified and the source deleted.
Status rename_file(const fs::path& from, const fs::path& to);

// The scripts' SetFileAttributes: files carry no attributes here, so nothing is changed and a
// file is never made read-only. True when the file exists.
bool set_file_attributes(const fs::path& file, unsigned attributes);

// The whole content of a file as bytes.
Status read_file(const fs::path& file, std::string& bytes);

// The content of a file handed to `piece` as it is read, some tens of kilobytes at a time, for
// readers that never hold a file whole. The same messages as read_file; exceptions of `piece`
// pass through.
Status read_file(const fs::path& file, const std::function<void(std::string_view)>& piece);

// Replaces the content of `file` (created when missing) with `bytes` atomically: the old
// content stays whole until the new one is complete (atomic_file.h); failures are reported.
Status write_file(const fs::path& file, std::string_view bytes);

}  // namespace rt::sys
