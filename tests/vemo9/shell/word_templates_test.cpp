// The shipped Word templates as the set-up assembles them: packages that python3-docx opens,
// built from their source parts unchanged, each holding every bookmark its consumer writes.
#include "vemo9/shell/word_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <sstream>
#include <string_view>

#include "runtime/archive/zip_members.h"
#include "runtime/office/document.h"
#include "runtime/sys/resources.h"
#include "tests/support/python_readers.h"
#include "tests/support/scratch.h"
#include "vemo9/certificates/certificate_bookmarks.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9_vuzo/printing/djb_word_names.h"

namespace {

// Each shipped template and the bookmarks its consumer writes (a range of std::string_view kept
// beside the consumer's code), one line per template.
struct Consumer {
    // The template's name without ".docx", as word_templates() gives it; the two are compared as
    // they stand.
    std::string_view name;
    // Only a view: the names must outlive this table.
    std::span<const std::string_view> bookmarks;
};
const Consumer consumers[] = {
    {"wcdwzs", vemo9::wcdwzs_bookmarks},
    {"wcrzs", vemo9::wcrzs_bookmarks},
    {"djbmby", vemo9_vuzo::djb_word_bookmarks("djbmby.docx")},
    {"djbmbrj", vemo9_vuzo::djb_word_bookmarks("djbmbrj.docx")},
};

// The bookmark names of a .docx as python3-docx reads its main part, one a line.
constexpr const char* list_bookmarks = R"(import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
for b in d.element.body.iter(qn('w:bookmarkStart')):
    print(b.get(qn('w:name')))
)";

// Runs the script on the file and gathers its output, one name a line. The set drops order and
// repeats, as only presence matters here.
std::set<std::string> bookmarks_of(const std::filesystem::path& docx) {
    std::set<std::string> names;
    std::istringstream lines(vemo9test::run_python(docx, list_bookmarks));
    for (std::string line; std::getline(lines, line);)
        names.insert(line);
    return names;
}

TEST(WordTemplates, EveryShippedTemplateHoldsTheBookmarksItsConsumerWrites) {
    if (!vemo9test::have_python_module("docx")) GTEST_SKIP() << "python3-docx is not installed";
    Scratch scratch;
    const auto dir = scratch / "app";
    auto laid_out = vemo9::lay_out_application_directory(dir, {"Adm-1", "Sys-1"});
    ASSERT_TRUE(laid_out.ok) << laid_out.error;

    const auto shipped = vemo9::word_templates();
    // Both directions are checked: here every consumer has a shipped template, and in the next
    // loop every shipped template has a consumer. A template added on one side only therefore
    // fails.
    for (const Consumer& c : consumers)
        EXPECT_TRUE(std::ranges::any_of(shipped, [&](const auto& t) { return t.name == c.name; }))
            << c.name << " is not shipped";
    for (const auto& t : shipped) {
        SCOPED_TRACE(t.name);
        const auto* consumer =
            std::ranges::find_if(consumers, [&](const Consumer& c) { return c.name == t.name; });
        // Must stop the test, because the lines below dereference the iterator.
        ASSERT_NE(consumer, std::end(consumers)) << "no consumer's names for this template";
        // With an empty list the bookmark loop below would pass without checking anything.
        EXPECT_FALSE(consumer->bookmarks.empty());
        const auto file = dir / (t.name + ".docx");
        rt::office::Document document(file);
        ASSERT_TRUE(document.opened().ok()) << document.opened().message;
        const auto found = bookmarks_of(file);
        for (std::string_view name : consumer->bookmarks) {
            // Two independent readers must agree on each name: python3-docx here, the program's
            // own Document in the next check.
            EXPECT_TRUE(found.contains(std::string(name))) << "missing bookmark " << name;
            EXPECT_TRUE(document.has_bookmark(name)) << name;
        }
    }
}

TEST(WordTemplates, PackagesHoldTheSourcePartsUnchanged) {
    Scratch scratch;
    // The result is an error text, empty on success.
    ASSERT_EQ(vemo9::assemble_word_templates(scratch.path()), "");
    for (const auto& t : vemo9::word_templates()) {
        SCOPED_TRACE(t.name);
        auto read = rt::archive::read_zip_members(scratch / (t.name + ".docx"));
        ASSERT_TRUE(read.ok()) << read.error;
        ASSERT_FALSE(read.members.empty());
        // Checked on the list as read, since the set below loses the order of the members.
        EXPECT_EQ(read.members.front().name, "[Content_Types].xml");
        std::set<std::string> names;
        for (const auto& m : read.members) {
            names.insert(m.name);
            // The source key is the template's name, a slash and the member's path, for example
            // "wcdwzs/word/document.xml" for the member word/document.xml.
            auto source = rt::sys::find_resource("word", t.name + "/" + m.name);
            ASSERT_TRUE(source.has_value()) << m.name << " has no source part";
            EXPECT_EQ(m.bytes, *source) << m.name;
        }
        for (const char* part : {"_rels/.rels", "word/document.xml", "word/styles.xml",
                                 "word/_rels/document.xml.rels"})
            EXPECT_TRUE(names.contains(part)) << part;
        // The loop shows that each packaged member has a source; the count against the template's
        // own list shows that none was left out. A member packed twice counts once in the set.
        EXPECT_EQ(names.size(), t.members.size());
    }
}

}  // namespace
