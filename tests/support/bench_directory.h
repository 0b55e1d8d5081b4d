#pragma once
// The application directory a benchmark fills with generated records: laid out by the set-up
// (a failure ends the benchmark program) and a connection of the benchmark's own to it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "runtime/db/transaction.h"
#include "vemo9/shell/app_setup.h"

namespace vemo9test {

inline void lay_out_for_bench(const std::filesystem::path& dir) {
    auto made = vemo9::lay_out_application_directory(dir, {"Adm-b-2024", "Sys-b-2024"});
    if (!made.ok) {
        std::fprintf(stderr, "set-up failed: %s\n", made.error.c_str());
        std::abort();
    }
}

inline void connect_for_bench(rt::db::Transaction& db, const std::filesystem::path& dir) {
    db.dbms = "SQLite";
    db.database = "vemo9.db";
    db.connect(dir);
}

}  // namespace vemo9test
