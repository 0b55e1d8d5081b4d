#pragma once
// The application directory a benchmark fills with generated records: laid out by the set-up
// (a failure ends the benchmark program) and a connection of the benchmark's own to it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "runtime/db/transaction.h"
#include "runtime/ui/session.h"
#include "runtime/ui/test_driver.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9/shell/vemo9_application.h"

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

// A run of the program on the benchmark's directory: the scripted driver (an unexpected step
// ends the benchmark program), its session and the application, connected, as a management
// organisation (or with the user type given; nullopt: none, as before a login).
struct BenchRun {
    explicit BenchRun(const std::filesystem::path& dir,
                      std::optional<std::string> usertype = std::string("1"))
        : d([](const std::string& m) {
              std::fprintf(stderr, "driver: %s\n", m.c_str());
              std::abort();
          }),
          s(d),
          app(s, dir) {
        app.sqlca.dbms = "SQLite";
        app.sqlca.database = "vemo9.db";
        app.sqlca.autocommit = true;
        app.sqlca.connect(dir);
        app.gs_usertype = std::move(usertype);
    }
    rt::ui::TestDriver d;
    rt::ui::Session s;
    vemo9::Application app;
};

}  // namespace vemo9test
