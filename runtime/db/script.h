#pragma once
// SQL script files (a sequence of statements each ended by ';') and the creation of a new,
// empty database file. Opening a connection never creates a file; only create_database() does.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::db {

// The complete statements of a script, in order, each with its ';' (quotes, comments and
// triggers are respected, as SQLite reads them). Text after the last complete statement that
// is not only blanks and comments is returned as a last, incomplete statement, which fails
// when run.
std::vector<std::string> split_statements(std::string_view script);

// Creates a new SQLite database file in WAL mode. Refuses a path that exists already. Returns
// nullopt on success, else the error text.
std::optional<std::string> create_database(const std::filesystem::path& file);

}  // namespace rt::db
