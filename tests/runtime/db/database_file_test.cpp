// The database file as a whole: the online backup, the check of a file that is to become the
// database, and the replacement of the database by a copy, under faults and kills.
#include <sqlite3.h>

#include <chrono>
#include <set>

#include "runtime/db/database_file.h"
#include "runtime/db/scope.h"
#include "tests/runtime/db/db_fixture.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using rt::db::check_database_file;
using rt::db::Transaction;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Rows through another connection that leaves them in the log (the test's connection stays
// open, so the other one's close does not write the log into the file).
void insert_through_other(const fs::path& file, int first, int count) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    std::string sql = "BEGIN;";
    for (int i = first; i < first + count; ++i)
        sql += "INSERT INTO journal VALUES (" + std::to_string(i) + ", 'other');";
    EXPECT_EQ(sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The rows of `journal` in a database file, read through a connection of the layer's own;
// -1 when it cannot be opened.
std::int64_t journal_rows(const fs::path& file) {
    Transaction t;
    t.dbms = "SQLite";
    t.database = file.string();
    if (t.connect(file.parent_path()) != 0) return -1;
    std::int64_t n = -1;
    t.select_into("select count(*) from journal", {}, n);
    return n;
}

class DatabaseFile : public dbtest::DbTest {
  protected:
    // `count` rows of about 250 bytes each, ids from `first`.
    void fill(int first, int count) {
        rt::db::Scope tx(sqlca);
        auto insert = sqlca.prepare("insert into journal values (?, ?)");
        for (int i = first; i < first + count; ++i)
            ASSERT_EQ(
                insert.execute({rt::Value(std::int64_t{i}), rt::Value(std::string(250, 'x'))}), 0)
                << sqlca.sqlerrtext();
        ASSERT_EQ(tx.commit(), 0);
    }
    // What the rows of `journal` are, in short, for before/after comparisons.
    std::string fingerprint() {
        std::string f;
        sqlca.select_into(
            "select count(*) || '/' || total(id) || '/' || total(length(msg)) from journal", {}, f);
        return f;
    }
    bool connection_works() {
        std::int64_t n = -1;
        return sqlca.select_into("select count(*) from journal", {}, n) == 0 && n >= 0;
    }
    Scratch other;
};

TEST_F(DatabaseFile, BackupHoldsWhatTheLogHoldsAndStandsAlone) {
    fill(1, 10);
    insert_through_other(file, 100, 5);
    ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
    const fs::path target = other / "vemo9.db";
    ASSERT_EQ(sqlca.backup_to(target), 0) << sqlca.sqlerrtext();
    EXPECT_EQ(names_in(other.path()), std::set<std::string>{"vemo9.db"});
    // One file in rollback journal mode: copied alone elsewhere it is the whole database.
    EXPECT_EQ(Scratch::read(target).substr(18, 2), std::string("\x01\x01", 2));
    Scratch third;
    fs::copy_file(target, third / "vemo9.db");
    EXPECT_EQ(check_database_file(third / "vemo9.db"), std::nullopt);
    EXPECT_EQ(journal_rows(third / "vemo9.db"), 15);

    // A second backup replaces the first; the connection was never touched.
    fill(20, 3);
    ASSERT_EQ(sqlca.backup_to(target), 0) << sqlca.sqlerrtext();
    EXPECT_EQ(journal_rows(target), 18);
    EXPECT_EQ(names_in(other.path()), std::set<std::string>{"vemo9.db"});
    EXPECT_TRUE(connection_works());
}

TEST_F(DatabaseFile, FailedBackupLeavesTheEarlierFileAndTheConnection) {
    struct Case {
        const char* what;
        std::function<fs::path()> target;  // lays out the fault
        const char* reason;
    };
    const fs::path earlier = other / "vemo9.db";
    const Case cases[] = {
        {"a folder under the name", [&] { return other.mkdir("sub/vemo9.db"); }, "这是一个文件夹"},
        {"the database itself", [&] { return file; }, "自身"},
        {"the database in another letter case", [&] { return dir / "VEMO9.db"; }, "自身"},
        {"its log", [&] { return fs::path(file.string() + "-wal"); }, "自身"},
        {"the database through ..", [&] { return dir / "x" / ".." / "vemo9.db"; }, "自身"},
    };
    ASSERT_EQ(sqlca.backup_to(earlier), 0) << sqlca.sqlerrtext();
    fill(1, 50);
    const std::string earlier_bytes = Scratch::read(earlier);
    const std::string database_bytes = Scratch::read(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path target = c.target();
        EXPECT_EQ(sqlca.backup_to(target), -1);
        EXPECT_TRUE(contains(sqlca.sqlerrtext(), c.reason)) << sqlca.sqlerrtext();
        EXPECT_EQ(Scratch::read(file), database_bytes);
        EXPECT_TRUE(connection_works());
    }
    EXPECT_EQ(Scratch::read(earlier), earlier_bytes);
    EXPECT_EQ(names_in(other.path()), (std::set<std::string>{"sub", "vemo9.db"}));
    EXPECT_EQ(names_in(other / "sub"), std::set<std::string>{"vemo9.db"});

    // A full disk half-way: the limit lies below the size of the copy.
    fill(100, 400);
    int code = childtest::run(
        [&] {
            bool refused = sqlca.backup_to(earlier) == -1 &&
                           contains(sqlca.sqlerrtext(), "文件超过了允许的大小");
            return refused && connection_works() ? 0 : 1;
        },
        64 * 1024);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Scratch::read(earlier), earlier_bytes);
    EXPECT_EQ(names_in(other.path()), (std::set<std::string>{"sub", "vemo9.db"}));

    // Inside a unit of work the copy would not be what is committed.
    {
        rt::db::Scope tx(sqlca);
        EXPECT_EQ(sqlca.backup_to(earlier), -1);
    }
    EXPECT_EQ(Scratch::read(earlier), earlier_bytes);
}

TEST(DatabaseCheck, NamesWhyAFileIsNoWholeDatabase) {
    Scratch dir;
    const fs::path good = dir / "good.db";
    dbtest::create_database(good, dbtest::test_schema);
    {
        sqlite3* db = nullptr;
        sqlite3_open(good.c_str(), &db);
        // Marked for a log, as a copy of a live database is; its log is gone with its close.
        std::string sql = "PRAGMA journal_mode=WAL; BEGIN;";
        for (int i = 0; i < 400; ++i)
            sql += "INSERT INTO journal VALUES (" + std::to_string(i) + ", hex(randomblob(300)));";
        sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string bytes = Scratch::read(good);
    const std::string_view tables[] = {"unit", "CHILD"};
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        std::optional<std::string> problem;  // a part of the reason; nullopt: whole
    };
    const Case cases[] = {
        {"a whole database with the tables", [&] { return good; }, std::nullopt},
        {"a text file", [&] { return dir.write("text.db", "[profile vemo9]\r\ndbms=x\r\n"); },
         "不是数据库"},
        {"an empty file", [&] { return dir.write("empty.db", ""); }, "文件为空"},
        {"a truncated copy", [&] { return dir.write("cut.db", bytes.substr(0, bytes.size() / 2)); },
         "已损坏"},
        {"a damaged page",
         [&] {
             std::string damaged = bytes;
             const std::size_t page = bytes.size() / 2 / 4096 * 4096;  // a page of rows
             for (std::size_t i = page; i < page + 200; ++i)
                 damaged[i] = '\x7f';
             return dir.write("damaged.db", damaged);
         },
         "已损坏"},
        {"a database without a table",
         [&] {
             dbtest::create_database(dir / "other.db", "create table unit (a integer)");
             return dir / "other.db";
         },
         "缺少表 CHILD"},
        {"no file", [&] { return dir / "missing.db"; }, "不存在"},
        {"a folder", [&] { return dir.mkdir("folder.db"); }, "不是文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto problem = check_database_file(c.make(), tables);
        if (!c.problem)
            EXPECT_EQ(problem, std::nullopt) << *problem;
        else
            EXPECT_TRUE(problem && contains(*problem, *c.problem)) << problem.value_or("whole");
    }
    EXPECT_EQ(Scratch::read(good), bytes);  // read only, nothing beside it
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(fs::exists(good.string() + suffix)) << suffix;
}

TEST_F(DatabaseFile, ReplaceTakesTheCopyWithoutTheOldLog) {
    // An index in the GBK order, which the check and the copy must know.
    ASSERT_EQ(sqlca.execute("create index unit_name on unit (name collate GBK)"), 0);
    for (const char* name : {"北京", "上海", "abc"})
        ASSERT_EQ(sqlca.execute("insert into unit (code, name) values (?, ?)", {name, name}), 0);
    fill(1, 5);
    const fs::path copy = other / "vemo9.db";
    ASSERT_EQ(sqlca.backup_to(copy), 0) << sqlca.sqlerrtext();
    const std::string copy_bytes = Scratch::read(copy);
    fill(10, 20);
    insert_through_other(file, 100, 7);  // committed rows left in the old log
    auto count = sqlca.prepare("select count(*) from journal");

    ASSERT_EQ(sqlca.replace_database(copy), 0) << sqlca.sqlerrtext();
    EXPECT_TRUE(sqlca.connected());
    std::vector<rt::Value> row;
    ASSERT_EQ(count.open(), 0) << sqlca.sqlerrtext();  // prepared again
    ASSERT_EQ(count.fetch(row), 0) << sqlca.sqlerrtext();
    count.close();
    EXPECT_EQ(row.at(0).as_long(), 5);
    EXPECT_EQ(sqlca.execute("insert into journal values (200, 'after')"), 0);
    EXPECT_EQ(Scratch::read(copy), copy_bytes);
    EXPECT_EQ(names_in(other.path()), std::set<std::string>{"vemo9.db"});
    for (const auto& name : names_in(dir.path()))
        EXPECT_TRUE(name.starts_with("vemo9.db")) << name;  // no copy left over
    // Checked as a file once the connection no longer holds it.
    ASSERT_EQ(sqlca.disconnect(), 0);
    EXPECT_EQ(check_database_file(file), std::nullopt);
}

TEST_F(DatabaseFile, FailedReplaceKeepsTheDatabaseConnected) {
    fill(1, 400);
    const fs::path copy = other / "vemo9.db";
    ASSERT_EQ(sqlca.backup_to(copy), 0) << sqlca.sqlerrtext();
    fill(1000, 3);
    const auto before = fingerprint();
    sqlite3* reader = nullptr;
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        const char* reason;
        std::function<void()> after = [] {};
    };
    const Case cases[] = {
        {"a text file", [&] { return other.write("text/vemo9.db", "not a database"); },
         "不是数据库"},
        {"no file", [&] { return other / "missing" / "vemo9.db"; }, "无法读取"},
        {"another program reading the log",
         [&] {
             sqlca.busy_timeout_ms = 50;
             EXPECT_EQ(sqlca.reconnect(), 0);
             // A change in the log that the reader's snapshot holds.
             EXPECT_EQ(sqlca.execute("insert into unit (code) values ('u')"), 0);
             sqlite3_open(file.c_str(), &reader);
             sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM journal;", nullptr, nullptr,
                          nullptr);
             return copy;
         },
         "不能清理数据库日志",
         [&] {
             sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
             sqlite3_close(reader);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path source = c.make();
        EXPECT_EQ(sqlca.replace_database(source), -1);
        EXPECT_TRUE(contains(sqlca.sqlerrtext(), c.reason)) << sqlca.sqlerrtext();
        c.after();
        EXPECT_TRUE(sqlca.connected());
        EXPECT_EQ(fingerprint(), before);
    }
    // A full disk while the copy is written.
    int code = childtest::run(
        [&] {
            bool refused = sqlca.replace_database(copy) == -1 &&
                           contains(sqlca.sqlerrtext(), "文件超过了允许的大小");
            return refused && sqlca.connected() && fingerprint() == before ? 0 : 1;
        },
        fs::file_size(file) / 2);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fingerprint(), before);
    for (const auto& name : names_in(dir.path()))
        EXPECT_TRUE(name.starts_with("vemo9.db")) << name;
}

// Kills at moments spread over a run of `work`, a child's own connection on `base`; after
// each kill `check` looks at what is left.
void kill_spread(const std::function<int()>& work, const std::function<void(int)>& check) {
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(childtest::run(work), 0);
    auto length = std::chrono::steady_clock::now() - started;
    constexpr int moments = 12;
    for (int i = 0; i < moments; ++i) {
        auto after = std::chrono::duration_cast<std::chrono::microseconds>(length * i / moments);
        childtest::kill_after(work, after);
        check(i);
    }
}

class KilledDatabaseFile : public DatabaseFile {
  protected:
    void SetUp() override {
        DatabaseFile::SetUp();
        fill(1, 100);
        ASSERT_EQ(sqlca.backup_to(old_copy), 0);
        fill(1000, 16000);  // some megabytes
        ASSERT_EQ(sqlca.backup_to(new_copy), 0);
        ASSERT_EQ(sqlca.disconnect(), 0);
    }
    // A connection of the child's own on the application directory.
    int in_child(const std::function<int(Transaction&)>& body) {
        Transaction t;
        t.dbms = "SQLite";
        t.database = "vemo9.db";
        if (t.connect(dir.path()) != 0) return 2;
        return body(t);
    }
    // The file opens as the next start opens it, passes the integrity check and holds the
    // old or the new rows, all of them.
    void expect_whole(const fs::path& db) {
        Transaction t;
        t.dbms = "SQLite";
        t.database = db.string();
        ASSERT_EQ(t.connect(db.parent_path()), 0) << t.sqlerrtext();
        std::string verdict;
        std::int64_t n = -1;
        EXPECT_EQ(t.select_into("pragma integrity_check", {}, verdict), 0);
        EXPECT_EQ(verdict, "ok");
        EXPECT_EQ(t.select_into("select count(*) from journal", {}, n), 0);
        EXPECT_TRUE(n == 100 || n == 16100) << n;
    }
    const fs::path old_copy = other / "old" / "vemo9.db";
    const fs::path new_copy = other / "new" / "vemo9.db";

  public:
    KilledDatabaseFile() {
        fs::create_directories(old_copy.parent_path());
        fs::create_directories(new_copy.parent_path());
    }
};

TEST_F(KilledDatabaseFile, ABackupCutShortLeavesTheOldOrTheNewCopyWhole) {
    const fs::path target = other / "target" / "vemo9.db";
    fs::create_directories(target.parent_path());
    auto work = [&] {
        return in_child([&](Transaction& t) { return t.backup_to(target) == 0 ? 0 : 1; });
    };
    kill_spread(work, [&](int) {
        expect_whole(target);
        fs::copy_file(old_copy, target, fs::copy_options::overwrite_existing);
    });
}

TEST_F(KilledDatabaseFile, AReplacementCutShortLeavesTheOldOrTheNewDatabaseWhole) {
    auto work = [&] {
        return in_child([&](Transaction& t) { return t.replace_database(old_copy) == 0 ? 0 : 1; });
    };
    kill_spread(work, [&](int) {
        expect_whole(file);
        // The next run starts from the large database again.
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        fs::copy_file(new_copy, file, fs::copy_options::overwrite_existing);
    });
}

}  // namespace
