#include <sqlite3.h>

#include <stdexcept>

#include "tests/vemo9/export/package_db.h"
#include "vemo9/shell/schema_script.h"

namespace packagetest {

PackageDb::PackageDb() {
    auto file = dir_.path() / "vemo9.db";
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot create " + file.string());
    sqlca.dbms = "SQLite";
    sqlca.database = "vemo9.db";
    if (sqlca.connect(dir_.path()) != 0) throw std::runtime_error(sqlca.sqlerrtext());
    for (auto name : {"record_tables.sql", "tables/units.sql", "tables/import.sql",
                      "tables/registration.sql"}) {
        if (vemo9::run_schema_file(sqlca, name) != 0) throw std::runtime_error(sqlca.sqlerrtext());
    }
    protect.add_database(file);
}

void PackageDb::exec(std::string_view sql, const rt::db::Params& params) {
    if (sqlca.execute(sql, params) != 0) throw std::runtime_error(sqlca.sqlerrtext());
}

}  // namespace packagetest
