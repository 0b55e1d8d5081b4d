#include "runtime/sys/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/sys/temp_dir.h"

namespace fs = std::filesystem;
using rt::sys::AtomicFile;
using rt::sys::AtomicWriteError;
using rt::sys::write_file_atomically;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

// Exits 0 when a write beyond the process's file size limit is refused naming the file, with the
// old content kept and no temporary file left.
[[noreturn]] void write_over_the_size_limit(const fs::path& target) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool refused = false;
    try {
        write_file_atomically(target, std::string(5000, 'x'));
    } catch (const AtomicWriteError& e) {
        refused = std::string(e.what()).find(target.string()) != std::string::npos;
    }
    std::exit(refused && slurp(target) == "old" && entries(target.parent_path()) == 1 ? 0 : 1);
}

}  // namespace

TEST(AtomicFile, CreatesAndReplacesKeepingTheModeOfTheOldFile) {
    rt::sys::TempDir dir;
    fs::path target = dir.path() / "out.bin";
    std::string bytes("a\0b\r\n\xB3\xC9", 7);
    write_file_atomically(target, bytes);
    EXPECT_EQ(slurp(target), bytes);

    fs::permissions(target, fs::perms(0640));
    write_file_atomically(target, "second");
    EXPECT_EQ(slurp(target), "second");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(entries(dir.path()), 1u);  // no temporary file left behind

    // A link at the target is replaced as a link: the file it pointed to stays as it was.
    fs::path precious = dir.path() / "precious.db";
    std::ofstream(precious) << "data";
    fs::path link = dir.path() / "link.xls";
    fs::create_symlink(precious, link);
    write_file_atomically(link, "sheet");
    EXPECT_EQ(slurp(precious), "data");
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(slurp(link), "sheet");
}

TEST(AtomicFile, TargetUntouchedUntilCommitAndOnEveryFailure) {
    rt::sys::TempDir dir;
    fs::path target = dir.path() / "jgb.zip";
    write_file_atomically(target, "old");
    {
        AtomicFile file(target);
        file.write("new content");
        EXPECT_EQ(slurp(target), "old");
        EXPECT_EQ(entries(dir.path()), 2u);  // the target and the temporary beside it
    }                                        // destroyed without commit
    EXPECT_EQ(slurp(target), "old");
    EXPECT_EQ(entries(dir.path()), 1u);

    try {
        AtomicFile file(target);
        file.write("half");
        throw std::runtime_error("packing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(slurp(target), "old");
    EXPECT_EQ(entries(dir.path()), 1u);

    // Finished: complete and readable beside the target, still removed without a commit.
    {
        AtomicFile file(target);
        file.write("staged");
        file.finish();
        EXPECT_EQ(slurp(file.pending_path()), "staged");
        EXPECT_THROW(file.write("more"), AtomicWriteError);
        EXPECT_EQ(slurp(target), "old");
    }
    EXPECT_EQ(entries(dir.path()), 1u);

    AtomicFile file(target);
    file.write("new ");
    file.write("content");
    file.commit();
    EXPECT_EQ(slurp(target), "new content");
    EXPECT_EQ(entries(dir.path()), 1u);
    EXPECT_TRUE(file.pending_path().empty());
}

TEST(AtomicFile, ErrorsNameTheTarget) {
    rt::sys::TempDir dir;
    fs::path in_missing = dir.path() / "missing" / "a.xls";
    try {
        write_file_atomically(in_missing, "x");
        FAIL();
    } catch (const AtomicWriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "无法写入文件“" + in_missing.string() + "”：文件或文件夹不存在");
    }
    // A folder in the way of the target.
    fs::create_directory(dir.path() / "taken");
    EXPECT_THROW(write_file_atomically(dir.path() / "taken", "x"), AtomicWriteError);
    EXPECT_TRUE(fs::is_directory(dir.path() / "taken"));
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    rt::sys::TempDir dir;
    fs::path target = dir.path() / "big.zip";
    write_file_atomically(target, "old");
    // In a child process the file size limit makes the write fail half way (EFBIG).
    EXPECT_EXIT(write_over_the_size_limit(target), testing::ExitedWithCode(0), "");
}
