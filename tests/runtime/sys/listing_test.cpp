#include "runtime/sys/listing.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;
namespace sys = rt::sys;
using Names = std::vector<std::string>;

TEST(Listing, SubFoldersOnlySortedByGbk) {
    Scratch s;
    for (auto d : {"中国", "北京", "Zeta", "alpha", "10", "2", ".hidden"})
        s.mkdir(std::string("root/") + d);
    s.write("root/file.txt", "x");
    s.write("root/北京/inner/deep.txt", "x");
    fs::create_directory_symlink(s / "root/北京", s / "root/link");
    EXPECT_EQ(sys::sub_folders(s / "root"),
              (Names{"10", "2", "Zeta", "alpha", "link", "北京", "中国"}));
    EXPECT_EQ(sys::sub_folders(s / "root/北京"), Names{"inner"});
    EXPECT_TRUE(sys::sub_folders(s / "missing").empty());
    EXPECT_TRUE(sys::sub_folders(s / "root/file.txt").empty());
}

TEST(Listing, FilesMatchingAPatternInAnyCase) {
    Scratch s;
    for (auto f : {"a.TXT", "b.txt", "c.txt.bak", "README", "成果1.txt", "成果12.txt", ".hid.txt"})
        s.write(std::string("d/") + f, "x");
    s.mkdir("d/folder.txt");
    struct Case {
        std::string pattern;
        Names want;
    } cases[] = {
        {"*.txt", {"a.TXT", "b.txt", "成果1.txt", "成果12.txt"}},
        {"*.TXT", {"a.TXT", "b.txt", "成果1.txt", "成果12.txt"}},
        {"*.*", {"README", "a.TXT", "b.txt", "c.txt.bak", "成果1.txt", "成果12.txt"}},
        {"*", {"README", "a.TXT", "b.txt", "c.txt.bak", "成果1.txt", "成果12.txt"}},
        {"?.txt", {"a.TXT", "b.txt"}},
        {"成果?.txt", {"成果1.txt"}},
        {"*果*2*", {"成果12.txt"}},
        {"readme", {"README"}},
        {"*.zip", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::files_matching(s / "d", c.pattern), c.want) << c.pattern;
    EXPECT_TRUE(sys::matches_pattern("JGB.ZIP", "jgb.zip"));
    EXPECT_FALSE(sys::matches_pattern("jgb.zip.x", "*.zip"));
    EXPECT_FALSE(sys::matches_pattern(std::string(60, 'a'), std::string(30, '*') + "b"));
}

TEST(Listing, DrivesAndReadableFolders) {
    Scratch s;
    const char* saved = std::getenv("HOME");
    const std::string home = saved ? saved : "";
    ::setenv("HOME", s.path().c_str(), 1);
    auto d = sys::drives();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].path, "/");
    EXPECT_EQ(d[1].path, s.path());
    EXPECT_FALSE(d[0].label.empty());
    EXPECT_FALSE(d[1].label.empty());
    ::setenv("HOME", "/", 1);
    EXPECT_EQ(sys::drives().size(), 1u);
    if (saved)
        ::setenv("HOME", home.c_str(), 1);
    else
        ::unsetenv("HOME");

    EXPECT_TRUE(sys::is_readable_folder(s.path()));
    EXPECT_FALSE(sys::is_readable_folder(s.write("f.txt", "")));
    EXPECT_FALSE(sys::is_readable_folder(s / "missing"));
}
