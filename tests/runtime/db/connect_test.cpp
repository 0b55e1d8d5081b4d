// Connecting, disconnecting and reconnecting the transaction object, and the log checkpoint.
#include <functional>

#include "runtime/base/script_error.h"
#include "tests/runtime/db/db_fixture.h"

namespace {

using rt::Value;
using rt::db::Transaction;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Connect, OpensTheFileOfARelativeNameInWalMode) {
    // The directory is declared before the transaction, so the transaction is destroyed first and
    // its files are not in use when the directory object goes.
    Scratch dir;
    dbtest::create_database(dir.path() / "vemo9.db", dbtest::test_schema);
    Transaction sqlca;
    sqlca.dbms = "sqlite";  // letter case does not matter
    sqlca.database = "vemo9.db";
    sqlca.userid = "dba";
    sqlca.dbparm = "ConnectString='DSN=vemo9'";
    // The relative database name is resolved against the directory passed here, not the working
    // directory of the process.
    ASSERT_EQ(sqlca.connect(dir.path()), 0) << sqlca.sqlerrtext();
    EXPECT_TRUE(sqlca.connected());
    EXPECT_EQ(sqlca.file(), dir.path() / "vemo9.db");
    EXPECT_EQ(sqlca.sqlerrtext(), "");

    std::string mode;
    std::int64_t foreign_keys = -1;
    EXPECT_EQ(sqlca.select_into("pragma journal_mode", {}, mode), 0);
    EXPECT_EQ(sqlca.select_into("pragma foreign_keys", {}, foreign_keys), 0);
    EXPECT_EQ(mode, "wal");
    EXPECT_EQ(foreign_keys, 0);
}

// Each case lays out a file, tries to connect with one thing wrong, and then checks the status,
// the message and that the directory is as it was. A refused connection must leave no trace on
// disk.
TEST(Connect, RefusesWithATextNamingTheReason) {
    const std::string foreign = "[profile vemo9]\r\ndbms=ODBC\r\ndatabase=vemo9\r\n";
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;  // lays out vemo9.db
        std::string dbms, database;
        bool autocommit;
        std::string expected;
    };
    // Builds a sound database for the cases about settings, so that the setting alone can cause
    // the refusal.
    auto db = [](const std::filesystem::path& f) {
        dbtest::create_database(f, "create table t (a integer); insert into t values (1);");
    };
    const Case cases[] = {
        {"missing file", [](auto&) {}, "SQLite", "vemo9.db", true, "unable to open database file"},
        {"foreign text file", [&](auto& f) { dbtest::write_file(f, foreign); }, "SQLite",
         "vemo9.db", true, "file is not a database"},
        {"corrupt catalogue",
         [&](auto& f) {
             db(f);
             std::string bytes = dbtest::read_file(f);
             // The first 100 bytes are the SQLite file header. They stay intact, so the file still
             // passes as a database and fails only when its schema is read, unlike the foreign
             // text file.
             for (std::size_t i = 100; i < 200; ++i)
                 bytes[i] = '\xFF';  // page 1 after header
             dbtest::write_file(f, bytes);
         },
         "SQLite", "vemo9.db", true, "malformed"},
        {"empty file", [](auto& f) { dbtest::write_file(f, ""); }, "SQLite", "vemo9.db", true,
         "文件为空"},
        {"unknown interface", db, "ODBC", "vemo9.db", true, "不支持的数据库接口“ODBC”"},
        {"no interface", db, "", "vemo9.db", true, "未设置数据库接口（dbms）"},
        {"no database", db, "SQLite", "", true, "未设置数据库文件（database）"},
        {"manual commit", db, "SQLite", "vemo9.db", false, "自动提交"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch dir;
        auto f = dir.path() / "vemo9.db";
        c.make(f);
        // The content is taken before connecting, to be compared byte for byte afterwards. A
        // missing file counts as empty.
        std::string before = std::filesystem::exists(f) ? dbtest::read_file(f) : "";
        Transaction sqlca;
        sqlca.dbms = c.dbms;
        sqlca.database = c.database;
        sqlca.autocommit = c.autocommit;
        // Both password fields hold the same marker, so a message that quotes either one is caught
        // below.
        sqlca.dbpass = sqlca.logpass = "s3cret-pw";
        EXPECT_EQ(sqlca.connect(dir.path()), -1);
        EXPECT_EQ(sqlca.sqlcode(), -1);
        EXPECT_FALSE(sqlca.connected());
        EXPECT_TRUE(contains(sqlca.sqlerrtext(), c.expected)) << sqlca.sqlerrtext();
        EXPECT_FALSE(contains(sqlca.sqlerrtext(), "s3cret"));
        // The message must name the full path when the file itself is at fault. The other refusals
        // concern settings, so no path is asked of them.
        if (c.dbms == "SQLite" && !c.database.empty() && c.autocommit) {
            EXPECT_TRUE(contains(sqlca.sqlerrtext(), f.string())) << sqlca.sqlerrtext();
        }
        // Nothing was created or written, not even a log.
        EXPECT_EQ(std::filesystem::exists(f), c.what != std::string("missing file"));
        if (std::filesystem::exists(f)) {
            EXPECT_EQ(dbtest::read_file(f), before);
        }
        // Switching to WAL mode would have left this log beside the database.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "vemo9.db-wal"));
    }
}

class Reconnect : public dbtest::DbTest {};

// Follows a prepared statement and an open cursor across a disconnect. The statement recovers by
// itself, because each open starts a new run. The cursor was in the middle of its rows, so it has
// to report the break and wait to be opened again.
TEST_F(Reconnect, PreparedStatementsWorkAgainAndOpenCursorsAreClosedCleanly) {
    ASSERT_EQ(sqlca.execute("insert into unit (code, name) values (?, ?), (?, ?)",
                            {"001", "甲", "002", "乙"}),
              0);
    auto by_code = sqlca.prepare("select name from unit where code = ?");
    auto cur = sqlca.declare("select code from unit order by code");
    ASSERT_EQ(cur.open(), 0);
    std::vector<Value> row;
    ASSERT_EQ(cur.fetch(row), 0);

    ASSERT_EQ(sqlca.disconnect(), 0);
    EXPECT_FALSE(sqlca.connected());
    // A second disconnect is an error, not a silent success.
    EXPECT_EQ(sqlca.disconnect(), -1);
    EXPECT_EQ(sqlca.execute("delete from unit"), -1);
    EXPECT_EQ(sqlca.sqlerrtext(), "未连接数据库");
    // Opening fails while there is no connection, but the statement object stays usable for the
    // reconnect below.
    EXPECT_EQ(by_code.open({"001"}), -1);

    ASSERT_EQ(sqlca.reconnect(), 0) << sqlca.sqlerrtext();
    // The prepared statement is prepared again without being asked.
    ASSERT_EQ(by_code.open({"002"}), 0) << sqlca.sqlerrtext();
    ASSERT_EQ(by_code.fetch(row), 0);
    EXPECT_EQ(row, std::vector<Value>{"乙"});
    // The cursor that was open says why it cannot go on, and can be opened again.
    EXPECT_FALSE(cur.is_open());
    // The marker shows that a failed fetch leaves the caller's row untouched.
    row = {"kept"};
    EXPECT_EQ(cur.fetch(row), -1);
    EXPECT_EQ(sqlca.sqlerrtext(), "数据库连接已断开，查询已关闭");
    EXPECT_EQ(row, std::vector<Value>{"kept"});
    // Opening runs the query from the start, so 001 comes back although it was read before the
    // break.
    ASSERT_EQ(cur.open(), 0);
    ASSERT_EQ(cur.fetch(row), 0);
    EXPECT_EQ(row, std::vector<Value>{"001"});
}

TEST_F(Reconnect, AFailedReconnectIsReported) {
    ASSERT_EQ(sqlca.disconnect(), 0);
    // The file is moved only after the disconnect, while no connection holds it.
    std::filesystem::rename(file, dir.path() / "moved.db");
    EXPECT_EQ(sqlca.reconnect(), -1);
    EXPECT_FALSE(sqlca.connected());
    EXPECT_TRUE(contains(sqlca.sqlerrtext(), "unable to open database file"));
    // SQLite can create a missing file on opening; a reconnect must not, or an empty database
    // would take the place of the lost one.
    EXPECT_FALSE(std::filesystem::exists(file));

    // With the file back, the same object connects again from the settings it kept.
    std::filesystem::rename(dir.path() / "moved.db", file);
    EXPECT_EQ(sqlca.reconnect(), 0) << sqlca.sqlerrtext();
    EXPECT_EQ(count("unit"), 0);
}

TEST_F(Reconnect, CheckpointTruncatesTheLog) {
    // SQLite names the log by adding "-wal" to the whole file name, so the path is built as a
    // string; joining with / would look inside a directory.
    auto wal = std::filesystem::path(file.string() + "-wal");
    {
        // All 200 rows go into one transaction, which must be committed before the checkpoint,
        // since only committed pages can move from the log to the database. The block ends the
        // scope before the log is measured.
        rt::db::Scope tx(sqlca);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(
                sqlca.execute("insert into journal (msg) values (?)", {std::string(500, 'x')}), 0);
        ASSERT_EQ(tx.commit(), 0);
    }
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    EXPECT_EQ(sqlca.checkpoint(), 0) << sqlca.sqlerrtext();
    // An ordinary checkpoint may leave the log at its old size, so a length of 0 shows that it was
    // truncated as well as copied.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    ASSERT_EQ(sqlca.reconnect(), 0);
    // The log was emptied, so finding all 200 rows on a new connection shows that they reached the
    // database file.
    EXPECT_EQ(count("journal"), 200);

    ASSERT_EQ(sqlca.disconnect(), 0);
    EXPECT_EQ(sqlca.checkpoint(), -1);
}

TEST_F(Reconnect, TracesTheStatementsRunUntilTheTraceEnds) {
    std::vector<std::string> seen;
    // The callback holds a reference to seen, which is destroyed before the fixture's sqlca. The
    // trace therefore has to end inside this test, as the empty function below does.
    sqlca.trace_statements([&](std::string_view sql) { seen.emplace_back(sql); });
    std::int64_t n = 0;
    EXPECT_EQ(sqlca.select_into("select count(*) from unit where code = ?", {"a"}, n), 0);
    ASSERT_EQ(sqlca.reconnect(), 0);
    EXPECT_EQ(sqlca.execute("delete from unit where code = ?", {"a"}), 0);
    // The trace outlives the reconnect, which adds no entries of its own. Statements appear with
    // their ? marks, not with the bound values.
    EXPECT_EQ(seen, (std::vector<std::string>{"select count(*) from unit where code = ?",
                                              "delete from unit where code = ?"}));
    sqlca.trace_statements({});
    EXPECT_EQ(sqlca.execute("delete from unit"), 0);
    // The last delete ran without being recorded, so the count stays at 2.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
