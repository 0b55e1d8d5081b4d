#pragma once
// The extension rule of the save-as dialogs (the column save of the query outputs and the
// save-as of the statistics report), run when the format or the typed name changes: a name of
// more than four GBK bytes whose fourth-last byte is a dot gets `extension` (three bytes) in
// place of its last three bytes ("D:\报告.txt" -> "D:\报告.xls"). The dot must stand in the
// last component of the path: "/home/u/a.b/c" keeps its text, as do an empty name, ".xls",
// "report" and "report.json".
#include <string>
#include <string_view>

#include "runtime/dw/datawindow.h"
#include "runtime/sys/app_dirs.h"

namespace vemo9_vuzo {

std::string replace_file_extension(std::string_view name, std::string_view extension);

// The save behind the dialogs' wf_saveas: `dwindow` written to `filename` (a bare name taken
// against the current directory of `dirs`) as the save type that `saveastype` names in any
// letter case, with a heading row when `idheader` is "true" in any letter case. 1 written, -1
// failed (file_error() says why), 0 for a name that is no save type (nothing written).
int save_as_named(const rt::sys::AppDirs& dirs, const std::string& filename,
                  std::string_view saveastype, std::string_view idheader,
                  rt::dw::DataWindow& dwindow);

}  // namespace vemo9_vuzo
