// Backups and restores of a database of some megabytes, each run in a child process of its own
// and killed at moments spread over the run's measured length: the live database stays whole
// with the old or the new content, a backup is there whole or not at all, and the next start
// leaves no temporary copy in either folder.
#include <signal.h>

#include <chrono>
#include <thread>

#include "runtime/sys/run_lock.h"
#include "tests/support/child_process.h"
#include "tests/vemo9/maintenance/maintenance_fixture.h"
#include "vemo9/shell/app_setup.h"

namespace {

namespace fs = std::filesystem;
using maintenancetest::names_in;
using maintenancetest::through_gate;
using maintenancetest::value_in;
using rt::ui::ExpectedBox;
using vemo9test::AppRun;

constexpr int old_rows = 1500;  // records of 2 KB each
constexpr int new_rows = 3000;
constexpr int moments = 6;

// Runs statements on the directory's database through a connection that is closed again, so
// that no connection of the test is open while a child replaces the file.
void run_sql(const fs::path& dir, const std::string& sql, const rt::db::Params& params = {}) {
    rt::db::Transaction t;
    t.dbms = "SQLite";
    t.database = "vemo9.db";
    ASSERT_EQ(t.connect(dir), 0) << t.sqlerrtext();
    ASSERT_EQ(t.execute(sql, params), 0) << t.sqlerrtext();
    ASSERT_EQ(t.disconnect(), 0);
}

void fill(const fs::path& dir, int rows) {
    run_sql(dir, "delete from vemo");
    run_sql(dir,
            "insert into vemo (item_4, item_dqdm, item_3, item_13) "
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?1) "
            "select printf('2001%06d', i), '110', '成果', hex(randomblob(1000)) from n",
            {rows});
}

// The records in a database file; -1 when it cannot be read.
int rows_in(const fs::path& db) {
    const std::string n = value_in(db, "select count(*) from vemo");
    return n == "(failed)" ? -1 : std::stoi(n);
}

// Every temporary copy in a folder (names of the form the copies are written under).
std::set<std::string> temporaries_in(const fs::path& folder) {
    std::set<std::string> found;
    for (const auto& name : names_in(folder))
        if (rt::sys::is_temporary_name(name)) found.insert(name);
    return found;
}

class KilledCopy : public testing::Test {
  protected:
    void SetUp() override {
        auto made = vemo9::lay_out_application_directory(
            dir, {vemo9test::admin_password, vemo9test::system_password});
        ASSERT_TRUE(made.ok) << made.error;
        run_sql(dir,
                "insert into userid (unit_code, unit_name, unit_level) values ('110', "
                "'测试单位', '1')");
        fill(dir, old_rows);
        fs::create_directories(old_copy.parent_path());
        fs::copy_file(live, old_copy);
        fill(dir, new_rows);
        fs::copy_file(live, new_copy);
        ASSERT_GT(fs::file_size(live), 5u << 20);
    }

    // `work` (the click that makes the copy) in a run of its own in a child process, begun
    // there as a user begins it: start, login, the gate, the window, `prepare`. The child
    // signals when the click begins and when it has ended.
    pid_t start_run(const char* item, const char* gate, const char* window,
                    const std::function<void(AppRun&)>& prepare,
                    const std::function<void(AppRun&)>& work) {
        return childtest::start([&] {
            AppRun run(AppRun::Existing{dir});
            run.start_and_log_in();
            through_gate(run, item, gate, window, [&] {
                prepare(run);
                go_.send();
                work(run);
                done_.send();
            });
            return run.d.finish() ? 0 : 1;
        });
    }

    // A whole run to measure the click's length, then kills at moments spread over it; after
    // each `check` looks at what the next start finds.
    void kill_spread(const std::function<pid_t()>& start, const std::function<void()>& check) {
        pid_t pid = start();
        ASSERT_TRUE(go_.receive());
        auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(done_.receive());
        auto length = std::chrono::steady_clock::now() - began;
        ASSERT_EQ(childtest::wait(pid), 0);
        check();
        for (int i = 0; i < moments; ++i) {
            SCOPED_TRACE("killed after " + std::to_string(i) + "/" + std::to_string(moments));
            pid = start();
            ASSERT_TRUE(go_.receive());
            std::this_thread::sleep_for(length * i / moments);
            ::kill(pid, SIGKILL);
            childtest::wait(pid);
            done_.receive(0);  // a run that ended before the kill
            check();
        }
    }

    // The next start after a run ended or was killed: it finds the live database whole and
    // no temporary copy; the number of records in it.
    int next_start() {
        AppRun next(AppRun::Existing{dir});
        next.start();
        EXPECT_TRUE(next.app.sqlca.connected()) << next.app.sqlca.sqlerrtext();
        EXPECT_EQ(value_in(live, "pragma integrity_check"), "ok");
        EXPECT_EQ(temporaries_in(dir), std::set<std::string>{});
        return rows_in(live);
    }

    Scratch scratch;
    const fs::path dir = scratch / "app";
    const fs::path live = dir / "vemo9.db";
    const fs::path old_copy = scratch / "backup" / "vemo9.db";
    const fs::path new_copy = scratch / "new.db";
    childtest::Signal go_, done_;
};

TEST_F(KilledCopy, ABackupCutShortLeavesNoCopyOrAWholeOne) {
    const fs::path folder = scratch.mkdir("target");
    auto start = [&] {
        return start_run(
            "m_sjbf", "w_pwinput1", "w_sjbf",
            [&](AppRun& run) {
                run.d.at("w_sjbf").click("cb_1");
                run.d.at("w_sjbf").choose("lb_2", 1);
                run.d.expect_folder(folder.string());
                run.d.at("w_sjbf").click("cb_2");
                run.d.expect_box({"系统提示信息", "数据库备份完成"});
            },
            [](AppRun& run) { run.d.at("w_sjbf").click("cb_3"); });
    };
    kill_spread(start, [&] {
        EXPECT_EQ(next_start(), new_rows);
        const auto left = names_in(folder);
        EXPECT_TRUE(left.empty() || left == std::set<std::string>{"vemo9.db"});
        if (left.contains("vemo9.db")) {
            EXPECT_EQ(value_in(folder / "vemo9.db", "pragma integrity_check"), "ok");
            EXPECT_EQ(rows_in(folder / "vemo9.db"), new_rows);
            fs::remove(folder / "vemo9.db");
        }
    });
}

TEST_F(KilledCopy, ARestoreCutShortLeavesTheOldOrTheNewDatabase) {
    auto start = [&] {
        return start_run(
            "m_1", "w_pwinput", "w_sjhf",
            [&](AppRun& run) {
                run.d.expect_open_file(old_copy.string());
                run.d.at("w_sjhf").click("cb_1");
                run.d.expect_box({"提示信息", "备份库即将覆盖当前库，继续吗?",
                                  rt::ui::Icon::Question, rt::ui::Buttons::OkCancel, 1, 2});
                run.d.expect_box({"系统提示信息", "数据库恢复完成！"});
            },
            [](AppRun& run) { run.d.at("w_sjhf").click("cb_3"); });
    };
    int restored = 0;
    kill_spread(start, [&] {
        int rows = next_start();
        EXPECT_TRUE(rows == old_rows || rows == new_rows) << rows;
        if (rows == old_rows) ++restored;
        // The next run starts from the large database again.
        for (const char* suffix : {"-wal", "-shm"})
            fs::remove(live.string() + suffix);
        fs::copy_file(new_copy, live, fs::copy_options::overwrite_existing);
    });
    EXPECT_GE(restored, 1);
}

}  // namespace
