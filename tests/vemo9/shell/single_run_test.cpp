// One run of the program per application directory: a second start while the first runs says
// so and leaves the database alone; once the first has ended, even killed, the next one starts,
// and what the first had stored is there.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/support/app_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_locks.h"

namespace {

namespace fs = std::filesystem;
using vemo9test::AppRun;

const rt::ui::ExpectedBox running{"系统提示信息", "系统已在运行!"};

// The first run, in a child process: started, then told to store a record, then killed.
class FirstRun {
  public:
    explicit FirstRun(const fs::path& dir) {
        pid_ = childtest::start([&] {
            AppRun first(AppRun::Existing{dir});
            first.start();
            if (!first.app.sqlca.connected()) return 1;
            started_.send();
            if (!store_.receive()) return 2;
            if (first.app.sqlca.execute("insert into vemo (item_4, item_dqdm, item_3) values "
                                        "('2021000001', '110', '存储的成果')") != 0)
                return 3;
            stored_.send();
            ::pause();
            return 0;
        });
    }
    ~FirstRun() { kill(); }
    bool started() { return started_.receive(); }
    bool store() {
        store_.send();
        return stored_.receive();
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        childtest::wait(pid_);
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }

  private:
    childtest::Signal started_, store_, stored_;
    pid_t pid_ = -1;
};

TEST(SingleRun, ASecondStartIsRefusedWhileTheFirstRunsAndAllowedAfterItWasKilled) {
    AppRun layout;
    const fs::path db = layout.dir / "vemo9.db";
    FirstRun first(layout.dir);
    ASSERT_TRUE(first.started());

    AppRun second(AppRun::Existing{layout.dir});
    second.d.expect_box(running);
    second.start();
    EXPECT_TRUE(second.s.open_windows().empty());
    EXPECT_FALSE(second.app.sqlca.connected());
    // The first run's database is as it was: its log and index in place, its locks held.
    EXPECT_TRUE(fs::exists(db.string() + "-wal"));
    EXPECT_TRUE(fs::exists(db.string() + "-shm"));
    EXPECT_TRUE(enginelocks::read_locked_by(db.c_str(), enginelocks::shared_first,
                                            enginelocks::shared_size, first.pid()));

    // The loss scenario: the first stores while the refused start has come and gone, and is
    // killed; the next start has the record.
    ASSERT_TRUE(first.store());
    first.kill();
    AppRun next(AppRun::Existing{layout.dir});
    next.start();
    ASSERT_TRUE(next.app.sqlca.connected());
    EXPECT_TRUE(next.s.is_valid("w_login"));
    std::string name;
    EXPECT_EQ(
        next.app.sqlca.select_into("select item_3 from vemo where item_4 = '2021000001'", {}, name),
        0);
    EXPECT_EQ(name, "存储的成果");
}

TEST(SingleRun, TheDirectoryIsFreeAgainWhenARunEnds) {
    AppRun first;
    first.start();
    ASSERT_TRUE(first.app.sqlca.connected());
    first.s.close_application();
    AppRun next(AppRun::Existing{first.dir});
    next.start();
    EXPECT_TRUE(next.app.sqlca.connected());
    EXPECT_TRUE(next.s.is_valid("w_login"));
}

}  // namespace
