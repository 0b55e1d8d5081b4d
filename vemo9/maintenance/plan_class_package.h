#pragma once
// The plan-class package: the archive `dfjhxx.zip` holding `dfjhxx.TXT`, every second-level
// plan class (the rows of d_cdxx_dfjhxx_export: plan code, class code, name) as an exchange text
// file (tab-separated GBK, CRLF, no heading). The export writes the member with the upper-case
// extension; the import finds it whatever the letter case, in `dfjhxx.zip` or an ARJ archive
// `dfjhxx.arj`.
namespace vemo9::plan_classes {

inline constexpr const char* archive_name = "dfjhxx.zip";
inline constexpr const char* arj_name = "dfjhxx.arj";
inline constexpr const char* member = "dfjhxx.TXT";
// The name under which the import looks for the member.
inline constexpr const char* member_read = "dfjhxx.txt";

}  // namespace vemo9::plan_classes
