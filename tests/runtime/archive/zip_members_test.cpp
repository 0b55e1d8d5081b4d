/*
 * Writes member lists to zip files and reads them back, from disk and from memory, then feeds the
 * reader archives it has to refuse. Success is an empty error text, and a refused archive yields
 * no members, not even the good ones before the bad one. Archives the writer would not produce
 * come from make_zip, which takes raw names, modes and flags. Reader and writer share the naming
 * rules, so the tests try bad names on both sides.
 */
#include "runtime/archive/zip_members.h"

#include <gtest/gtest.h>

#include "tests/runtime/archive/raw_zip.h"
#include "tests/support/python_readers.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;
using namespace rt::archive;
using rt::archive::testing::make_zip;
using rt::archive::testing::RawEntry;

namespace {

// Everything directly in `dir`.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Covers folders in names, a long compressible body, a non-ASCII name and an empty member. Tests
// compare by index, so the order counts.
const std::vector<ZipMember> package = {
    {"[Content_Types].xml", "<Types/>"},
    {"_rels/.rels", "<Relationships/>"},
    {"word/document.xml", std::string(200000, 'x') + "\r\n\t<&>"},
    {"word/media/图片.txt", "科技成果"},
    {"empty", ""},
};

}  // namespace

TEST(ZipMembers, RoundTripKeepsFolderNamesOrderAndBytesAndOtherToolsReadIt) {
    Scratch dir;
    fs::path zip = dir / "a.docx";
    // The writer returns its error text; an empty string means the file was written.
    ASSERT_EQ(write_zip_members(zip, package), "");

    ZipMembers got = read_zip_members(zip);
    ASSERT_TRUE(got.ok()) << got.error;
    // Has to be fatal, since the loop below indexes both lists by the same position.
    ASSERT_EQ(got.members.size(), package.size());
    for (std::size_t i = 0; i < package.size(); ++i) {
        EXPECT_EQ(got.members[i].name, package[i].name);
        EXPECT_EQ(got.members[i].bytes, package[i].bytes) << package[i].name;
    }
    // This overload takes the archive's bytes, and the second argument is the name that error
    // messages use for it.
    ZipMembers from_memory = read_zip_members(Scratch::read(zip), "a.docx");
    ASSERT_TRUE(from_memory.ok()) << from_memory.error;
    EXPECT_EQ(from_memory.members.size(), package.size());
    // Equal content gives equal bytes.
    ASSERT_EQ(write_zip_members(dir / "b.docx", package), "");
    // Holds only if nothing that varies between calls, such as the current time, goes into the
    // file.
    EXPECT_EQ(Scratch::read(dir / "b.docx"), Scratch::read(zip));
    // An archive without members reads back as one.
    ASSERT_EQ(write_zip_members(dir / "none.zip", {}), "");
    ZipMembers none = read_zip_members(dir / "none.zip");
    EXPECT_TRUE(none.ok()) << none.error;
    EXPECT_TRUE(none.members.empty());

    // Deflated, the non-ASCII name flagged as UTF-8, checksums right.
    EXPECT_EQ(vemo9test::run_python(zip, R"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
for i in z.infolist():
    print(i.filename, i.compress_type, i.flag_bits & 0x800)
)"),
              "[Content_Types].xml 8 0\n_rels/.rels 8 0\nword/document.xml 8 0\n"
              "word/media/图片.txt 8 2048\nempty 8 0\n");
}

TEST(ZipMembers, FolderEntriesAreSkipped) {
    // The folder entry is marked both by its trailing slash and by its directory mode.
    std::string bytes = make_zip({{"word/", "", 040755}, {"word/document.xml", "<w/>"}});
    ZipMembers got = read_zip_members(bytes, "a.docx");
    ASSERT_TRUE(got.ok()) << got.error;
    ASSERT_EQ(got.members.size(), 1u);
    EXPECT_EQ(got.members[0].name, "word/document.xml");
}

TEST(ZipMembers, HostileArchivesAreRefusedWhole) {
    struct Case {
        const char* what;
        std::vector<RawEntry> entries;
    };
    // The first case puts a good member before the bad one, to show that nothing is kept.
    // "word/../../x" goes down one level and up two, so it ends above the root. Mode 0120777 is a
    // symbolic link, 0060644 a block device, and flag 0x1 marks encryption.
    const std::vector<Case> cases = {
        {"up", {{"ok.xml", "a"}, {"../x", "b"}}},
        {"up inside", {{"word/../../x", "b"}}},
        {"absolute", {{"/x", "b"}}},
        {"backslash", {{"a\\b", "b"}}},
        {"control character", {{"a\x01z", "b"}}},
        {"not UTF-8", {{"wo\xFFrd/x", "b"}}},
        {"twice", {{"word/a.xml", "1"}, {"word/a.xml", "2"}}},
        {"twice in other case", {{"Word/A.xml", "1"}, {"word/a.xml", "2"}}},
        {"link", {{"x", "/etc/passwd", 0120777}}},
        {"special file", {{"x", "", 0060644}}},
        {"encrypted", {{"x", "secret", 0100644, 0x1}}},
    };
    for (const auto& c : cases) {
        ZipMembers got = read_zip_members(make_zip(c.entries), "in.docx");
        EXPECT_FALSE(got.ok()) << c.what;
        EXPECT_TRUE(got.members.empty()) << c.what;
        EXPECT_NE(got.error.find("“in.docx”"), std::string::npos) << c.what << ": " << got.error;
    }
}

TEST(ZipMembers, BoundsRefuseBombsAndCrowds) {
    Scratch dir;
    // 8 MB of zeros deflate to a few KB.
    ASSERT_EQ(write_zip_members(dir / "bomb.zip", {{"a", "x"}, {"b", std::string(8 << 20, '\0')}}),
              "");
    EXPECT_LT(fs::file_size(dir / "bomb.zip"), 64u << 10);
    // The limit is 1 MB against 8 MB and one byte. Member "a" would fit by itself but is dropped
    // with the rest.
    ZipMembers bomb = read_zip_members(dir / "bomb.zip", {.max_total_size = 1 << 20});
    EXPECT_TRUE(bomb.members.empty());
    EXPECT_NE(bomb.error.find("1 MB 的总大小上限"), std::string::npos) << bomb.error;
    EXPECT_TRUE(read_zip_members(dir / "bomb.zip", {.max_total_size = 9 << 20}).ok());

    std::vector<RawEntry> crowd;
    // Eleven members exceed the limit of 10; after pop_back exactly ten remain and are accepted,
    // so the limit is inclusive.
    for (int i = 0; i < 11; ++i)
        crowd.push_back({"m" + std::to_string(i), ""});
    ZipMembers many = read_zip_members(make_zip(crowd), "in.docx", {.max_members = 10});
    EXPECT_NE(many.error.find("10 个的上限"), std::string::npos) << many.error;
    crowd.pop_back();
    EXPECT_TRUE(read_zip_members(make_zip(crowd), "in.docx", {.max_members = 10}).ok());
}

TEST(ZipMembers, UnreadableOrDamagedArchivesSayWhich) {
    Scratch dir;
    std::string zip = make_zip({{"a.xml", "<a/>"}});
    // The first two cannot be opened as files, the others open but are no complete zip. The end
    // record of a zip without a comment is 22 bytes long, so cutting 10 bytes breaks it.
    const std::vector<std::pair<fs::path, const char*>> cases = {
        {dir / "missing.zip", "无法打开压缩文件"},
        {dir.mkdir("folder.zip"), "无法打开压缩文件"},
        {dir.write("text.zip", "not a zip at all"), "已损坏"},
        {dir.write("empty.zip", ""), "已损坏"},
        {dir.write("cut.zip", zip.substr(0, zip.size() - 10)), "已损坏"},
    };
    for (const auto& [path, text] : cases) {
        ZipMembers got = read_zip_members(path);
        EXPECT_NE(got.error.find(text), std::string::npos) << path << ": " << got.error;
        EXPECT_NE(got.error.find(path.string()), std::string::npos) << got.error;
    }
}

TEST(ZipMembers, WritingReplacesWholeOrLeavesEverythingAsItWas) {
    Scratch dir;
    fs::path zip = dir / "a.docx";
    ASSERT_EQ(write_zip_members(zip, package), "");
    // Writing replaces the archive instead of adding to it: the five members of package give way
    // to this one.
    ASSERT_EQ(write_zip_members(zip, {{"word/document.xml", "<new/>"}}), "");
    ZipMembers got = read_zip_members(zip);
    ASSERT_EQ(got.members.size(), 1u);
    EXPECT_EQ(got.members[0].bytes, "<new/>");

    // Names that reading would refuse are not written.
    for (const auto& bad : std::vector<std::vector<ZipMember>>{{{"../x", "a"}},
                                                               {{"/x", "a"}},
                                                               {{"a\\b", "a"}},
                                                               {{"", "a"}},
                                                               {{"a", "1"}, {"A", "2"}}}) {
        // The message names the target file, not just the bad member.
        std::string error = write_zip_members(zip, bad);
        EXPECT_NE(error.find(zip.string()), std::string::npos) << error;
    }
    // The single member from the earlier write is still there, so the refused writes left the
    // target alone.
    EXPECT_EQ(read_zip_members(zip).members.size(), 1u);

    // A target that cannot be renamed over (a folder) fails after the content was written: no
    // temporary file remains beside it.
    fs::create_directory(dir / "taken.docx");
    EXPECT_NE(write_zip_members(dir / "taken.docx", package), "");
    // Here the parent of the target is a regular file, so nothing can be created under it.
    EXPECT_NE(write_zip_members(dir / "a.docx" / "in-a-file.docx", package), "");
    // A leftover temporary file would show up in this listing as a third name.
    EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"a.docx", "taken.docx"}));
    EXPECT_TRUE(fs::is_empty(dir / "taken.docx"));
}
