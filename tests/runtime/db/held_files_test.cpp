// A connected database keeps the engine's locks whatever the runtime's file functions are asked
// to do with its files: every reader, copier and writer refuses them by name or by inode and
// opens nothing, so no close of a second descriptor can drop the locks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "runtime/archive/unpack.h"
#include "runtime/db/database_file.h"
#include "runtime/db/transaction.h"
#include "runtime/office/document.h"
#include "runtime/sys/atomic_file.h"
#include "runtime/sys/files.h"
#include "runtime/sys/held_files.h"
#include "runtime/sys/text_file.h"
#include "tests/support/engine_locks.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using rt::sys::Status;

bool refused(const Status& s) {
    return s.fault == rt::sys::Fault::refused &&
           s.message.find("正在使用的数据库文件") != std::string::npos;
}

class HeldFiles : public testing::Test {
  protected:
    void SetUp() override {
        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
        sqlite3_exec(c, "create table t (x); insert into t values (1);", nullptr, nullptr, nullptr);
        sqlite3_close(c);
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        ASSERT_EQ(sqlca.connect(app.path()), 0) << sqlca.sqlerrtext();
        ASSERT_EQ(sqlca.execute("insert into t values (2)"), 0);
        ASSERT_EQ(enginelocks::lost_locks(db), 0);
    }

    Scratch app;
    Scratch other;
    const fs::path db = app / "vemo9.db";
    rt::db::Transaction sqlca;
};

TEST_F(HeldFiles, EveryFileFunctionRefusesThemAndTheLocksStay) {
    fs::create_hard_link(db, other / "hard.db");
    fs::create_symlink(db.string() + "-wal", other / "log.zip");
    const fs::path plain = other.write("plain.txt", "text");
    const fs::path names[] = {db,
                              db.string() + "-wal",
                              db.string() + "-shm",
                              db.string() + "-journal",
                              app / "VEMO9.DB",
                              other / "hard.db",
                              other / "log.zip"};
    struct Use {
        const char* what;
        std::function<bool(const fs::path&)> refuses;
    };
    const Use uses[] = {
        {"read",
         [](const fs::path& f) {
             std::string bytes;
             return refused(rt::sys::read_file(f, bytes));
         }},
        {"copy from",
         [&](const fs::path& f) { return refused(rt::sys::copy_file(f, plain, true)); }},
        {"copy onto",
         [&](const fs::path& f) { return refused(rt::sys::copy_file(plain, f, true)); }},
        {"rename",
         [&](const fs::path& f) { return refused(rt::sys::rename_file(f, other / "x")); }},
        {"delete", [](const fs::path& f) { return refused(rt::sys::delete_file(f)); }},
        {"write a text file",
         [](const fs::path& f) {
             rt::sys::TextWriter w;
             return refused(w.open(f));
         }},
        {"write a file whole",
         [](const fs::path& f) {
             Status s = rt::sys::write_file(f, "x");
             return !s.ok() && s.message.find("正在使用的数据库文件") != std::string::npos;
         }},
        {"check as a database",
         [](const fs::path& f) {
             return rt::db::check_database_file(f) == "它是正在使用的数据库文件";
         }},
        {"open as a Word template",
         [](const fs::path& f) {
             return rt::office::Document(f).opened().reason == "它是正在使用的数据库文件";
         }},
        {"unpack as an archive",
         [](const fs::path& f) {
             auto u = rt::archive::unpack(f, {"vemo.txt"});
             return u.error().find("正在使用的数据库文件") != std::string::npos;
         }},
    };
    for (const auto& name : names) {
        for (const auto& use : uses) {
            SCOPED_TRACE(std::string(use.what) + " " + name.string());
            EXPECT_TRUE(use.refuses(name));
        }
    }
    EXPECT_EQ(enginelocks::lost_locks(db), 0);
    EXPECT_EQ(sqlca.replace_database(db), -1);
    EXPECT_NE(sqlca.sqlerrtext().find("正在使用的数据库文件"), std::string::npos);
    std::int64_t rows = 0;
    EXPECT_EQ(sqlca.select_into("select count(*) from t", {}, rows), 0);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Scratch::read(plain), "text");
    EXPECT_EQ(enginelocks::lost_locks(db), 0);

    // Once disconnected the files are plain files again.
    ASSERT_EQ(sqlca.disconnect(), 0);
    std::string bytes;
    EXPECT_TRUE(rt::sys::read_file(db, bytes).ok());
    EXPECT_FALSE(rt::db::check_database_file(db));
}

// What the refusals prevent: one open and close of the file elsewhere in the process.
TEST_F(HeldFiles, ASecondDescriptorClosedDropsTheLocks) {
    ::close(::open(db.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(enginelocks::lost_locks(db), 1);
}

}  // namespace
