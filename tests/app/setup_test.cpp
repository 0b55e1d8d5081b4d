// The set-up program as an administrator runs it: the first passwords come from a file or
// standard input, never from its arguments.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/password.h"
#include "runtime/db/transaction.h"
#include "tests/support/scratch.h"

extern char** environ;

namespace {

struct Finished {
    int exit_code = -1;
    std::string output;  // standard output and standard error
};

// Runs the set-up with `args`, writing `input` to its standard input.
Finished setup(const std::vector<std::string>& args, const std::string& input) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> all{VEMO9_SETUP_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    Finished run;
    if (spawned == 0 && !input.empty()) {
        EXPECT_EQ(write(in[1], input.data(), input.size()), ssize_t(input.size()));
    }
    close(in[1]);
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        run.output.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exit_code = WEXITSTATUS(status);
    return run;
}

// The stored hashes of the two first passwords of the installation in `dir`.
std::pair<rt::Value, rt::Value> stored_passwords(const std::filesystem::path& dir) {
    rt::db::Transaction sqlca;
    sqlca.dbms = "SQLite";
    sqlca.database = "vemo9.db";
    EXPECT_EQ(sqlca.connect(dir), 0) << sqlca.sqlerrtext();
    rt::Value admin, system;
    EXPECT_EQ(sqlca.select_into("select adm_pwd from vemoadm", {}, admin), 0);
    EXPECT_EQ(sqlca.select_into("select pw from inipw", {}, system), 0);
    return {admin, system};
}

bool holds(const rt::Value& hash, const std::string& password) {
    return rt::password::is_hash(hash.text()) &&
           rt::password::verify(password, hash, rt::password::Legacy::exact);
}

}  // namespace

TEST(SetupProgram, TakesTheFirstPasswordsFromStandardInputOrAFile) {
    struct Case {
        const char* what;
        bool from_file;
        std::string lines;
        std::string admin, system;  // empty: generated and printed once
    } cases[] = {
        {"standard input", false, "管理 口令\nSys-2\n", "管理 口令", "Sys-2"},
        {"a file with CRLF lines", true, "Adm-1\r\nSys-2\r\n", "Adm-1", "Sys-2"},
        {"a file without a last line end", true, "Adm-1\nSys-2", "Adm-1", "Sys-2"},
        {"only the first line", false, "Adm-1\n", "Adm-1", ""},
        {"an empty first line", true, "\nSys-2\n", "", "Sys-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch scratch;
        const std::string from =
            c.from_file ? scratch.write("first-passwords", c.lines).string() : "-";
        const std::vector<std::string> args{"--passwords-from", from, (scratch / "app").string()};
        for (const auto& arg : args) {
            EXPECT_EQ(arg.find("Adm-1"), std::string::npos);
            EXPECT_EQ(arg.find("Sys-2"), std::string::npos);
        }
        Finished run = setup(args, c.from_file ? "" : c.lines);
        ASSERT_EQ(run.exit_code, 0) << run.output;
        auto [admin, system] = stored_passwords(scratch / "app");
        for (const auto& [hash, given, label] :
             {std::tuple{admin, c.admin, "管理机构登录口令（只显示这一次）："},
              std::tuple{system, c.system, "系统管理员口令（只显示这一次）："}}) {
            std::size_t shown = run.output.find(label);
            if (!given.empty()) {
                EXPECT_TRUE(holds(hash, given)) << given;
                EXPECT_EQ(shown, std::string::npos) << run.output;  // a given one is not shown
                EXPECT_EQ(run.output.find(given), std::string::npos) << run.output;
                continue;
            }
            ASSERT_NE(shown, std::string::npos) << run.output;
            std::size_t start = shown + std::string(label).size();
            EXPECT_TRUE(
                holds(hash, run.output.substr(start, run.output.find('\n', start) - start)));
        }
    }
}

TEST(SetupProgram, RefusesPasswordsOnTheCommandLineAndAFileOfMoreLines) {
    Scratch scratch;
    const std::string app = (scratch / "app").string();
    const std::string three = scratch.write("three", "a\nb\nc\n").string();
    struct Case {
        std::vector<std::string> args;
        std::string input, output_part;
        int exit_code;
    } cases[] = {
        {{"--admin-password", "P", app}, "", "usage: vemo9-setup [--passwords-from FILE|-]", 2},
        {{"--system-password", "P", app}, "", "usage:", 2},
        {{"--passwords-from", three, app}, "", "口令文件应只有两行", 1},
        {{"--passwords-from", "-", app}, "a\nb\n\nc\n", "口令文件应只有两行", 1},
        {{"--passwords-from", (scratch / "missing").string(), app}, "", "missing", 1},
        {{"--passwords-from", "-", app}, "  \n", "口令不能只由空格组成", 1},
    };
    for (const auto& c : cases) {
        Finished run = setup(c.args, c.input);
        EXPECT_EQ(run.exit_code, c.exit_code) << run.output;
        EXPECT_NE(run.output.find(c.output_part), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(app)) << run.output;
    }
}
