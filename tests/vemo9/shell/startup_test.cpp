// The start-up: settings from the ini file, the connection, gs_apppath and the login window;
// a failed connection shows the database's error text and ends the run without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/db/script.h"
#include "runtime/db/transaction.h"
#include "runtime/sys/app_dirs.h"
#include "runtime/sys/ini.h"
#include "tests/support/app_fixture.h"

namespace {

using vemo9test::AppRun;

// What the database interface says for these settings, for the expected box.
std::string connect_error(const std::filesystem::path& dir, std::string dbms,
                          std::string database) {
    rt::db::Transaction t;
    // Built apart from the application, so the expected text comes from the same database
    // interface and does not have to be spelled out in each test. The settings must fail: after a
    // successful connection there would be no error text to expect.
    t.dbms = std::move(dbms);
    t.database = std::move(database);
    EXPECT_NE(t.connect(dir), 0);
    return t.sqlerrtext();
}

// The state after a refused start: one box, then no window, no connection, and gs_apppath still
// empty. Call it only on a run that has not been started, since it calls start() itself.
void expect_failed_start(AppRun& r, const std::string& text) {
    // The box has to be announced before start(), because it is shown during that call.
    r.d.expect_box({"Cannot Connect to Database", text, rt::ui::Icon::Information});
    r.start();
    EXPECT_TRUE(r.s.open_windows().empty());
    EXPECT_TRUE(r.d.opened().empty());
    EXPECT_FALSE(r.app.sqlca.connected());
    EXPECT_EQ(r.app.gs_apppath, "");
}

TEST(Startup, ConnectsAndOpensTheLogin) {
    AppRun r;
    r.start();
    EXPECT_TRUE(r.app.sqlca.connected());
    EXPECT_TRUE(r.app.sqlca.autocommit);
    EXPECT_EQ(r.app.gs_apppath, r.dir.string() + "/");
    EXPECT_EQ(r.app.dirs.current_dir(), r.dir);
    EXPECT_FALSE(r.app.gs_usertype);
    EXPECT_TRUE(r.s.is_valid("w_login"));
}

TEST(Startup, NoIniFileGivesTheInterfacesErrorAndNoWindow) {
    AppRun r;
    std::filesystem::remove(r.dir / "vemo9.ini");
    // Without the file, dbms and database count as empty, so a connection tried with two empty
    // settings gives the same text.
    expect_failed_start(r, connect_error(r.dir, "", ""));
}

TEST(Startup, IniWithoutDbparmConnects) {
    AppRun r;
    // Section and key names differ in case from those in the other tests, such as [Profile Vemo9]
    // and DBMS, and must still be found. The absent dbparm has to arrive as an empty text, not as
    // an error.
    r.scratch.write("app/vemo9.ini",
                    "[Profile Vemo9]\r\nDBMS=SQLite\r\ndatabase=vemo9.db\r\nuserid=\r\n"
                    "dbpass=\r\nlogid=\r\nLogPassWord=\r\nservername=\r\n");
    r.start();
    EXPECT_TRUE(r.app.sqlca.connected());
    EXPECT_EQ(r.app.sqlca.dbparm, "");
    EXPECT_TRUE(r.s.is_valid("w_login"));
}

TEST(Startup, SettingsReachTheInterfaceUnchanged) {
    AppRun r;
    // A database name with a blank is passed as written, relative to the application folder.
    std::filesystem::rename(r.dir / "vemo9.db", r.dir / "vemo9 .db");
    r.scratch.write("app/vemo9.ini", "[profile vemo9]\r\ndbms=SQLite\r\ndatabase=vemo9 .db\r\n");
    r.start();
    EXPECT_TRUE(r.app.sqlca.connected()) << r.app.sqlca.sqlerrtext();
    EXPECT_EQ(r.app.sqlca.file(), r.dir / "vemo9 .db");
}

TEST(Startup, CorruptOrMissingDatabaseIsAFailedConnection) {
    for (const char* content : {"this is not a database, only some text", ""}) {
        SCOPED_TRACE(content);
        AppRun r;
        r.scratch.write("app/vemo9.db", content);
        // Taken from the same directory and before the start, so that a path inside the text is
        // the same in both.
        std::string text = connect_error(r.dir, "SQLite", "vemo9.db");
        EXPECT_NE(text.find("vemo9.db"), std::string::npos);
        expect_failed_start(r, text);
    }
    AppRun r;
    std::filesystem::remove(r.dir / "vemo9.db");
    expect_failed_start(r, connect_error(r.dir, "SQLite", "vemo9.db"));
    EXPECT_FALSE(std::filesystem::exists(r.dir / "vemo9.db"));  // never created by opening
}

TEST(Startup, AnotherProgramsDatabaseIsAFailedConnection) {
    AppRun r;
    // The -wal and -shm files belong to the database being removed; left behind, they would lie
    // beside a new file they do not match.
    for (const char* name : {"vemo9.db", "vemo9.db-wal", "vemo9.db-shm"})
        std::filesystem::remove(r.dir / name);
    ASSERT_FALSE(rt::db::create_database(r.dir / "vemo9.db"));
    // This makes it a valid SQLite database that connects but lacks userid, the table named in the
    // expected text.
    r.sql("create table other (a text)");
    expect_failed_start(r, "无法连接数据库 " + (r.dir / "vemo9.db").string() +
                               "：不是本系统的数据库（缺少表 userid）");

    // The register's own database without its record tables starts: the initialisation makes
    // them.
    AppRun fresh;
    // Only vemo goes; userid stays, so the database is still recognised as the register's own.
    fresh.sql("drop table vemo");
    fresh.start();
    EXPECT_TRUE(fresh.s.is_valid("w_login"));
}

TEST(Startup, UnreadableIniIsNamedInTheBox) {
    AppRun r;
    auto ini = r.scratch.write("app/vemo9.ini", "[profile vemo9]\r\ndbms=\xff\xff\r\n");
    // The bytes ff ff make the read fail. Reading the value directly gives the message that the
    // box must carry on a second line, after the error for empty settings.
    auto read = rt::sys::profile_string(ini, "profile vemo9", "dbms", "");
    ASSERT_FALSE(read.status.ok());
    expect_failed_start(r, connect_error(r.dir, "", "") + "\n" + read.status.message);
}

TEST(Startup, ApppathHasExactlyOneTrailingSlash) {
    AppRun deep(
        "深层/目录/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/"
        "一个名字很长很长很长很长很长很长很长很长的文件夹/app");
    ASSERT_GT(deep.dir.string().size(), 144u);  // longer than the old fixed buffer
    deep.start();
    EXPECT_EQ(deep.app.gs_apppath, deep.dir.string() + "/");
    EXPECT_TRUE(deep.s.is_valid("w_login"));

    // The root already ends in a slash, so adding one without looking would give "//".
    EXPECT_EQ(rt::sys::AppDirs("/", "vemo9.ini").apppath(), "/");
}

}  // namespace
