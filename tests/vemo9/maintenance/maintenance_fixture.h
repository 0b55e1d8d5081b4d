#pragma once
// The backup and the restore reached as a user reaches them: the main frame of a management
// organisation, the menu item, the password gate with the system administrator password, then
// the window behind it, worked by the test.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "runtime/ui/test_driver.h"
#include "tests/support/app_fixture.h"

namespace maintenancetest {

inline void open_frame(vemo9test::AppRun& r) {
    r.register_as("1");
    r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
}

// Opens `window` through its gate (the menu item `item`, gate `gate`) and runs `work` in it;
// `work` leaves the window open, and it is closed by "退出" (cb_4) afterwards.
inline void through_gate(vemo9test::AppRun& r, const char* item, const char* gate,
                         const char* window, const std::function<void()>& work) {
    r.d.expect_window(gate, [&](rt::ui::Window&) {
        r.d.at(gate).type("sle_1", vemo9test::system_password);
        r.d.at(gate).click("cb_1");
    });
    r.d.expect_window(window, [&](rt::ui::Window&) {
        work();
        if (r.s.is_valid(window)) r.d.at(window).click("cb_4");
    });
    r.d.menu(item);
}

inline std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Runs statements through a connection of its own that closes at once; while the program's
// connection is open, what they commit stays in the log.
inline void sql_in_log(const std::filesystem::path& db, const std::string& statements) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    sqlite3_exec(c, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(c, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(c);
}

// One text value of a select on a database file, through a read-only connection of its own.
inline std::string value_in(const std::filesystem::path& db, const std::string& select) {
    sqlite3* c = nullptr;
    std::string out = "(failed)";
    if (sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(c, select.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(c);
    return out;
}

}  // namespace maintenancetest
