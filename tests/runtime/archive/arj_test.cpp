// ARJ packages are made here with Debian's `arj` (the archiver of the format's own lineage), with
// every compression method, and read back by the archive layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "runtime/archive/unpack.h"
#include "runtime/sys/temp_dir.h"
#include "tests/runtime/archive/raw_zip.h"

namespace fs = std::filesystem;
using namespace rt::archive;
using rt::archive::testing::read_bytes;
using rt::archive::testing::write_bytes;

namespace {

bool have_arj() {
    return std::system("command -v arj >/dev/null 2>&1") == 0;
}

// Runs `arj` in `dir`; its screen output is of no interest.
void arj(const fs::path& dir, const std::string& args) {
    std::string cmd = "cd '" + dir.string() + "' && arj " + args + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// About 300 KB of GBK exchange lines: repeats for the matcher, more than one window (26,624
// bytes) and more than one block of codes.
std::string long_text() {
    const char* words[] = {"\xBF\xC6\xBC\xBC", "\xB3\xC9\xB9\xFB", "035",  "\t", "\r\n",
                           "\xB5\xA5\xCE\xBB", "2005-01-01",       "12.50"};
    std::mt19937 random(5);
    std::string s;
    while (s.size() < 300000) {
        s += words[random() % 8];
        s += std::to_string(random() % 1000);
    }
    return s;
}

// Bytes that do not compress: the archiver stores them or codes only literals.
std::string noise() {
    std::mt19937 random(11);
    std::string s(70000, '\0');
    for (char& c : s)
        c = static_cast<char>(random());
    return s;
}

}  // namespace

TEST(UnpackArj, ReadsEveryCompressionMethod) {
    if (!have_arj()) GTEST_SKIP() << "Debian's arj is not installed (apt-get install arj)";
    rt::sys::TempDir dir;
    const std::string own = "035\t\xBF\xC6\xBC\xBC\xB3\xC9\xB9\xFB\t1\r\n";
    const std::string text = long_text(), random = noise();
    write_bytes(dir.path() / "GLJG.TXT", own);
    write_bytes(dir.path() / "xsjg.txt", text);
    write_bytes(dir.path() / "noise.bin", random);
    write_bytes(dir.path() / "runs.bin", std::string(100000, 'a') + std::string(3000, 'b'));
    for (int method = 0; method <= 4; ++method) {
        SCOPED_TRACE("method " + std::to_string(method));
        std::string name = "jgb" + std::to_string(method) + ".arj";
        arj(dir.path(),
            "a -m" + std::to_string(method) + " " + name + " GLJG.TXT xsjg.txt noise.bin runs.bin");
        Unpacked got = unpack(dir.path() / name, {"gljg.txt", "xsjg.txt", "noise.bin", "runs.bin"});
        ASSERT_TRUE(got.ok()) << got.error();
        ASSERT_TRUE(got.missing().empty());
        EXPECT_EQ(read_bytes(*got.file("gljg.txt")), own);
        EXPECT_EQ(read_bytes(*got.file("xsjg.txt")), text);
        EXPECT_EQ(read_bytes(*got.file("noise.bin")), random);
        EXPECT_EQ(read_bytes(*got.file("runs.bin")), read_bytes(dir.path() / "runs.bin"));
    }
}

TEST(UnpackArj, RefusesFoldersAndLinksAndReportsDamage) {
    if (!have_arj()) GTEST_SKIP() << "Debian's arj is not installed (apt-get install arj)";
    rt::sys::TempDir dir;
    fs::create_directory(dir.path() / "sub");
    write_bytes(dir.path() / "sub" / "gljg.txt", "in a folder");
    write_bytes(dir.path() / "target.txt", "pointed at");
    fs::create_symlink("target.txt", dir.path() / "xsjg.txt");
    // The folder stays in the stored name; -hbfu takes files and stores the link as a link.
    arj(dir.path(), "a -hbfu pkg.arj sub/gljg.txt xsjg.txt");
    Unpacked got = unpack(dir.path() / "pkg.arj", {"gljg.txt", "xsjg.txt"});
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_TRUE(got.found().empty());
    EXPECT_EQ(got.refused(), (std::vector<std::string>{"sub/gljg.txt", "xsjg.txt"}));

    write_bytes(dir.path() / "big.txt", long_text());
    arj(dir.path(), "a -m1 big.arj big.txt");
    std::string bytes = read_bytes(dir.path() / "big.arj");
    bytes[bytes.size() / 2] ^= 0x10;
    write_bytes(dir.path() / "big.arj", bytes);
    got = unpack(dir.path() / "big.arj", {"big.txt"});
    EXPECT_EQ(got.error(), "压缩文件“" + (dir.path() / "big.arj").string() +
                               "”已损坏：成员“big.txt”的数据不完整或校验不符");

    write_bytes(dir.path() / "cut.arj", bytes.substr(0, 40));
    EXPECT_NE(unpack(dir.path() / "cut.arj", {"big.txt"}).error().find("已损坏"),
              std::string::npos);
}
