#pragma once
// The dBASE file set of a query result, without its window: the records text file, the four
// child tables as dBASE III files, and the records as a dBASE III table with its memo file,
// written into a folder; the staging table vemodbf then holds those records. Each file goes in
// under its final name only once complete; the first failure ends the writing, and vemodbf
// changes only together with the records table.
#include <filesystem>
#include <string>

#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sys/paths.h"
#include "vemo9/export/record_package.h"

namespace vemo9::query_export {

struct DBaseTarget {
    std::filesystem::path folder;   // absolute
    std::filesystem::path app_dir;  // the records table is "vemo.dbf" there
    const rt::sys::ProtectedFiles& protect;
};

// Writes the file set of `contents` (the codec's package of the chosen rows) under `names`;
// `chosen` holds the same records as grid rows, `staging` is a DataWindow of d_vemodbf. ""
// or the message to show, naming the file and the reason.
std::string write_dbase_files(rt::db::Transaction& sqlca, const record_package::Names& names,
                              const record_package::Contents& contents, rt::dw::DataWindow& chosen,
                              rt::dw::DataWindow& staging, const DBaseTarget& target);

}  // namespace vemo9::query_export
