#include "runtime/sys/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using rt::sys::TempDir;

namespace {

void touch(const fs::path& p, const char* text = "x") {
    std::ofstream(p) << text;
}

}  // namespace

TEST(TempDir, IsPrivateAndGoesWithEverythingInIt) {
    TempDir parent;
    fs::path outside = parent.path() / "outside.txt";
    touch(outside, "keep");
    fs::path made;
    {
        TempDir dir(parent.path());
        made = dir.path();
        ASSERT_TRUE(fs::is_directory(made));
        EXPECT_EQ(made.parent_path(), parent.path());
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        fs::create_directories(made / "a" / "b");
        touch(made / "a" / "b" / "c.txt");
        fs::create_symlink(outside, made / "link");
        fs::create_directory_symlink(parent.path(), made / "dirlink");
        EXPECT_NE(TempDir(parent.path()).path(), made);  // a second one is another folder
    }
    EXPECT_FALSE(fs::exists(made));
    // Links inside were removed as links: what they pointed to is still there.
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(std::distance(fs::directory_iterator(parent.path()), fs::directory_iterator{}), 1);
}

TEST(TempDir, IsRemovedWhenAnExceptionLeavesAndFollowsAMove) {
    fs::path made;
    try {
        TempDir dir;
        made = dir.path();
        touch(made / "f");
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(fs::exists(made));

    TempDir owner;
    {
        TempDir first;
        made = first.path();
        owner = std::move(first);
    }
    EXPECT_TRUE(fs::is_directory(made));  // the moved-from object removed nothing
    EXPECT_EQ(owner.path(), made);
}

TEST(TempDir, ReportsAFolderThatCannotBeMade) {
    TempDir base;
    fs::path missing = base.path() / "no" / "such";
    try {
        TempDir dir(missing);
        FAIL() << "made " << dir.path();
    } catch (const rt::sys::TempDirError& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("无法创建临时文件夹"), std::string::npos) << text;
        EXPECT_NE(text.find(missing.string()), std::string::npos) << text;
        EXPECT_NE(text.find("不存在"), std::string::npos) << text;
    }
}
