#pragma once
// A connected transaction object on a fresh database in a temporary application directory.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/db/transaction.h"
#include "tests/runtime/db/db_files.h"

namespace dbtest {

// An application directory with vemo9.db made from test_schema and `sqlca` connected to it.
class DbTest : public testing::Test {
  protected:
    void SetUp() override {
        file = dir.path() / "vemo9.db";
        create_database(file, test_schema);
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        ASSERT_EQ(sqlca.connect(dir.path()), 0) << sqlca.sqlerrtext();
    }

    // Every row of a table as text, ordered by its first column, for before/after comparisons.
    // Table names are the tests' own constants, never data.
    std::vector<std::string> dump(std::string_view table) {
        auto cur = sqlca.declare("select * from " + std::string(table) + " order by 1");
        std::vector<std::string> rows;
        EXPECT_EQ(cur.open(), 0) << sqlca.sqlerrtext();
        std::vector<rt::Value> row;
        while (cur.fetch(row) == 0) {
            std::string line;
            for (const auto& v : row)
                line += (v.is_null() ? "<null>" : v.to_text()) + "|";
            rows.push_back(line);
        }
        EXPECT_EQ(sqlca.sqlcode(), 100) << sqlca.sqlerrtext();
        return rows;
    }

    std::int64_t count(std::string_view table) {
        std::int64_t n = -1;
        EXPECT_EQ(sqlca.select_into("select count(*) from " + std::string(table), {}, n), 0)
            << sqlca.sqlerrtext();
        return n;
    }

    Scratch dir;
    std::filesystem::path file;
    rt::db::Transaction sqlca;
};

}  // namespace dbtest
