/*
 * Drives Document through its whole path: a package is built from XML text, opened, written to by
 * bookmark name, saved, and read back by python3-docx or as raw zip members. Most of the bookmark
 * tests share one body that puts bookmarks in the places where replacing a range is hard, and each
 * test opens its own copy in a scratch folder. The remaining tests cover failures: what is
 * reported, that nothing is written, and that a refused save leaves the folder as it was. Tests
 * that need python3-docx skip themselves when it is not installed.
 */
#include "runtime/office/document.h"

#include <gtest/gtest.h>

#include "runtime/sys/paths.h"
#include "tests/runtime/office/docx.h"
#include "tests/support/python_readers.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;
using namespace rt::office;
using rt::office::testing::Package;
using rt::office::testing::read_back;
using rt::office::testing::write_package;

namespace {

// Both arguments go into the XML unescaped, so props must be well-formed elements and text must
// hold no markup characters. The preserve attribute keeps the blanks at the edges of texts such as
// "Before ", which the expected paragraph texts count on.
std::string run(std::string_view props, std::string_view text) {
    // Empty props leave out w:rPr altogether, and read_back then prints no tags after the
    // bookmark's text.
    std::string rpr = props.empty() ? "" : "<w:rPr>" + std::string(props) + "</w:rPr>";
    return "<w:r>" + rpr + "<w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
}

// A bookmark is a pair of empty elements tied by id, not an element around its text, so it can
// open in one paragraph and close in another. Ids must differ within a package, because read_back
// tracks the open bookmarks by id.
std::string start(int id, std::string_view name) {
    return "<w:bookmarkStart w:id=\"" + std::to_string(id) + "\" w:name=\"" + std::string(name) +
           "\"/>";
}

std::string end(int id) {
    return "<w:bookmarkEnd w:id=\"" + std::to_string(id) + "\"/>";
}

// Bookmarks in each of the places a template puts them.
const Package places{
    .body =
        // across three runs, inside a paragraph
    "<w:p>" + run("", "Before ") + start(1, "three") + run("<w:b/>", "one") + run("<w:i/>", "two") +
    run("", "three") + end(1) + run("", " after") +
    "</w:p>"
    // in a table cell
    "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc><w:tcPr/>"
    "<w:p>" +
    start(2, "cell") + run("<w:sz w:val=\"28\"/>", "old cell") + end(2) +
    "</w:p></w:tc></w:tr></w:tbl>"
    // collapsed, after a run
    "<w:p>" +
    run("<w:u w:val=\"single\"/>", "lead") + start(3, "collapsed") + end(3) + run("", "tail") +
    "</w:p>"
    // at a paragraph's start and at its end
    "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" +
    start(4, "first") + run("<w:color w:val=\"FF0000\"/>", "first") + end(4) + run("", " middle ") +
    start(5, "last") + run("<w:strike/>", "last") + end(5) +
    "</w:p>"
    // nested
    "<w:p>" +
    start(6, "outer") + run("", "A ") + start(7, "inner") + run("<w:b/>", "B") + end(7) +
    run("", " C") + end(6) +
    "</w:p>"
    // across three paragraphs
    "<w:p>" +
    run("", "Kept ") + start(8, "paragraphs") + run("<w:i/>", "one") + "</w:p><w:p>" +
    run("", "two") + "</w:p><w:p>" + run("", "three") + end(8) + run("", " kept") + "</w:p>",
};

}  // namespace

// Seven of the eight bookmarks are written in one document before it is saved, so an earlier write
// must not disturb the ranges of later ones. The outer bookmark is left out on purpose: its text
// has to change through the inner one.
TEST(Document, WritesReplaceEachKindOfRangeByOneFormattedRun) {
    if (!vemo9test::have_python_module("docx")) GTEST_SKIP() << "python3-docx not installed";
    Scratch dir;
    Document doc(write_package(dir / "t.docx", places));
    ASSERT_TRUE(doc.opened().ok()) << doc.opened().message;
    struct Write {
        const char* bookmark;
        std::string text;
    };
    // Each text adds its own difficulty: markup characters, the three kinds of line end, tabs,
    // blanks at the edges, and characters that XML cannot hold.
    const std::vector<Write> writes = {
        {"three", "<&>\"'"},
        {"cell", "第一行\r\n第二行"},
        {"collapsed", "\tx\ty"},
        {"first", "\u3000\u3000标题 "},
        {"last", "a\rb\nc"},
        {"inner", "中\x01\x0B文\xEF\xBF\xBE"},  // control characters and U+FFFE are dropped
        {"paragraphs", "  blanks  "},
    };
    for (const auto& w : writes) {
        Outcome done = doc.write(w.bookmark, w.text);
        EXPECT_TRUE(done.ok()) << w.bookmark << ": " << done.message;
    }
    ASSERT_TRUE(doc.save_as(dir / "out.docx").ok());
    // The tags after a text show whose format the new run took: that of the range's first run
    // ("three" was bold, italic and plain, and stays bold), or of the run before a collapsed
    // bookmark ("lead" gives u). "\r\n" counts as one break, as do a lone "\r" and a lone "\n".
    // The last line lists body paragraphs only, so the table cell is absent, and the three
    // paragraphs of "paragraphs" have become one that keeps the text on both sides of the range.
    EXPECT_EQ(read_back(dir / "out.docx"),
              R"(["three", "<&>\"'", "b"]
["cell", "第一行\n第二行", "sz"]
["collapsed", "\tx\ty", "u"]
["first", "　　标题 ", "color"]
["last", "a\nb\nc", "strike"]
["outer", "A 中文 C"]
["inner", "中文", "b"]
["paragraphs", "  blanks  ", "i"]
["Before <&>\"' after", "lead\tx\tytail", "　　标题  middle a\nb\nc", "A 中文 C", "Kept   blanks   kept"]
)");
}

// Writing must leave the bookmark itself in place around the new text, or the second write to the
// same name would find nothing to replace.
TEST(Document, WritingAgainOrAroundAnotherBookmarkKeepsEveryBookmark) {
    if (!vemo9test::have_python_module("docx")) GTEST_SKIP() << "python3-docx not installed";
    Scratch dir;
    Document doc(write_package(dir / "t.docx", places));
    ASSERT_TRUE(doc.write("three", "first time").ok());
    ASSERT_TRUE(doc.write("three", "second").ok());
    ASSERT_TRUE(doc.write("outer", "O").ok());  // the inner bookmark stays, empty, at its start
    ASSERT_TRUE(doc.write("inner", "I").ok());
    ASSERT_TRUE(doc.save_as(dir / "out.docx").ok());
    std::string got = read_back(dir / "out.docx");
    EXPECT_NE(got.find(R"(["three", "second", "b"])"), std::string::npos) << got;
    // "O" replaced everything in the outer range and left the inner bookmark collapsed before it,
    // so the later "I" lands in front and the outer text reads "IO".
    EXPECT_NE(got.find(R"(["outer", "IO"])"), std::string::npos) << got;
    EXPECT_NE(got.find(R"(["inner", "I"])"), std::string::npos) << got;
    EXPECT_EQ(doc.bookmarks().size(), 8u);
}

// WordprocessingML allows runs in a paragraph but not directly in a body, table or row, so a
// bookmark that lies between such blocks needs a paragraph found for its text.
TEST(Document, BookmarksOutsideParagraphsPutTheTextIntoOne) {
    if (!vemo9test::have_python_module("docx")) GTEST_SKIP() << "python3-docx not installed";
    Scratch dir;
    // Around whole paragraphs, around a table cell from its row, and collapsed in a row.
    Package p{.body = start(1, "block") + "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>" +
                      run("<w:i/>", "one") + "</w:p><w:p>" + run("", "two") + "</w:p>" + end(1) +
                      "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr>" +
                      start(2, "row") + "<w:tc><w:p>" + run("<w:b/>", "cell") + "</w:p></w:tc>" +
                      end(2) + "</w:tr><w:tr>" + start(3, "collapsed") + end(3) + "<w:tc><w:p>" +
                      run("", "kept") + "</w:p></w:tc></w:tr></w:tbl>" + "<w:p/>"};
    Document doc(write_package(dir / "t.docx", p));
    ASSERT_TRUE(doc.write("block", "X").ok());
    ASSERT_TRUE(doc.write("row", "Y").ok());
    ASSERT_TRUE(doc.write("collapsed", "Z").ok());
    ASSERT_TRUE(doc.save_as(dir / "out.docx").ok());
    // The two paragraphs of "block" merge into one that takes the italic of the first. The empty
    // string after "X" is the closing empty paragraph of the body.
    EXPECT_EQ(read_back(dir / "out.docx"), R"(["block", "X", "i"]
["row", "Y", "b"]
["collapsed", "Z"]
["X", ""]
)");
    // Word rejects misplaced blocks that python3-docx may read without complaint, so the script
    // also searches for paragraphs or runs sitting directly in the table or a row. The expected
    // empty list means none were found. "Z" went into the first paragraph of the cell after its
    // bookmark, ahead of "kept".
    std::string cells = vemo9test::run_python(dir / "out.docx", R"(import sys, docx
t = docx.Document(sys.argv[1]).tables[0]
print([[c.text for c in row.cells] for row in t.rows])
print(t._tbl.xpath('./w:tr/w:p | ./w:p | ./w:r | ./w:tr/w:r'))
)");
    EXPECT_EQ(cells, "[['Y'], ['Zkept']]\n[]\n");
}

TEST(Document, BookmarksAndTheCapacityOfANumberedFamily) {
    Scratch dir;
    std::string body = "<w:p>" + start(0, "_GoBack") + end(0);
    int id = 1;
    // The comma operator raises id in the same statement, so the five bookmarks get ids 1 to 5,
    // clear of 0 before them and 9 in the header.
    for (const char* name : {"item_180_1", "item_180_2", "item_180_3", "item_180_5", "Title"})
        body += start(id, name) + run("", name) + end(id), ++id;
    Package p{.body = body + "</w:p>",
              .header = "<w:p>" + start(9, "in_header") + end(9) + "</w:p>"};
    // The header declared twice is still one part.
    p.extra_overrides = {
        R"(<Override PartName="/WORD/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"};
    Document doc(write_package(dir / "t.docx", p));
    ASSERT_TRUE(doc.opened().ok()) << doc.opened().message;
    // Names come in document order, the body before the header. The header's name appears once
    // although its part is declared twice, in paths that differ in letter case.
    EXPECT_EQ(doc.bookmarks(),
              (std::vector<std::string>{"_GoBack", "item_180_1", "item_180_2", "item_180_3",
                                        "item_180_5", "Title", "in_header"}));
    // Capacity counts the unbroken run from 1: numbers 1, 2 and 3 exist and 4 does not, so 5 adds
    // nothing.
    EXPECT_EQ(doc.capacity("item_180_"), 3);
    EXPECT_EQ(doc.capacity("item_190_"), 0);
    EXPECT_TRUE(doc.has_bookmark("in_header"));
    EXPECT_TRUE(doc.has_bookmark("title"));  // as Word finds them, letter case aside
    EXPECT_FALSE(doc.has_bookmark("item_180_4"));
    // A header's bookmark takes text as the body's do.
    ASSERT_TRUE(doc.write("in_header", "页眉").ok());
    ASSERT_TRUE(doc.save_as(dir / "out.docx").ok());
    Document again(dir / "out.docx");
    EXPECT_EQ(again.bookmarks(), doc.bookmarks());
    rt::archive::ZipMembers saved = rt::archive::read_zip_members(dir / "out.docx");
    // Four members are in every package and the header is the fifth, hence index 4 below. The
    // second declaration must not add a member.
    ASSERT_EQ(saved.members.size(), 5u);
    EXPECT_NE(saved.members[4].bytes.find("页眉"), std::string::npos) << saved.members[4].bytes;
}

// A failed opening is kept in the document: later writes and saves return the same message instead
// of touching the disk, and the bookmark list is empty.
TEST(Document, OpeningFailuresSayWhichAndEveryLaterCallFailsAlike) {
    Scratch dir;
    const std::string vba_type = "application/vnd.ms-office.vbaProject";
    struct Case {
        fs::path file;
        Failure failure;
        std::string message;
        std::string why = "";  // in the reason
    };
    // The files are created while this list is being initialised, so they all exist before the
    // loop opens the first one. A case without a fourth value has an empty why, which find locates
    // at position 0 in any reason, so that check then passes.
    const std::vector<Case> cases = {
        {dir / "missing.docx", Failure::template_missing, "找不到Word模板文件：missing.docx"},
        {dir.mkdir("folder.docx"), Failure::template_missing, "找不到Word模板文件：folder.docx"},
        {dir.write("text.docx", "plain text"), Failure::not_a_document,
         "Word模板文件text.docx不是Word文档"},
        {[&] {
             // A sound zip archive that lacks the parts of a Word package, unlike the plain text
             // before it, which is no archive at all.
             rt::archive::write_zip_members(dir / "zip.docx", {{"readme.txt", "a zip"}});
             return dir / "zip.docx";
         }(),
         Failure::not_a_document, "Word模板文件zip.docx不是Word文档"},
        {write_package(dir / "macros.docm",
                       {.body = "<w:p/>",
                        .main_type = "application/vnd.ms-word.document.macroEnabled.main+xml"}),
         Failure::not_a_document, "Word模板文件macros.docm不是Word文档", "含有宏"},
        {write_package(
             dir / "vba.docx",
             {.body = "<w:p/>",
              .extra = {{"word/vbaProject.bin", "\xD0\xCF\x11\xE0"}},
              .extra_overrides = {R"(<Override PartName="/word/vbaProject.bin" ContentType=")" +
                                  vba_type + R"("/>)"}}),
         Failure::not_a_document, "Word模板文件vba.docx不是Word文档", "含有宏"},
        {write_package(dir / "broken.docx", {.body = "<w:p>"}), Failure::not_a_document,
         "Word模板文件broken.docx不是Word文档"},
    };
    for (const auto& c : cases) {
        Document doc(c.file);
        EXPECT_EQ(doc.opened().failure, c.failure) << c.file;
        EXPECT_EQ(doc.opened().message, c.message);
        EXPECT_EQ(doc.opened().subject, c.file.filename().string());
        EXPECT_NE(doc.opened().reason.find(c.why), std::string::npos) << doc.opened().reason;
        EXPECT_TRUE(doc.bookmarks().empty());
        EXPECT_EQ(doc.write("a", "b").message, c.message);
        EXPECT_EQ(doc.save_as(dir / "out.docx").message, c.message);
    }
    // Seven save attempts went to this one path, and none may have created it.
    EXPECT_FALSE(fs::exists(dir / "out.docx"));
}

TEST(Document, AMissingBookmarkIsNamedAndChangesNothing) {
    Scratch dir;
    Document doc(write_package(dir / "t.docx", places));
    Outcome missing = doc.write("fzjg", "x");
    EXPECT_EQ(missing.failure, Failure::bookmark_missing);
    EXPECT_EQ(missing.subject, "fzjg");
    EXPECT_EQ(missing.message, "Word模板文件t.docx中没有书签：fzjg");
    // The document that saw the failed write and a freshly opened one are saved side by side.
    // Equal bytes show that the failed write changed nothing, and they also need saving to give
    // the same output for the same input.
    ASSERT_TRUE(doc.save_as(dir / "a.docx").ok());
    ASSERT_TRUE(Document(dir / "t.docx").save_as(dir / "b.docx").ok());
    EXPECT_EQ(Scratch::read(dir / "a.docx"), Scratch::read(dir / "b.docx"));
}

TEST(Document, SavingMakesADocumentReplacesWholeAndLeavesNothingOnFailure) {
    Scratch dir;
    Package t = places;
    t.main_type = rt::office::testing::template_type;
    Document doc(write_package(dir / "t.dotx", t));
    ASSERT_TRUE(doc.opened().ok()) << doc.opened().message;

    // An existing, larger file is replaced whole; the template type became the document's.
    dir.write("out.docx", std::string(1 << 20, 'x'));
    // The old file is 1 MiB, far larger than the new document, so bytes left over from it would
    // follow the archive's end.
    ASSERT_TRUE(doc.save_as(dir / "out.docx").ok());
    rt::archive::ZipMembers saved = rt::archive::read_zip_members(dir / "out.docx");
    ASSERT_TRUE(saved.ok()) << saved.error;
    // The fixture puts [Content_Types].xml first and the check expects saving to keep that order.
    EXPECT_NE(saved.members[0].bytes.find(rt::office::testing::document_type), std::string::npos);
    EXPECT_EQ(saved.members[0].bytes.find(rt::office::testing::template_type), std::string::npos);
    EXPECT_TRUE(Document(dir / "out.docx").opened().ok());

    rt::sys::ProtectedFiles protect;
    // Only the database's own name is registered, yet the cases below expect its "-WAL" companion
    // to be refused too, and in capitals.
    protect.add_database(dir / "vemo9.db");
    protect.add(dir / "vemo9.ini");
    fs::create_directory(dir / "taken.docx");
    const std::vector<std::pair<fs::path, std::string>> refused = {
        {dir / "vemo9.db", "vemo9.db"},
        {dir / "VEMO9.DB-WAL", "VEMO9.DB-WAL"},
        {dir / "vemo9.ini", "vemo9.ini"},
        {dir / "taken.docx", "taken.docx"},                       // the rename fails after writing
        {dir / "out.docx" / "in-a-file.docx", "in-a-file.docx"},  // no such folder
    };
    for (const auto& [target, name] : refused) {
        Outcome got = doc.save_as(target, &protect);
        EXPECT_EQ(got.failure, Failure::save_failed) << target;
        EXPECT_EQ(got.subject, name);
        EXPECT_FALSE(got.reason.empty());
        EXPECT_EQ(got.message, "不能写入Word文档" + name + "：" + got.reason);
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path()))
        left.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    // The refused saves left no temporary file and created neither protected file, and the earlier
    // out.docx is still there.
    EXPECT_EQ(left, (std::vector<std::string>{"out.docx", "t.dotx", "taken.docx"}));
    EXPECT_TRUE(fs::is_empty(dir / "taken.docx"));
}
