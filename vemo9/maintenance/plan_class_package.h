#pragma once
// The plan-class package: the archive `dfjhxx.zip` holding `dfjhxx.TXT`, every second-level
// plan class (the rows of d_cdxx_dfjhxx_export: plan code, class code, name) as tab-separated
// GBK text, CRLF, no heading, each value as stored, without quotes. The file cannot carry a
// value holding a tab, CR or LF: the export refuses one before it writes anything, and the
// editor refuses such a name when it is typed. The export writes the member with the
// upper-case extension; the import finds it whatever the letter case, in `dfjhxx.zip` or an
// ARJ archive `dfjhxx.arj`.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/dw/datawindow.h"

namespace vemo9::plan_classes {

inline constexpr const char* archive_name = "dfjhxx.zip";
inline constexpr const char* arj_name = "dfjhxx.arj";
inline constexpr const char* member = "dfjhxx.TXT";
// The name under which the import looks for the member.
inline constexpr const char* member_read = "dfjhxx.txt";

// What in `text` the member file cannot carry ("制表符", "回车或换行"); empty when nothing.
std::string_view unfit_part(std::string_view text);

// Writes the rows of `classes` (d_cdxx_dfjhxx_export) as the member `file`. Empty when written;
// otherwise why not, and nothing was written: a value the file cannot carry is named by its
// class.
std::string write_member(const rt::dw::DataWindow& classes, const std::filesystem::path& file);

// Appends the rows of the member `file` to `classes` as new rows, as ImportFile does: the
// rows added (>= 1), -2 a file without rows, -1 missing or unreadable, -3 malformed; `error`
// says why for -1 and -3, naming the file and line.
long read_member(rt::dw::DataWindow& classes, const std::filesystem::path& file,
                 std::string& error);

}  // namespace vemo9::plan_classes
