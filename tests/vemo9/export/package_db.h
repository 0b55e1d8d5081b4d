#pragma once
// A database of the record tables, the unit registry and the registration in a private
// folder, with a connected transaction object, for the record package's tests and benchmark.
#include <filesystem>
#include <string_view>

#include "runtime/db/transaction.h"
#include "runtime/sys/paths.h"
#include "runtime/sys/temp_dir.h"

namespace packagetest {

class PackageDb {
  public:
    PackageDb();

    // Runs a statement; throws std::runtime_error with the database's text when it fails.
    void exec(std::string_view sql, const rt::db::Params& params = {});

    const std::filesystem::path& folder() const { return dir_.path(); }

  private:
    rt::sys::TempDir dir_;

  public:
    rt::db::Transaction sqlca;
    rt::sys::ProtectedFiles protect;  // the database and its companions
};

}  // namespace packagetest
