#pragma once
// The extension rule of the save-as dialogs (the column save of the query outputs and the
// save-as of the statistics report), run when the format or the typed name changes: a name of
// more than four GBK bytes whose fourth-last byte is a dot gets `extension` (three bytes) in
// place of its last three bytes ("D:\报告.txt" -> "D:\报告.xls"). The dot must stand in the
// last component of the path: "/home/u/a.b/c" keeps its text, as do an empty name, ".xls",
// "report" and "report.json".
#include <string>
#include <string_view>

namespace vemo9_vuzo {

std::string replace_file_extension(std::string_view name, std::string_view extension);

}  // namespace vemo9_vuzo
