#include "runtime/archive/pack.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "runtime/archive/unpack.h"
#include "runtime/sys/temp_dir.h"
#include "tests/runtime/archive/raw_zip.h"

namespace fs = std::filesystem;
using namespace rt::archive;
using rt::archive::testing::read_bytes;
using rt::archive::testing::write_bytes;

namespace {

// GBK text as the exchange files hold it: tabs, CRLF, double-byte characters.
const std::string gljg = "035\t\xBF\xC6\xBC\xBC\xB3\xC9\xB9\xFB\t1\r\n";  // 科技成果
const std::string xsjg = "101\t\xB5\xA5\xCE\xBB\t\r\n102\t\t\r\n";        // 单位

std::size_t entries(const fs::path& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

bool have(const char* command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

TEST(PackZip, RoundTripIsByteExactAndReadableByOtherTools) {
    rt::sys::TempDir dir;
    write_bytes(dir.path() / "gljg.TXT", gljg);
    write_bytes(dir.path() / "xsjg.TXT", xsjg);
    write_bytes(dir.path() / "empty.TXT", "");
    fs::path zip = dir.path() / "jgb.zip";
    PackResult packed = pack_zip(zip, {{"gljg.TXT", dir.path() / "gljg.TXT"},
                                       {"xsjg.TXT", dir.path() / "xsjg.TXT"},
                                       {"empty.TXT", dir.path() / "empty.TXT"}});
    ASSERT_TRUE(packed.ok()) << packed.error;

    Listing listing = list_members(zip);
    ASSERT_TRUE(listing.ok()) << listing.error;
    ASSERT_EQ(listing.members.size(), 3u);
    EXPECT_EQ(listing.members[0].name, "gljg.TXT");
    EXPECT_EQ(listing.members[1].name, "xsjg.TXT");
    EXPECT_EQ(listing.members[0].kind, MemberKind::File);
    EXPECT_EQ(listing.members[0].size, gljg.size());

    Unpacked got = unpack(zip, {"gljg.txt", "xsjg.txt", "empty.txt"});
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(read_bytes(*got.file("gljg.txt")), gljg);
    EXPECT_EQ(read_bytes(*got.file("xsjg.txt")), xsjg);
    EXPECT_EQ(read_bytes(*got.file("EMPTY.TXT")), "");

    if (!have("unzip")) GTEST_SKIP() << "unzip not installed: the independent check is skipped";
    std::string cmd =
        "unzip -p '" + zip.string() + "' xsjg.TXT > '" + (dir.path() / "by_unzip").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(read_bytes(dir.path() / "by_unzip"), xsjg);
}

TEST(PackZip, NonAsciiNamesAreGbkWithoutTheUtf8Flag) {
    // The program runs in a UTF-8 locale, where libarchive would flag the GBK name as UTF-8.
    std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C.UTF-8");
    rt::sys::TempDir dir;
    write_bytes(dir.path() / "src", gljg);
    fs::path zip = dir.path() / "cn.zip";
    bool packed = pack_zip(zip, {{"单位.txt", dir.path() / "src"}}).ok();
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(packed);

    std::string bytes = read_bytes(zip);
    ASSERT_GE(bytes.size(), 30u);
    unsigned flags = static_cast<unsigned char>(bytes[6]) | static_cast<unsigned char>(bytes[7])
                                                                << 8;
    EXPECT_EQ(flags & 0x800, 0u);                            // no UTF-8 flag
    EXPECT_EQ(bytes.substr(30, 8), "\xB5\xA5\xCE\xBB.txt");  // the GBK name
    EXPECT_EQ(list_members(zip).members.at(0).name, "单位.txt");
    Unpacked got = unpack(zip, {"单位.TXT"});
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(read_bytes(*got.file("单位.TXT")), gljg);

    // A name flagged as UTF-8 (as newer tools write) is read as UTF-8.
    rt::archive::testing::write_bytes(
        zip, rt::archive::testing::make_zip({{"成果.txt", "utf-8 name", 0100644, 0x800}}));
    got = unpack(zip, {"成果.txt"});
    EXPECT_EQ(got.found(), std::vector<std::string>{"成果.txt"}) << got.error();
}

TEST(PackZip, RefusesBadNamesAndWritesNothing) {
    rt::sys::TempDir dir;
    write_bytes(dir.path() / "src", "x");
    fs::path zip = dir.path() / "out.zip";
    const std::vector<std::vector<std::string>> cases = {
        {""}, {"a/b.txt"}, {"a\\b.txt"}, {".."}, {"😀.txt"}, {"A.txt", "a.TXT"}, {"tab\t.txt"}};
    for (const auto& names : cases) {
        std::vector<PackItem> items;
        for (const auto& n : names)
            items.push_back({n, dir.path() / "src"});
        PackResult r = pack_zip(zip, items);
        EXPECT_FALSE(r.ok()) << names.back();
        EXPECT_NE(r.error.find("成员名"), std::string::npos) << r.error;
    }
    EXPECT_FALSE(fs::exists(zip));
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(PackZip, AFailedPackLeavesTheOldArchive) {
    rt::sys::TempDir dir;
    write_bytes(dir.path() / "gljg.TXT", gljg);
    fs::path zip = dir.path() / "jgb.zip";
    ASSERT_TRUE(pack_zip(zip, {{"gljg.TXT", dir.path() / "gljg.TXT"}}).ok());
    std::string old = read_bytes(zip);

    // The second member's file is missing: the error names it and the old archive stays.
    PackResult r = pack_zip(
        zip, {{"gljg.TXT", dir.path() / "gljg.TXT"}, {"xsjg.TXT", dir.path() / "xsjg.TXT"}});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error, "无法读取要压缩的文件“" + (dir.path() / "xsjg.TXT").string() +
                           "”：文件或文件夹不存在");
    EXPECT_EQ(read_bytes(zip), old);
    EXPECT_EQ(entries(dir.path()), 2u);  // no temporary file left

    // A folder as a member's source, and a target folder that does not exist.
    EXPECT_FALSE(pack_zip(zip, {{"d", dir.path()}}).ok());
    EXPECT_EQ(read_bytes(zip), old);
    r = pack_zip(dir.path() / "no" / "jgb.zip", {{"gljg.TXT", dir.path() / "gljg.TXT"}});
    EXPECT_NE(r.error.find("无法写入文件"), std::string::npos) << r.error;
}

TEST(StageZip, TheArchiveAppearsOnlyAtTheCommit) {
    rt::sys::TempDir dir;
    write_bytes(dir.path() / "gljg.TXT", gljg);
    fs::path zip = dir.path() / "jgb.zip";
    write_bytes(zip, "old archive");

    StagedZip staged = stage_zip(zip, {{"gljg.TXT", dir.path() / "gljg.TXT"}});
    ASSERT_TRUE(staged.ok()) << staged.error();
    EXPECT_EQ(staged.staged().parent_path(), dir.path());
    EXPECT_EQ(read_bytes(zip), "old archive");
    Listing listing = list_members(staged.staged());
    ASSERT_TRUE(listing.ok()) << listing.error;
    ASSERT_EQ(listing.members.size(), 1u);
    EXPECT_EQ(listing.members[0].name, "gljg.TXT");

    fs::path held = staged.staged();
    ASSERT_TRUE(staged.commit().ok());
    EXPECT_TRUE(staged.staged().empty());
    EXPECT_FALSE(fs::exists(held));
    EXPECT_EQ(read_bytes(*unpack(zip, {"gljg.txt"}).file("gljg.txt")), gljg);
    EXPECT_EQ(entries(dir.path()), 2u);
}

TEST(StageZip, UncommittedFaultedOrBlockedStagingLeavesTheFolderAsItWas) {
    rt::sys::TempDir dir;
    write_bytes(dir.path() / "gljg.TXT", gljg);
    fs::path zip = dir.path() / "jgb.zip";
    write_bytes(zip, "old archive");
    const std::vector<PackItem> items = {{"gljg.TXT", dir.path() / "gljg.TXT"}};

    {
        StagedZip dropped = stage_zip(zip, items);
        ASSERT_TRUE(dropped.ok());
    }
    EXPECT_EQ(entries(dir.path()), 2u);

    {
        StagingFault fault("磁盘读写错误");
        StagedZip failed = stage_zip(zip, items);
        EXPECT_EQ(failed.error(), "无法写入压缩文件“" + zip.string() + "”：磁盘读写错误");
        EXPECT_TRUE(failed.staged().empty());
        EXPECT_FALSE(failed.commit().ok());
        EXPECT_FALSE(pack_zip(zip, items).ok());
    }
    EXPECT_EQ(entries(dir.path()), 2u);
    EXPECT_EQ(read_bytes(zip), "old archive");

    // A folder standing under the archive's name: the staging works, the commit does not.
    fs::path folder = dir.path() / "cgsb123.zip";
    fs::create_directory(folder);
    StagedZip blocked = stage_zip(folder, items);
    ASSERT_TRUE(blocked.ok()) << blocked.error();
    PackResult r = blocked.commit();
    EXPECT_NE(r.error.find("这是一个文件夹"), std::string::npos) << r.error;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(entries(dir.path()), 3u);
}
