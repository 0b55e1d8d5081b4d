// The registration form's Word export into real documents: a complete record of each category
// filled into the shipped template, saved as djby.docx or djbrj.docx in the application
// directory, read back with python3-docx bookmark by bookmark, and converted to PDF by
// LibreOffice, whose text shows the values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/python_readers.h"
#include "tests/support/scratch.h"
#include "tests/vemo9_vuzo/printing/print_window_fixture.h"

using namespace printingtest;
using rt::ui::Window;

namespace {

// Every bookmark's text, one "name<TAB>text" line each (line breaks as "\n").
const char* bookmark_texts = R"(import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
open_ = {}
names = {}
texts = {}
for el in d.element.body.iter():
    if el.tag == qn('w:bookmarkStart'):
        i = el.get(qn('w:id')); names[i] = el.get(qn('w:name')); open_[i] = True
        texts.setdefault(names[i], '')
    elif el.tag == qn('w:bookmarkEnd'):
        open_.pop(el.get(qn('w:id')), None)
    elif el.tag in (qn('w:t'), qn('w:tab'), qn('w:br')):
        piece = el.text or '' if el.tag == qn('w:t') else ('\t' if el.tag == qn('w:tab') else '\\n')
        for i in open_:
            texts[names[i]] += piece
for n, t in texts.items():
    print(n + '\t' + t)
)";

// Cuts each line the script prints at its first tab, so further tabs stay in the value. Text
// inside nested bookmarks is added to every one open at that point, and a line break arrives as a
// backslash and an n, which keeps each bookmark on one line.
std::map<std::string, std::string> read_bookmarks(const std::filesystem::path& docx) {
    std::map<std::string, std::string> out;
    std::istringstream lines(vemo9test::run_python(docx, bookmark_texts));
    std::string line;
    while (std::getline(lines, line)) {
        auto tab = line.find('\t');
        // A bookmark without text still prints its tab and so maps to an empty string; a line with
        // no tab is dropped.
        if (tab != std::string::npos) out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return out;
}

// The PDF's text that LibreOffice makes of the document (a private profile in the folder).
std::string pdf_text(const std::filesystem::path& docx) {
    const auto dir = docx.parent_path();
    const std::string profile = "file://" + (dir / "lo-profile").string();
    // The && chain makes the exit status nonzero as soon as one step fails. soffice names its
    // output after the document's stem, so djby.docx becomes djby.pdf, which pdftotext finds by
    // relative name thanks to the leading cd.
    std::string cmd =
        "cd '" + dir.string() + "' && soffice --headless -env:UserInstallation=" + profile +
        " --convert-to pdf --outdir '" + dir.string() + "' '" + docx.string() +
        "' >/dev/null 2>&1 && pdftotext -layout '" + docx.stem().string() + ".pdf' out.txt";
    // A fatal ASSERT would not compile here, because it expands to a bare return and this function
    // returns a string.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return Scratch::read(dir / "out.txt");
}

}  // namespace

TEST(DjbWordDocuments, CompleteRecordsReadBackAndConverted) {
    if (!vemo9test::have_python_module("docx") || std::system("which soffice >/dev/null") != 0)
        GTEST_SKIP() << "python3-docx or LibreOffice missing";
    struct Case {
        const char* listed;
        const char* document;
        std::map<std::string, std::string> expect;
        const char* shown;  // a text the PDF shows
    };
    // One stored value can feed several bookmarks: item_121yy, item_121mm and item_121dd pad the
    // parts of a date ("03"), while djrq_mm gives the same month as a plain number ("3"). item_3c
    // and item_9c repeat item_3 and item_9.
    const Case cases[] = {
        {"1",
         "djby.docx",
         {{"item_3", "高效节能换热器"},
          {"item_3c", "高效节能换热器"},
          {"brq", "2004.05"},
          {"erq", "2006.11"},
          {"item_121yy", "2017"},
          {"item_121mm", "03"},
          {"item_121dd", "08"},
          {"djrq_mm", "3"},
          {"item_126", "国家计划：科技支撑计划"},
          {"item_2", "国内领先"},
          {"item_151_1", "13"},
          {"zytj", "协议定价、其他：自行转化"},
          {"item_62", "独立科研机构"},
          {"item_64", "北京市"},
          {"item_9", "北京热工研究所"},
          {"item_9c", "北京热工研究所"},
          {"item_180_1", "张三"},
          {"item_183_3", "中国工程院院士"},
          {"item_192_1", "孙一"},
          {"item_170_2", "合作单位2"},
          {"patent_no_1", "ZL201510000001.1"},
          {"patent_nam_6", "一种翅片"}},
         "高效节能换热器"},
        {"3",
         "djbrj.docx",
         {{"item_3", "高效节能换热器"},
          {"item_3c", "高效节能换热器"},
          {"brq", "2004.05"},
          {"item_121yy", "2017"},
          {"item_21", "验收"},
          {"item_62", "独立科研机构"},
          {"item_9c", "北京热工研究所"},
          {"item_180_2", "李四"},
          {"item_198_1", "中国科学院院士"}},
         "北京热工研究所"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        in_print_window("w_vemo_print", c.listed, [&](Pages& p, Window&) {
            const char* key = std::string(c.listed) == "1" ? applied : theory;
            // These feed two composed texts of the first case: code 05 supplies what follows the
            // colon in item_126, and the free text ends zytj after "其他：".
            p.sql("UPDATE vemo SET gjkjjh = '05', zytj_qt_sm = '自行转化' WHERE item_4 = ?", {key});
            p.r.d.at("w_vemo_print").click("cb_word");
            const auto docx = p.r.dir / c.document;
            // A failed ASSERT returns from this lambda alone, not from the test body.
            ASSERT_TRUE(std::filesystem::exists(docx));
            ASSERT_EQ(p.r.d.documents().size(), 1u);
            EXPECT_EQ(p.r.d.documents().front(), docx.string());
            const auto texts = read_bookmarks(docx);
            for (const auto& [bookmark, text] : c.expect) {
                // The lookup is asserted before it is dereferenced, so a bookmark absent from the
                // document is reported by name.
                auto it = texts.find(bookmark);
                ASSERT_NE(it, texts.end()) << bookmark;
                EXPECT_EQ(it->second, text) << bookmark;
            }
            EXPECT_NE(pdf_text(docx).find(c.shown), std::string::npos);
        });
    }
}

// Two clicks in one window: the first saves the document but fails to open it, the second finds no
// template. Each box is announced before the click that raises it.
TEST(DjbWordDocuments, ADocumentTheDesktopCannotOpenStaysSavedAndAMissingTemplateIsNamed) {
    in_print_window("w_vemo_print", "1", [&](Pages& p, Window& w) {
        const auto docx = p.r.dir / "djby.docx";
        p.r.d.fail_documents(true);
        p.r.d.expect_box({"系统提示信息",
                          "Word文档已保存为" + docx.string() + "，但不能用桌面的默认程序打开它"});
        p.r.d.at("w_vemo_print").click("cb_word");
        EXPECT_TRUE(std::filesystem::exists(docx));
        p.r.d.fail_documents(false);
        // The first click left djby.docx behind. It has to go, or the later check that no document
        // exists could not tell whether the second click made one.
        std::filesystem::remove(docx);
        std::filesystem::remove(p.r.dir / "djbmby.docx");
        p.r.d.expect_box({"错误", "找不到Word模板文件：djbmby.docx"});
        p.r.d.at("w_vemo_print").click("cb_word");
        EXPECT_FALSE(std::filesystem::exists(p.r.dir / "djby.docx"));
        // Neither the refused opening nor the export without a template counts as an opened
        // document.
        EXPECT_TRUE(p.r.d.documents().empty());
        EXPECT_TRUE(w.enabled());
        EXPECT_EQ(w.control("st_4").text(), " ");
    });
}
