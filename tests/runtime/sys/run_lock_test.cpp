// The lock of one run per folder, and what the next run removes after one that was killed:
// the temporary files it listed, wherever they are, and nothing but names of their form.
#include "runtime/sys/run_lock.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <set>
#include <string>

#include "runtime/sys/atomic_file.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;
using rt::sys::Fault;
using rt::sys::RunLock;
using rt::sys::Status;

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

class RunLockTest : public testing::Test {
  protected:
    std::unique_ptr<RunLock> take(Status& why) { return RunLock::take(lock_file, why); }

    Scratch app;
    Scratch elsewhere;
    const fs::path lock_file = app / ".lock";
};

TEST_F(RunLockTest, OneHolderAtATimeUntilItEndsOrIsKilled) {
    Status why;
    auto first = take(why);
    ASSERT_TRUE(first) << why.message;
    EXPECT_FALSE(take(why));
    EXPECT_EQ(why.fault, Fault::exists);
    first.reset();
    EXPECT_TRUE(take(why));

    // Held by another process until the system ends it.
    childtest::Signal ready;
    pid_t holder = childtest::start([&] {
        Status child_why;
        auto lock = RunLock::take(lock_file, child_why);
        if (!lock) return 1;
        ready.send();
        ::pause();
        return 0;
    });
    ASSERT_TRUE(ready.receive());
    EXPECT_FALSE(take(why));
    EXPECT_EQ(why.fault, Fault::exists);
    ::kill(holder, SIGKILL);
    childtest::wait(holder);
    EXPECT_TRUE(take(why)) << why.message;
}

TEST_F(RunLockTest, AFolderThatCannotTakeTheLockFileIsAnError) {
    Status why;
    EXPECT_FALSE(RunLock::take(app / "no such folder" / ".lock", why));
    EXPECT_EQ(why.fault, Fault::io);
    EXPECT_NE(why.message.find("no such folder"), std::string::npos);
}

TEST_F(RunLockTest, TheNextRunRemovesWhatAKilledRunWasWriting) {
    const fs::path target = elsewhere / "package.zip";
    const fs::path database = app / "vemo9.db";
    childtest::Signal ready;
    pid_t writer = childtest::start([&] {
        Status why;
        auto lock = RunLock::take(lock_file, why);
        if (!lock) return 1;
        rt::sys::AtomicFile half(target);
        half.write("half a package");
        int fd = -1;
        const fs::path copy = rt::sys::create_temp_beside(database, fd);
        std::ofstream(copy.string() + "-journal") << "journal";
        ready.send();
        ::pause();
        return 0;
    });
    ASSERT_TRUE(ready.receive());
    ::kill(writer, SIGKILL);
    childtest::wait(writer);
    EXPECT_EQ(names_in(elsewhere.path()).size(), 1u);
    EXPECT_EQ(names_in(app.path()).size(), 3u);  // the lock, the copy and its journal

    // Files of other names stay, also in the form of a temporary file that was not listed.
    const std::set<std::string> kept_elsewhere = {".package.zip.abcdefgh.tmp", "notes.txt"};
    for (const auto& name : kept_elsewhere)
        elsewhere.write(name, "kept");
    Status why;
    auto next = take(why);
    ASSERT_TRUE(next) << why.message;
    EXPECT_EQ(names_in(elsewhere.path()), kept_elsewhere);
    EXPECT_EQ(names_in(app.path()), std::set<std::string>{".lock"});
}

TEST_F(RunLockTest, StaleTemporariesOfATargetAreFoundByTheirNames) {
    const std::set<std::string> stale = {".vemo9.db.a1b2c3d4.tmp", ".vemo9.db.a1b2c3d4.tmp-journal",
                                         ".vemo9.db.zzzzzzzz.tmp-wal"};
    const std::set<std::string> kept = {"vemo9.db",
                                        ".vemo9.db.ABCDEFGH.tmp",
                                        ".vemo9.db.abc.tmp",
                                        ".vemo9.ini.a1b2c3d4.tmp",
                                        ".vemo9.db.a1b2c3d4.tmp-old",
                                        "vemo9.db.a1b2c3d4.tmp",
                                        ".x.vemo9.db.a1b2c3d4.tmp"};
    for (const auto& name : stale)
        app.write(name, "x");
    for (const auto& name : kept)
        app.write(name, "x");
    rt::sys::remove_stale_temporaries(app / "vemo9.db");
    EXPECT_EQ(names_in(app.path()), kept);
}

TEST(RunLockList, OnlyAbsoluteTemporaryFilesAreTakenFromALockFile) {
    const std::string text = std::string("/a/.x.abcdefgh.tmp\n") +  // taken
                             "/a/.x.abcdefgh.tmp-journal\n"         // a journal goes with its copy
                             "a/.x.abcdefgh.tmp\n"                  // relative
                             "/a/.x.abcdefgh.tmp/\n"                // a folder
                             "/a/notes.txt\n" +
                             std::string("/a\0/.x.abcdefgh.tmp\n", 20) +  // cut short by a NUL
                             "/b/.vemo9.db.12345678.tmp";                 // the last line
    EXPECT_EQ(rt::sys::listed_temporaries(text),
              (std::vector<fs::path>{"/a/.x.abcdefgh.tmp", "/b/.vemo9.db.12345678.tmp"}));
}

}  // namespace
