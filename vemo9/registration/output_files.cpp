/*
 * Collects the protected files of a run; the database joins them only when the transaction names a
 * file.
 */
#include "vemo9/registration/output_files.h"

namespace vemo9 {

rt::sys::ProtectedFiles protected_outputs(const Application& app) {
    rt::sys::ProtectedFiles files;
    if (!app.sqlca.file().empty()) files.add_database(app.sqlca.file());
    files.add(app.dirs.ini_file("vemo9.ini"));
    return files;
}

}  // namespace vemo9
