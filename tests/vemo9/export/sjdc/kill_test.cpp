// An export run killed at any moment: a child process runs the export and is killed at each of
// its progress repaints in turn; each time the log and the marks are exactly as before the run
// or exactly as after a complete one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/vemo9/export/sjdc/sjdc_fixture.h"

namespace {

using namespace sjdctest;

// In the child: logs in, loads "全部" and exports, killing itself at repaint `kill_at` of the
// run after writing the progress text shown then into `told`. Never returns.
[[noreturn]] void run_child(AppRun& r, int kill_at, const std::string& out,
                            const std::string& told) {
    r.start_and_log_in();
    rt::set_fixed_now({{2026, 3, 5}, {10, 0, 0}});
    int repaints = 0;
    bool running = false;
    r.d.on_repaint([&] {
        if (!running || ++repaints != kill_at) return;
        auto* w = r.s.find<vemo9::w_sjdc>("w_sjdc");
        std::ofstream(told) << (w ? w->st_status.text() : "") << "|"
                            << (w && w->st_7.visible() ? w->st_7.text() : "");
        raise(SIGKILL);
    });
    r.d.expect_window("w_delay", [&](rt::ui::Window&) { r.d.at("w_delay").click("cb_1"); });
    with_window(r, [&](vemo9::w_sjdc&) {
        auto a = r.d.at("w_sjdc");
        a.click("rb_3");
        set_target(r, out);
        running = true;
        a.click("cb_dc");
    });
    _exit(0);
}

TEST(ExportRunKilled, LeavesTheLogAndTheMarksBeforeOrAfter) {
    AppRun r;
    r.register_as("1");
    add_record(r, "2025000001", "1", "甲");
    add_record(r, "2025000002", "5", "乙");
    const std::string out = r.scratch.mkdir("out").string();
    const std::string told = (r.scratch.mkdir("told") / "text").string();
    const std::string before_log = log_rows(r), before_marks = marks(r);
    const std::string after_log =
        "1,2026,2026-03-05,2025000001,甲,110,批准2025000001;"
        "1,2026,2026-03-05,2025000002,乙,110,批准2025000002";
    const std::string after_marks = "2025000001=1;2025000002=1";
    std::vector<std::string> killed_at;
    bool completed = false;
    for (int k = 1; k < 40 && !completed; ++k) {
        SCOPED_TRACE(k);
        std::remove(told.c_str());
        fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) run_child(r, k, out, told);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(killed || completed) << status;
        const std::string log = log_rows(r), now = marks(r);
        const bool before = log == before_log && now == before_marks;
        const bool after = log == after_log && now == after_marks;
        EXPECT_TRUE(before || after) << log << " / " << now;
        if (killed) {
            std::ifstream in(told);
            std::string text;
            std::getline(in, text);
            killed_at.push_back(text + (after ? " after" : " before"));
        }
        if (after) {
            r.sql("DELETE FROM dcqkk");
            r.sql("UPDATE vemo SET item_sjdc = '0'");
        }
    }
    EXPECT_TRUE(completed);
    // The kills reached each phase of the run; the one inside the database phase, before its
    // commit, found the state as before.
    const std::vector<std::string> expected = {
        "正在准备要导出的主表数据 ...... 1| before",
        "正在准备要导出的附表数据 ...... 3| before",
        "正在打包导出文件，请等候...... | before",
        "正在更新数据库...... | before",
        "正在更新数据库...... | before",
    };
    ASSERT_GE(killed_at.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(killed_at.begin(), killed_at.begin() + 5), expected);
    for (std::size_t i = expected.size(); i < killed_at.size(); ++i)
        EXPECT_TRUE(killed_at[i].ends_with(" after")) << killed_at[i];
}

}  // namespace
