#pragma once
// Shared by the database tests and benchmarks: database files made directly through the
// engine (the layer itself never creates one), in a test's own folder (Scratch).
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/scratch.h"

namespace dbtest {

// Creates `file` and runs `sql` (several statements) in it with the engine itself.
void create_database(const std::filesystem::path& file, const std::string& sql);

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, std::string_view bytes);

// Tables used across the tests.
inline constexpr const char* test_schema = R"sql(
create table unit (
    code char(10) not null primary key,
    name char(20),
    level char(1),
    amount numeric(9,2),
    founded date,
    staff integer,
    note long varchar,
    seen datetime);
create table child (code char(10) not null, seq integer not null, label char(20),
                    primary key (code, seq));
create table journal (id integer primary key, msg long varchar);
)sql";

}  // namespace dbtest
