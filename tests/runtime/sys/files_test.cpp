#include "runtime/sys/files.h"

#include <gtest/gtest.h>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;
namespace sys = rt::sys;

TEST(Files, ExistsSizeDelete) {
    Scratch s;
    auto file = s.write("a.txt", "12345");
    s.mkdir("folder");
    fs::create_symlink(s / "gone", s / "dangling");
    EXPECT_TRUE(sys::file_exists(file));
    EXPECT_FALSE(sys::file_exists(s / "folder"));
    EXPECT_FALSE(sys::file_exists(s / "missing"));
    EXPECT_FALSE(sys::file_exists(s / "dangling"));
    EXPECT_EQ(sys::file_size(file), 5u);
    EXPECT_EQ(sys::file_size(s / "folder"), std::nullopt);
    EXPECT_EQ(sys::file_size(s / "missing"), std::nullopt);

    EXPECT_EQ(sys::delete_file(s / "missing").fault, sys::Fault::not_found);
    EXPECT_EQ(sys::delete_file(s / "folder").fault, sys::Fault::refused);
    EXPECT_TRUE(fs::exists(s / "folder"));
    EXPECT_TRUE(sys::delete_file(s / "dangling").ok());
    EXPECT_TRUE(sys::delete_file(file).ok());
    EXPECT_FALSE(fs::exists(file));
}

TEST(Files, CopyHonoursOverwriteAndVerifies) {
    Scratch s;
    auto src = s.write("src.db", "new content");
    auto dst = s.write("dst.db", "old");
    auto st = sys::copy_file(src, dst, false);
    EXPECT_EQ(st.fault, sys::Fault::exists);
    EXPECT_EQ(Scratch::read(dst), "old");
    ASSERT_TRUE(sys::copy_file(src, dst, true).ok());
    EXPECT_EQ(Scratch::read(dst), "new content");
    ASSERT_TRUE(sys::copy_file(src, s / "fresh.db", false).ok());
    EXPECT_EQ(Scratch::read(s / "fresh.db"), "new content");

    // Onto itself, in any spelling: refused, the source intact.
    for (fs::path same : {src, s / "SRC.DB", s / "x/../src.db"}) {
        EXPECT_EQ(sys::copy_file(src, same, true).fault, sys::Fault::refused) << same;
        EXPECT_EQ(Scratch::read(src), "new content");
    }
    EXPECT_EQ(sys::copy_file(s / "missing", dst, true).fault, sys::Fault::not_found);
    EXPECT_EQ(sys::copy_file(src, s / "no/such/dir.db", true).fault, sys::Fault::io);
    s.mkdir("folder");
    EXPECT_EQ(sys::copy_file(src, s / "folder", true).fault, sys::Fault::refused);

    // A read-only backup restores to a writable database.
    fs::permissions(src, fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(sys::copy_file(src, dst, true).ok());
    EXPECT_NE(fs::status(dst).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(Files, RenameAndAttributes) {
    Scratch s;
    auto a = s.write("a.txt", "a");
    auto b = s.write("b.txt", "b");
    EXPECT_EQ(sys::rename_file(a, b).fault, sys::Fault::exists);
    EXPECT_EQ(Scratch::read(b), "b");
    ASSERT_TRUE(sys::rename_file(a, s / "c.txt").ok());
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(Scratch::read(s / "c.txt"), "a");
    // A change of letter case only is a rename of the file to itself.
    ASSERT_TRUE(sys::rename_file(s / "c.txt", s / "C.TXT").ok());
    EXPECT_EQ(Scratch::read(s / "C.TXT"), "a");
    EXPECT_FALSE(fs::exists(s / "c.txt"));
    EXPECT_EQ(sys::rename_file(s / "missing", s / "d.txt").fault, sys::Fault::not_found);

    auto before = fs::status(b).permissions();
    EXPECT_TRUE(sys::set_file_attributes(b, 33));
    EXPECT_EQ(fs::status(b).permissions(), before);
    EXPECT_FALSE(sys::set_file_attributes(s / "missing", 32));
}
