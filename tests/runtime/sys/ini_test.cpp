#include "runtime/sys/ini.h"

#include <gtest/gtest.h>

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/sys/app_dirs.h"
#include "tests/support/scratch.h"

namespace sys = rt::sys;

namespace {

// An installation's ini file as it might have been edited by hand.
const std::string installed = rt::gbk::encode(
    "orphan=before any section\r\n"
    "; 数据库连接\r\n"
    "[Profile Vemo9]\r\n"
    "DBMS=SQLite\r\n"
    "Database = vemo9.db  \r\n"
    "dbparm=ConnectString='DSN=成果;UID=dba'\r\n"
    "userid=\r\n"
    "  LogPassWord\t=\t a b = c \t\r\n"
    ";servername=commented out\r\n"
    "not a key line\r\n"
    "\r\n"
    "[sjdr]\r\n"
    "sjdrid=1\r\n"
    "\r\n"
    "[ TjReport ]\r\n"
    "Year=2004\r\n"
    "[SJDR]\r\n"
    "lauto=0\r\n"
    "sjdrid=9\r\n");

}  // namespace

TEST(Ini, LookupFollowsTheProfileRules) {
    auto p = sys::Profile::parse(installed, "vemo9.ini");
    struct Case {
        std::string section, key;
        std::optional<std::string> want;
    } cases[] = {
        {"profile vemo9", "dbms", "SQLite"},
        {"PROFILE VEMO9", "DATABASE", "vemo9.db"},
        {"profile vemo9", "dbparm", "ConnectString='DSN=成果;UID=dba'"},
        {"profile vemo9", "userid", ""},
        {"profile vemo9", "logpassword", "a b = c"},
        {"profile vemo9", "servername", std::nullopt},
        {"profile vemo9", "not a key line", std::nullopt},
        {"profile vemo9", "orphan", std::nullopt},
        {"profile vemo9", "sjdrid", std::nullopt},
        {"profile vemo9fox", "dbms", std::nullopt},
        {"tjreport", "year", "2004"},
        // A section that appears twice: the first matching key in file order counts.
        {"sjdr", "sjdrid", "1"},
        {"sjdr", "lauto", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.get(c.section, c.key), c.want) << c.section << "/" << c.key;
}

TEST(Ini, ReadGivesTheDefaultForMissingFileSectionOrKey) {
    Scratch dir;
    auto file = dir.write("vemo9.ini", installed);
    struct Case {
        std::filesystem::path file;
        std::string section, key, dflt, want;
    } cases[] = {
        {dir / "none.ini", "sjdr", "lauto", "0", "0"},
        {file, "nosuch", "lauto", "0", "0"},
        {file, "tjreport", "nosuch", "", ""},
        {file, "tjreport", "Year", "x", "2004"},
    };
    for (const auto& c : cases) {
        auto got = sys::profile_string(c.file, c.section, c.key, c.dflt);
        EXPECT_EQ(got.value, c.want) << c.key;
        EXPECT_TRUE(got.status.ok()) << got.status.message;
    }
}

TEST(Ini, WritingAKeyKeepsEveryOtherByte) {
    Scratch dir;
    auto file = dir.write("vemo9.ini", installed);
    auto expect_after = [&](std::string_view section, std::string_view key, std::string_view value,
                            std::string from, std::string to) {
        std::string before = Scratch::read(file);
        ASSERT_TRUE(sys::set_profile_string(file, section, key, value).ok());
        std::string want = before;
        auto at = want.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        want.replace(at, from.size(), to);
        EXPECT_EQ(Scratch::read(file), want);
        EXPECT_EQ(sys::profile_string(file, section, key, "?").value, rt::trim(value));
    };
    // An existing key: only its value changes, its spelling and blanks before the value stay.
    expect_after("TJREPORT", "year", "2005", "Year=2004\r\n", "Year=2005\r\n");
    expect_after("profile vemo9", "database", "其他.db", "Database = vemo9.db  \r\n",
                 rt::gbk::encode("Database = 其他.db\r\n"));
    // A new key goes after the last key of the first matching section, before its blank line.
    expect_after("sjdr", "flag", "1", "sjdrid=1\r\n\r\n", "sjdrid=1\r\nflag=1\r\n\r\n");
    // The first matching key in file order is written, as it is the one read.
    expect_after("sjdr", "lauto", "1", "lauto=0\r\n", "lauto=1\r\n");
    expect_after("sjdr", "sjdrid", "0", "sjdrid=1\r\n", "sjdrid=0\r\n");
    // A new section is added at the end.
    expect_after("Extra", "k", "v w", "sjdrid=9\r\n", "sjdrid=9\r\n[Extra]\r\nk=v w\r\n");
    // A value is written as given and read by the profile rule.
    expect_after("Extra", "k", "  x=y  ", "k=v w\r\n", "k=  x=y  \r\n");
}

TEST(Ini, NewLinesFollowTheFilesLineEnds) {
    Scratch dir;
    struct Case {
        std::string before, section, key, after;
    } cases[] = {
        {"", "sjdr", "lauto", "[sjdr]\r\nlauto=1\r\n"},
        {"[a]\nx=0\n", "a", "y", "[a]\nx=0\ny=1\n"},
        {"[a]\nx=0\n", "b", "y", "[a]\nx=0\n[b]\ny=1\n"},
        {"[a]\r\nx=0", "b", "y", "[a]\r\nx=0\r\n[b]\r\ny=1\r\n"},
        {"[a]", "a", "y", "[a]\r\ny=1\r\n"},
        {"[a]\r\n[b]\r\nz=2\r\n", "a", "y", "[a]\r\ny=1\r\n[b]\r\nz=2\r\n"},
    };
    for (const auto& c : cases) {
        auto file = dir.write("t.ini", c.before);
        ASSERT_TRUE(sys::set_profile_string(file, c.section, c.key, "1").ok());
        EXPECT_EQ(Scratch::read(file), c.after) << c.before;
    }
    // A missing file is created.
    ASSERT_TRUE(sys::set_profile_string(dir / "new.ini", "TjReport", "Year", "2024").ok());
    EXPECT_EQ(Scratch::read(dir / "new.ini"), "[TjReport]\r\nYear=2024\r\n");
}

TEST(Ini, OneFileWhateverTheNameOrCurrentDirectory) {
    Scratch app;
    app.write("VEMO9.INI", "[sjdr]\r\nlauto=0\r\n");
    app.write("pkg/vemo9.ini", "[sjdr]\r\nlauto=other folder\r\n");
    sys::AppDirs dirs(app.path(), "vemo9.ini");
    ASSERT_TRUE(sys::set_profile_string(dirs.ini_file("vemo9.INI"), "sjdr", "lauto", "1").ok());
    ASSERT_TRUE(dirs.set_current_dir("pkg").ok());
    const std::string names[] = {"vemo9.ini", "vemo9.INI", "Vemo9.Ini",
                                 dirs.apppath() + "vemo9.INI", "pkg\\vemo9.ini"};
    for (const auto& name : names) {
        EXPECT_EQ(dirs.ini_file(name), app / "VEMO9.INI") << name;
        EXPECT_EQ(sys::profile_string(dirs.ini_file(name), "SJDR", "LAUTO", "0").value, "1")
            << name;
    }
    // The existing file was written under its own name; no second file appeared.
    EXPECT_FALSE(std::filesystem::exists(app / "vemo9.ini") &&
                 !std::filesystem::equivalent(app / "vemo9.ini", app / "VEMO9.INI"));
    EXPECT_EQ(sys::profile_string(app / "pkg/vemo9.ini", "sjdr", "lauto", "").value,
              "other folder");
    // Another ini name is an ordinary file name.
    EXPECT_EQ(dirs.ini_file("other.ini"), app / "pkg/other.ini");
}

TEST(Ini, MalformedGbkIsReportedWithFileAndLine) {
    Scratch dir;
    const std::string bad = "[sjdr]\r\nsjdrid=1\r\nlauto=\xB3\r\n";
    auto file = dir.write("vemo9.ini", bad);
    auto got = sys::profile_string(file, "sjdr", "sjdrid", "0");
    EXPECT_EQ(got.value, "0");
    EXPECT_EQ(got.status.fault, sys::Fault::malformed);
    EXPECT_NE(got.status.message.find(file.string()), std::string::npos);
    EXPECT_NE(got.status.message.find("第 3 行"), std::string::npos) << got.status.message;
    // A write leaves such a file alone.
    EXPECT_EQ(sys::set_profile_string(file, "sjdr", "sjdrid", "2").fault, sys::Fault::malformed);
    EXPECT_EQ(Scratch::read(file), bad);
}

TEST(Ini, RefusedAndFailedWritesAreReported) {
    Scratch dir;
    auto file = dir.write("vemo9.ini", installed);
    struct Case {
        std::string section, key, value;
    } refused[] = {
        {"sjdr", "a=b", "1"},   {"sjdr", "", "1"},  {"", "k", "1"},      {"a]b", "k", "1"},
        {"sjdr", "k", "1\r\n"}, {"sjdr", "k", "😀"}, {"sjdr", ";k", "1"}, {"sjdr", "k\n", "1"},
    };
    for (const auto& c : refused) {
        auto s = sys::set_profile_string(file, c.section, c.key, c.value);
        EXPECT_EQ(s.fault, sys::Fault::refused) << c.section << "/" << c.key << "/" << c.value;
        EXPECT_FALSE(s.message.empty());
    }
    EXPECT_EQ(Scratch::read(file), installed);
    // A file in a folder that does not exist, and a folder in place of the file.
    EXPECT_EQ(sys::set_profile_string(dir / "no/such.ini", "a", "b", "c").fault, sys::Fault::io);
    dir.mkdir("folder.ini");
    EXPECT_EQ(sys::set_profile_string(dir / "folder.ini", "a", "b", "c").fault, sys::Fault::io);
    auto read = sys::profile_string(dir / "folder.ini", "a", "b", "d");
    EXPECT_EQ(read.value, "d");
    EXPECT_EQ(read.status.fault, sys::Fault::io);
}
