/*
 * Builds small archives in memory, unpacks them, and checks both the returned result and what is
 * left on disk. The tests write their bytes to the archive path of a Place and call unpack with a
 * list of expected names, then hold found, missing, refused and error against what the archive
 * contained. Since the work folder receives nothing but private folders, finding it empty shows
 * that a failed call cleaned up. An Unpacked owns its folder, so its files can be read only while
 * it is in scope.
 */
#include "runtime/archive/unpack.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "runtime/sys/temp_dir.h"
#include "tests/runtime/archive/raw_zip.h"

namespace fs = std::filesystem;
using namespace rt::archive;
using rt::archive::testing::make_zip;
using rt::archive::testing::RawEntry;
using rt::archive::testing::read_bytes;
using rt::archive::testing::write_bytes;

namespace {

// Everything below `dir`, as paths relative to it.
std::vector<std::string> tree(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        out.push_back(fs::relative(e.path(), dir).string());
    }
    // Directory iteration has no fixed order, so the paths are sorted before they are compared
    // with literal lists.
    std::sort(out.begin(), out.end());
    return out;
}

// An archive in a folder of its own and a separate parent for the private folder, so that the
// test can see everything an unpack leaves.
struct Place {
    // Must stay the first member: archive and work are initialised from its path, in declaration
    // order.
    rt::sys::TempDir base;
    fs::path archive = base.path() / "in" / "jgb.zip";
    fs::path work = base.path() / "work";
    // Creates the two folders but not the archive, which a test writes before it unpacks.
    Place() {
        fs::create_directory(base.path() / "in");
        fs::create_directory(work);
    }
    // Sets the parent folder only, so the size bounds keep their defaults unless a test overrides
    // them.
    UnpackOptions options() const { return {.temp_parent = work}; }
};

}  // namespace

TEST(Unpack, FindsExpectedNamesWithoutRegardToCaseAndNothingElse) {
    Place s;
    write_bytes(s.archive, make_zip({{"GLJG.TXT", "own\r\n"},
                                     {"Xsjg.Txt", "units\r\n"},
                                     {"other.txt", "not asked for"}}));
    // Lives outside the block so that the path can still be checked once got has been destroyed.
    fs::path folder;
    {
        Unpacked got = unpack(s.archive, {"gljg.txt", "xsjg.txt", "dfjhxx.txt"}, s.options());
        ASSERT_TRUE(got.ok()) << got.error();
        // found and missing repeat the spelling that was asked for, while the files on disk keep
        // the archive's.
        EXPECT_EQ(got.found(), (std::vector<std::string>{"gljg.txt", "xsjg.txt"}));
        EXPECT_EQ(got.missing(), (std::vector<std::string>{"dfjhxx.txt"}));
        EXPECT_TRUE(got.refused().empty());
        folder = got.folder();
        EXPECT_EQ(folder.parent_path(), s.work);
        // owner_all is mode 0700: no access for group or others.
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
        // Files carry the archive's spelling; the extra member was not written.
        EXPECT_EQ(tree(folder), (std::vector<std::string>{"GLJG.TXT", "Xsjg.Txt"}));
        // Lookup ignores case too: "GLJG.txt" equals neither the requested nor the stored spelling
        // exactly.
        EXPECT_EQ(read_bytes(*got.file("GLJG.txt")), "own\r\n");
        EXPECT_EQ(got.file("xsjg.txt")->filename(), "Xsjg.Txt");
        EXPECT_EQ(got.missing_text(), "压缩文件中没有 dfjhxx.txt");
        EXPECT_EQ(got.file("dfjhxx.txt"), std::nullopt);
    }
    // Leaving the block destroyed got, and the private folder went with it.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_empty(s.work));
}

TEST(Unpack, HostileMembersYieldOnlyTheExpectedFiles) {
    Place s;
    // An absolute name that would land beside the work folder if it were followed.
    std::string absolute = (s.base.path() / "gljg.txt").string();
    write_bytes(s.archive, make_zip({{"../gljg.txt", "escape up"},
                                     {absolute, "escape absolute"},
                                     {"sub/gljg.txt", "in a folder"},
                                     {"sub\\xsjg.txt", "in a DOS folder"},
                                     {"xsjg.txt", "/etc/passwd", 0120777},  // a link
                                     {"gljg.txt/", "", 040755},             // a folder
                                     {"gljg.txt", "the real one\r\n"},
                                     {"../../../../../../tmp/extra.txt", "x"}}));
    Unpacked got = unpack(s.archive, {"gljg.txt", "xsjg.txt"}, s.options());
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(got.found(), (std::vector<std::string>{"gljg.txt"}));
    EXPECT_EQ(got.missing(), (std::vector<std::string>{"xsjg.txt"}));
    EXPECT_EQ(read_bytes(*got.file("gljg.txt")), "the real one\r\n");
    // The five are the three gljg.txt names with a path, sub\xsjg.txt and the link xsjg.txt. The
    // folder entry is not counted, nor is extra.txt, whose name was not asked for.
    EXPECT_EQ(got.refused().size(), 5u);
    // A missing name names each member refused under it, as the zip reader gives the name.
    EXPECT_FALSE(got.refusal("gljg.txt").empty());
    EXPECT_EQ(got.missing_text(),
              "成员“sub/xsjg.txt”含路径或为链接，已拒绝\n成员“xsjg.txt”含路径或为链接，已拒绝");
    // Nothing outside the private folder: the base holds the archive, the work folder and the
    // one private folder with the one file.
    std::string priv = fs::relative(got.folder(), s.base.path()).string();
    EXPECT_EQ(tree(s.base.path()),
              (std::vector<std::string>{"in", "in/jgb.zip", "work", priv, priv + "/gljg.txt"}));
    struct stat st {};
    // lstat does not follow links, so even a dangling link at this path would count as present.
    EXPECT_NE(::lstat("/tmp/extra.txt", &st), 0);

    Listing listing = list_members(s.archive);
    ASSERT_TRUE(listing.ok());
    // Positions follow the order given to make_zip. Listing reports the link and the folder as
    // members with their kind, where unpacking leaves them out.
    EXPECT_EQ(listing.members[4].kind, MemberKind::Link);
    EXPECT_EQ(listing.members[5].kind, MemberKind::Folder);
}

TEST(Unpack, SizeBoundsRefuseTheArchiveAndKeepNothing) {
    Place s;
    write_bytes(s.archive,
                make_zip({{"a.txt", std::string(600, 'a')}, {"b.txt", std::string(600, 'b')}}));
    struct Case {
        std::uint64_t member, total;
        const char* text;
    };
    // At 500 the first member of 600 bytes is already too large. At 1000 each member fits, but 600
    // + 600 = 1200 exceeds the total.
    for (const Case& c : {Case{500, 10000, "的成员“a.txt”超过 500 字节 的大小上限"},
                          Case{1000, 1000, "取出的内容超过 1000 字节 的总大小上限"}}) {
        UnpackOptions options = s.options();
        options.max_member_size = c.member;
        options.max_total_size = c.total;
        Unpacked got = unpack(s.archive, {"a.txt", "b.txt"}, options);
        EXPECT_FALSE(got.ok());
        EXPECT_NE(got.error().find(c.text), std::string::npos) << got.error();
        EXPECT_TRUE(got.found().empty());
        // A failed result has no folder at all, not one that is merely empty.
        EXPECT_TRUE(got.folder().empty());
        EXPECT_TRUE(fs::is_empty(s.work));
    }
    // Exactly at the bounds is fine.
    UnpackOptions options = s.options();
    options.max_member_size = 600;
    options.max_total_size = 1200;
    EXPECT_TRUE(unpack(s.archive, {"a.txt", "b.txt"}, options).ok());
}

TEST(Unpack, DamagedOrWrongArchivesAreReported) {
    Place s;
    std::string good = make_zip({{"gljg.txt", std::string(2000, 'g')}, {"xsjg.txt", "x"}});
    std::string flipped = good;
    // The local header takes 30 fixed bytes and the name gljg.txt 8 more, so the headers stay
    // intact and only content changes.
    flipped[30 + 8 + 1000] ^= 0x55;  // inside the first member's data
    std::string damaged = "压缩文件“" + s.archive.string() + "”已损坏";
    struct Case {
        std::string name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), damaged},
        {"bad checksum", flipped, damaged + "：成员“gljg.txt”的数据不完整或校验不符"},
        {"not an archive", "gljg.txt\t035\r\n", damaged + "或不是 zip、ARJ 格式的压缩文件"},
        {"empty file", "", damaged},
        {"bad ARJ", "\x60\xEA\x05\x00garbage", damaged},
        {"two members for one name", make_zip({{"gljg.txt", "1"}, {"GLJG.TXT", "2"}}),
         "有不止一个名为“gljg.txt”的成员"},
        {"encrypted", make_zip({{"gljg.txt", "secret", 0100644, 0x1}}), "已加密，无法解包"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same path, which is why one "damaged" text, containing that
        // path, serves several cases.
        write_bytes(s.archive, c.bytes);
        Unpacked got = unpack(s.archive, {"gljg.txt", "xsjg.txt"}, s.options());
        EXPECT_FALSE(got.ok()) << c.name;
        EXPECT_NE(got.error().find(c.text), std::string::npos) << c.name << ": " << got.error();
        EXPECT_TRUE(got.found().empty()) << c.name;
        EXPECT_TRUE(fs::is_empty(s.work)) << c.name;
    }
    // With the file gone the whole message is compared, including the system's reason. Listing
    // reports the failure in its result as well.
    fs::remove(s.archive);
    Unpacked missing = unpack(s.archive, {"gljg.txt"}, s.options());
    EXPECT_EQ(missing.error(), "无法打开压缩文件“" + s.archive.string() + "”：文件或文件夹不存在");
    EXPECT_FALSE(list_members(s.archive).ok());
}

TEST(Unpack, RefusesExpectedNamesThatAreNotBareOrRepeat) {
    Place s;
    write_bytes(s.archive, make_zip({{"gljg.txt", "1"}}));
    // Only the first list needs its type written out: the element type is deduced from it, and the
    // bare braces convert to it. The last list repeats a name that differs only in case.
    for (const std::vector<std::string>& expected :
         {std::vector<std::string>{"../gljg.txt"}, {"a/b"}, {""}, {"gljg.txt", "GLJG.TXT"}}) {
        // The archive is valid and holds gljg.txt, so the failure can come only from the expected
        // names.
        Unpacked got = unpack(s.archive, expected, s.options());
        EXPECT_FALSE(got.ok()) << expected.front();
        EXPECT_TRUE(fs::is_empty(s.work));
    }
}
