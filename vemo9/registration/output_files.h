#pragma once
// The files that no output of the registration windows may replace: the database of the run
// with its companion files, and the ini file.
#include "runtime/sys/paths.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

rt::sys::ProtectedFiles protected_outputs(const Application& app);

}  // namespace vemo9
