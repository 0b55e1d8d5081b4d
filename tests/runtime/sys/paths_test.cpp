#include "runtime/sys/paths.h"

#include <gtest/gtest.h>

#include "runtime/sys/app_dirs.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;
namespace sys = rt::sys;

TEST(Paths, TrailingSeparatorAndJoin) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {sys::with_trailing_separator("/"), "/"},
        {sys::with_trailing_separator("//"), "/"},
        {sys::with_trailing_separator("/a"), "/a/"},
        {sys::with_trailing_separator("/a/"), "/a/"},
        {sys::with_trailing_separator("/a//"), "/a/"},
        {sys::with_trailing_separator("/a/b/c/成果/d"), "/a/b/c/成果/d/"},
        {sys::with_trailing_separator("\\app\\dir\\"), "/app/dir/"},
        {sys::with_trailing_separator(""), ""},
        {sys::join("/app/", "\\djbmby.dot"), "/app/djbmby.dot"},
        {sys::join("/app", "butxjt.bmp"), "/app/butxjt.bmp"},
        {sys::join("/app//", "//x"), "/app/x"},
        {sys::join("/", "jgb.zip"), "/jgb.zip"},
        {sys::join("/out\\", "gljg.TXT"), "/out/gljg.TXT"},
        {sys::join("/a", "b\\c.txt"), "/a/b/c.txt"},
        {sys::join("", "vemo9.ini"), "vemo9.ini"},
        {sys::join("/a", ""), "/a/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(Paths, ApppathEndsInOneSeparator) {
    Scratch s;
    auto deep = s.mkdir("a/b/c/d");
    EXPECT_EQ(sys::AppDirs(deep, "vemo9.ini").apppath(), deep.string() + "/");
    EXPECT_EQ(sys::AppDirs(deep.string() + "/", "vemo9.ini").apppath(), deep.string() + "/");
    EXPECT_EQ(sys::AppDirs("/", "vemo9.ini").apppath(), "/");
    EXPECT_THROW(sys::AppDirs(s / "missing", "vemo9.ini"), std::invalid_argument);
}

TEST(Paths, CaseInsensitiveResolution) {
    Scratch s;
    s.write("Sub/File.TXT", "1");
    s.write("both/x.txt", "exact");
    s.write("both/X.TXT", "other");
    struct Case {
        fs::path in, want;
    } cases[] = {
        {s / "sub/file.txt", s / "Sub/File.TXT"},
        {s / "SUB/FILE.txt", s / "Sub/File.TXT"},
        {s / "Sub/File.TXT", s / "Sub/File.TXT"},
        {s / "sub/new.txt", s / "Sub/new.txt"},
        {s / "none/FILE.TXT", s / "none/FILE.TXT"},
        {s / "both/x.txt", s / "both/x.txt"},
        {s / "both/X.txt", s / "both/X.TXT"},  // the first variant in byte order
        {s / "sub/../SUB/file.txt", s / "Sub/../Sub/File.TXT"},
        {"relative/NAME", "relative/NAME"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::resolve_case(c.in), c.want) << c.in;
}

TEST(Paths, CurrentDirectoryIsStateOfTheRun) {
    Scratch s;
    s.write("app/Data.TXT", "app");
    s.write("app/pkg/Data.txt", "pkg");
    const fs::path process_dir = fs::current_path();
    sys::AppDirs dirs(s / "app", "vemo9.ini"), other(s / "app", "vemo9.ini");
    EXPECT_EQ(dirs.current_dir(), s / "app");
    EXPECT_EQ(dirs.resolve("data.txt"), s / "app/Data.TXT");
    EXPECT_EQ(dirs.resolve(""), s / "app");

    ASSERT_TRUE(dirs.set_current_dir("PKG").ok());
    EXPECT_EQ(dirs.current_dir(), s / "app/pkg");
    EXPECT_EQ(dirs.resolve("DATA.TXT"), s / "app/pkg/Data.txt");
    EXPECT_EQ(dirs.resolve("..\\data.txt"), s / "app/pkg/../Data.TXT");
    EXPECT_EQ(dirs.resolve((s / "app/data.txt").string()), s / "app/Data.TXT");
    // Another run and the process keep their own directories.
    EXPECT_EQ(other.current_dir(), s / "app");
    EXPECT_EQ(fs::current_path(), process_dir);

    // A failed change keeps the current directory.
    EXPECT_EQ(dirs.set_current_dir("missing").fault, sys::Fault::not_found);
    EXPECT_EQ(dirs.set_current_dir("data.txt").fault, sys::Fault::not_found);
    EXPECT_EQ(dirs.current_dir(), s / "app/pkg");
    ASSERT_TRUE(dirs.set_current_dir(dirs.apppath()).ok());
    EXPECT_EQ(dirs.current_dir(), s / "app");
}

TEST(Paths, ProtectedTargetsWhateverTheSpelling) {
    Scratch s;
    const fs::path app = s.mkdir("app");
    s.write("app/vemo9.db", "db");
    s.write("app/vemo9.ini", "[a]\r\n");
    s.mkdir("app/sub");
    fs::create_symlink(app / "vemo9.db", s / "link.db");
    fs::create_directory_symlink(app, s / "alias");
    fs::create_hard_link(app / "vemo9.db", s / "hard.db");

    sys::ProtectedFiles guard;
    guard.add_database(app / "vemo9.db");
    guard.add(app / "vemo9.ini");
    for (fs::path target :
         {app / "vemo9.db", app / "VEMO9.DB", app / "sub/../vemo9.db",
          app / "./sub/../../app/vemo9.db", s / "link.db", s / "alias/vemo9.db",
          s / "alias/sub/../VEMO9.db", s / "hard.db", app / "vemo9.db-wal", app / "VEMO9.DB-SHM",
          s / "alias/vemo9.db-journal", app / "Vemo9.Ini", app / "vemo9.ini/"}) {
        auto st = guard.check(target);
        EXPECT_EQ(st.fault, sys::Fault::refused) << target;
        EXPECT_TRUE(guard.covers(target)) << target;
    }
    for (fs::path target : {app / "vemo9.db.bak", app / "sub/vemo9.db", s / "vemo9.db",
                            app / "vemo9.db-wal2", app / "userlist.xls"})
        EXPECT_TRUE(guard.check(target).ok()) << target;
    EXPECT_TRUE(sys::same_path(s / "ALIAS/Sub/..", app));
    EXPECT_FALSE(sys::same_path(app / "sub", app));
}
