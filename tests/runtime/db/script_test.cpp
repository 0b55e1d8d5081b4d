/*
 * Splits script text into single statements and creates database files through rt::db, checking
 * the exact pieces and the files left on disk.
 */
#include "runtime/db/script.h"

#include <gtest/gtest.h>

#include "tests/support/scratch.h"

TEST(Script, SplitsStatementsRespectingQuotesAndComments) {
    auto parts = rt::db::split_statements(
        "-- a comment; with a semicolon\n"
        "create table t (a char(4));\n"
        "insert into t values ('01;02;');  /* ; */\n"
        "insert into t values ('x''; y');\n"
        "  -- trailing comment\n");
    // A comment travels with the statement after it, so the trailing one adds no fourth part.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], "-- a comment; with a semicolon\ncreate table t (a char(4));");
    EXPECT_EQ(parts[1], "insert into t values ('01;02;');");
    EXPECT_EQ(parts[2], "/* ; */\ninsert into t values ('x''; y');");
    // The last statement needs no semicolon.
    EXPECT_EQ(rt::db::split_statements("select 1; select 2")[1], " select 2");
    EXPECT_TRUE(rt::db::split_statements("  \n-- only a comment\n").empty());
}

TEST(Script, CreatesANewDatabaseButNeverReplacesAFile) {
    Scratch scratch;
    EXPECT_FALSE(rt::db::create_database(scratch / "new.db"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "new.db"));
    scratch.write("old.db", "keep");
    // A true result means refusal: the existing file keeps its bytes.
    EXPECT_TRUE(rt::db::create_database(scratch / "old.db"));
    EXPECT_EQ(Scratch::read(scratch / "old.db"), "keep");
}
