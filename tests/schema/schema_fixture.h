#pragma once
// A fresh in-memory SQLite database with the shipped schema, for the schema tests. Uses the
// sqlite3 C API directly.
#include <sqlite3.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace schema_test {

// One column as SQLite's catalogue gives it. The engine gives the declared type as written,
// except that it spells the standard names (integer) in capitals; `type` is in lower case.
struct Column {
    std::string name;
    std::string type;
    bool not_null = false;
    int pk = 0;  // position in the primary key, 0 when not part of it
    bool has_default = false;
    bool operator==(const Column&) const = default;
};
void PrintTo(const Column& c, std::ostream* os);

// One index with its columns, as the catalogue gives it.
struct Index {
    std::string name;
    bool unique = false;
    std::string origin;  // "c" created, "pk" primary key, "u" unique constraint
    std::vector<std::string> columns;
    bool operator==(const Index&) const = default;
};

class Db {
  public:
    Db();
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    sqlite3* handle() const { return db_; }

    // Runs every statement of `sql` in order; stops at the first failure and returns a text
    // naming the statement and the engine's message, or "" when all ran.
    std::string run(std::string_view sql);

    // Runs every schema resource in registration (manifest) order; "" or the first failure.
    std::string load_schema();

    std::vector<Column> columns(const std::string& table);
    std::vector<Index> indexes(const std::string& table);
    std::vector<std::string> tables();  // names of the tables, sorted
    // The values of one column of one query, as text (null gives "<null>").
    std::vector<std::string> texts(const std::string& select);
    long long count(const std::string& select);

  private:
    sqlite3* db_ = nullptr;
};

// The text of a schema resource; fails the calling test when it is missing.
std::string resource(std::string_view name);

}  // namespace schema_test
