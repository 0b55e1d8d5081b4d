#pragma once
// Inside the record package codec: staging an archive of member files that are already written.
#include "vemo9/export/record_package.h"

namespace vemo9::record_package {

// Checks the target (not a protected file, no folder of its name), stages the archive of
// `items` beside it and lists it back: exactly these members, at top level, of these sizes.
StagedPackage stage_files(const std::filesystem::path& target,
                          const std::vector<rt::archive::PackItem>& items,
                          const rt::sys::ProtectedFiles& protect);

}  // namespace vemo9::record_package
