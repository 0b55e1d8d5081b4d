#include "database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace dwtest {

Database::Database(const std::string& schema) {
    sqlite3* db = nullptr;
    if (sqlite3_open((dir_.path() / "vemo9.db").c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create the test database");
    char* error = nullptr;
    int rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error);
    std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("test schema: " + why);
    sqlca.dbms = "SQLite";
    sqlca.database = "vemo9.db";
    if (sqlca.connect(dir_.path()) != 0) throw std::runtime_error(sqlca.sqlerrtext());
}

Database::~Database() {
    if (other_) other_->disconnect();
    sqlca.disconnect();
}

rt::db::Transaction& Database::other() {
    if (!other_) {
        other_ = std::make_unique<rt::db::Transaction>();
        other_->dbms = "SQLite";
        other_->database = "vemo9.db";
        if (other_->connect(dir_.path()) != 0) throw std::runtime_error(other_->sqlerrtext());
    }
    return *other_;
}

std::vector<std::string> Database::dump(std::string_view table, std::string_view order_by) {
    auto cur =
        sqlca.declare("select * from " + std::string(table) + " order by " + std::string(order_by));
    std::vector<std::string> rows;
    if (cur.open() != 0) throw std::runtime_error(sqlca.sqlerrtext());
    std::vector<rt::Value> row;
    while (cur.fetch(row) == 0) {
        std::string line;
        for (const auto& v : row)
            line += (line.empty() ? "" : "|") + (v.is_null() ? "~" : v.to_text());
        rows.push_back(line);
    }
    cur.close();
    return rows;
}

void Database::exec(std::string_view sql) {
    if (sqlca.execute(sql) != 0)
        throw std::runtime_error(sqlca.sqlerrtext() + "\n" + std::string(sql));
}

}  // namespace dwtest
