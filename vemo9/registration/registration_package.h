#pragma once
// The registration package: the archive `jgb.zip` holding `gljg.TXT`, the own organisation (the
// rows of d_userid), and `xsjg.TXT`, the register of subordinate units (the rows of d_userlist),
// each an exchange text file in the column order of its DataWindow object (tab-separated GBK,
// CRLF, no heading). The export writes the members with the upper-case extension; the import
// finds them whatever the letter case, in `jgb.zip` or in an ARJ archive `jgb.arj`.
namespace vemo9::package {

inline constexpr const char* archive_name = "jgb.zip";
inline constexpr const char* own_member = "gljg.TXT";
inline constexpr const char* units_member = "xsjg.TXT";

}  // namespace vemo9::package
