// The certificates' Word documents made by 生成word文档: both kinds filled at their twelve
// bookmarks and read back with python3-docx, the refusals and failures that leave no document,
// and a filled document that LibreOffice turns into a PDF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "runtime/archive/zip_members.h"
#include "runtime/office/document.h"
#include "runtime/ui/window.h"
#include "tests/support/python_readers.h"
#include "tests/vemo9/certificates/certificate_fixture.h"
#include "vemo9/shell/word_templates.h"

namespace {

using namespace certificatetest;

// What python3-docx finds at each bookmark of the main part: the text between its start and
// its end (line breaks as "\n", tabs as "\t") and the size of its first run, one bookmark a
// line: name, size, text, separated by tabs.
constexpr const char* read_bookmarks = R"(import sys, docx
from docx.oxml.ns import qn
body = docx.Document(sys.argv[1]).element.body
open_marks, found = {}, {}
for el in body.iter():
    if el.tag == qn('w:bookmarkStart'):
        name = el.get(qn('w:name'))
        open_marks[el.get(qn('w:id'))] = name
        found[name] = {'text': '', 'size': None}
    elif el.tag == qn('w:bookmarkEnd'):
        open_marks.pop(el.get(qn('w:id')), None)
    elif el.tag == qn('w:r'):
        for name in open_marks.values():
            if 'run' not in found[name]:
                found[name]['run'] = True
                size = el.find(qn('w:rPr') + '/' + qn('w:sz'))
                found[name]['size'] = size.get(qn('w:val')) if size is not None else None
    elif el.tag == qn('w:t'):
        for name in open_marks.values():
            found[name]['text'] += el.text or ''
    elif el.tag in (qn('w:br'), qn('w:cr'), qn('w:tab')) and el.getparent().tag == qn('w:r'):
        for name in open_marks.values():
            found[name]['text'] += '\t' if el.tag == qn('w:tab') else '\n'
for name, f in found.items():
    print(name + '\t' + (f['size'] or '-') + '\t' + f['text'].replace('\n', '\\n'))
)";

// One bookmark as the script reports it. Word counts w:sz in half points, so the size "28" means
// 14 points.
struct Mark {
    std::string size;  // of the first run, "-" when it has none
    std::string text;
};

// Runs the script on the document and splits its lines at the first two tabs. Line breaks inside a
// text stay as the two characters \n, so one bookmark never spreads over several lines.
std::map<std::string, Mark> marks_of(const std::filesystem::path& docx) {
    std::map<std::string, Mark> marks;
    std::istringstream lines(vemo9test::run_python(docx, read_bookmarks));
    for (std::string line; std::getline(lines, line);) {
        // For "month", tab, "28", tab, "5" this gives a = 5 and b = 8: name "month", size "28",
        // text "5". With no tab at all a + 1 wraps to 0, the second search finds nothing either,
        // and the line is skipped.
        auto a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        // The text runs to the end of the line, so further tabs inside it are kept.
        marks[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }
    return marks;
}

// Drops the sizes, so that a whole document can be compared with one map: a bookmark that is
// missing, or one too many, then fails just as a wrong text does.
std::map<std::string, std::string> texts_of(const std::filesystem::path& docx) {
    std::map<std::string, std::string> texts;
    for (auto& [name, mark] : marks_of(docx))
        texts[name] = mark.text;
    return texts;
}

bool have_docx() {
    return vemo9test::have_python_module("docx");
}

// Adds a completing person to the test record. `rank` becomes item_187, and a null `work_unit` is
// stored as null, which lets a test tell a missing unit from a padded one.
void add_person(AppRun& r, int rank, const char* name, rt::Value work_unit) {
    r.sql(
        "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180, item_185) "
        "VALUES (?, '110', ?, ?, ?)",
        {item_4, rt::Value(std::int64_t{rank}), name, work_unit});
}

// The code 110 is also the item_dqdm of the rows these tests insert; the certificates then name
// 北京市 as the place.
void with_province(AppRun& r) {
    r.sql("INSERT INTO province (province_id, province_name) VALUES ('110', '北京市')");
}

// The template `name` of the application directory rewritten with `change` applied to its
// main part.
void change_template(AppRun& r, const std::string& name,
                     const std::function<void(std::string&)>& change) {
    // Starts from the members of the built-in template, not from the file in the directory, and
    // writes the whole archive anew over that file. A name that matches no template changes
    // nothing.
    for (auto& t : vemo9::word_templates()) {
        if (t.name != name) continue;
        for (auto& m : t.members)
            if (m.name == "word/document.xml") change(m.bytes);
        // An empty text means the archive was written. ASSERT leaves this helper only, not the
        // test that called it.
        ASSERT_EQ(rt::archive::write_zip_members(r.dir / (name + ".docx"), t.members), "");
    }
}

TEST(CertificateWord, AchievementCertificateWithoutAndWithChosenUnits) {
    if (!have_docx()) GTEST_SKIP() << "python3-docx is not installed";
    in_certificate_window(
        record_with(2, 0),
        [](AppRun& r) {
            with_province(r);
            // Pads the stored unit names with blanks, so the names checked further down show that
            // the document gets them trimmed.
            r.sql("UPDATE cgwcdw SET item_170 = '  ' || item_170 || ' '");
        },
        [](AppRun& r, rt::ui::Window& w) {
            auto d = r.d.at("w_cgzs_print");
            const auto document = r.dir / "wcdwzs1.docx";
            d.click("cb_word");
            // The flag must be back to false once the press is over, after a success here and
            // after the failures tested below.
            EXPECT_FALSE(w.var("wordprint").boolean());
            EXPECT_EQ(r.d.documents(), std::vector<std::string>{document.string()});
            auto marks = marks_of(document);
            // Comparing the whole map pins all twelve bookmarks. With no unit chosen the first
            // unit stands alone and the other five places are emptied. The null approved number,
            // 16 blanks in the preview, leaves its bookmark empty.
            const std::map<std::string, std::string> first = {
                {"vtitle",
                 "　　经审查核实“节能“换热器”'甲'”被确认为北京市科学技术成果，特发此证。"},
                {"vitem_120", ""},
                {"jhwcdw1", "第一单位"},
                {"jhwcdw2", ""},
                {"jhwcdw3", ""},
                {"jhwcdw4", ""},
                {"jhwcdw5", ""},
                {"jhwcdw6", ""},
                {"fzjg", "测试单位"},
                {"year", "2024"},
                {"month", "5"},
                {"day", "7"}};
            EXPECT_EQ(texts_of(document), first);
            // The written text keeps the formatting of the template's run.
            EXPECT_EQ(marks["vitem_120"].size, "28");

            // Two units applied, out of list order: their names in list order, trimmed.
            d.click("p_1");
            // Entry 1 of the list is the first unit, so entries 3 and 2 are cgwcdw 2 and cgwcdw 1.
            // The click on p_1 before opens the list, the one after closes it and applies the
            // choice.
            d.choose("lb_wcdw", 3);
            d.choose("lb_wcdw", 2);
            d.click("p_1");
            d.click("cb_word");
            // The second press writes to the same path, so this reads the replaced document;
            // jhwcdw1 no longer holds 第一单位.
            auto texts = texts_of(document);
            EXPECT_EQ(texts["jhwcdw1"], "cgwcdw 1");
            EXPECT_EQ(texts["jhwcdw2"], "cgwcdw 2");
            EXPECT_EQ(texts["jhwcdw3"], "");
            EXPECT_EQ(texts["vtitle"], first.at("vtitle"));
            // Counts the times a document was handed to the desktop, not files: two presses, one
            // path.
            EXPECT_EQ(r.d.documents().size(), 2u);

            // A document the desktop cannot open stays saved, and the box names it.
            std::filesystem::remove(document);
            r.d.fail_documents(true);
            // The expected box has to be announced before the click that raises it.
            r.d.expect_box({"系统提示信息", "Word文档已保存为" + document.string() +
                                                "，但不能用桌面的默认程序打开它"});
            d.click("cb_word");
            EXPECT_EQ(texts_of(document)["jhwcdw2"], "cgwcdw 2");
            EXPECT_FALSE(w.var("wordprint").boolean());
        });
}

TEST(CertificateWord, PersonCertificatesReplaceTheirDocumentAndLeaveTheOtherKinds) {
    if (!have_docx()) GTEST_SKIP() << "python3-docx is not installed";
    Record record = record_with(0, 0);
    // The blanks around the approved number must not reach the document, which shows 京2024A01.
    record.item_120 = rt::Value(" 京2024A01 ");
    in_certificate_window(
        record,
        [](AppRun& r) {
            with_province(r);
            // 张三 has a null work unit and gets an empty bookmark; that of 李四 is padded and comes
            // out trimmed.
            add_person(r, 1, "张三", rt::Value());
            add_person(r, 2, "李四", rt::Value("  李四的单位 "));
        },
        [](AppRun& r, rt::ui::Window&) {
            auto d = r.d.at("w_cgzs_print");
            d.click("cb_word");
            // The bytes of the first kind's document are kept here and compared at the end: two
            // person certificates later it must be unchanged, since each kind has a file of its
            // own.
            const std::string achievement = Scratch::read(r.dir / "wcdwzs1.docx");
            const auto document = r.dir / "wcrzs1.docx";
            d.click("rb_2");
            d.choose("ddlb_wcr", "张三");
            d.click("cb_word");
            // The name stands at two bookmarks, vitem_180 and pitem_180. vitem_187 is the person's
            // rank and vmax the number of persons, here 1 of 2.
            const std::map<std::string, std::string> zhang = {{"vitem_180", "张三"},
                                                              {"vcity", "北京市"},
                                                              {"vitem_120", "京2024A01"},
                                                              {"vitem_3", "节能“换热器”'甲'"},
                                                              {"item_185", ""},
                                                              {"pitem_180", "张三"},
                                                              {"vitem_187", "1"},
                                                              {"vmax", "2"},
                                                              {"vfzjg", "测试单位"},
                                                              {"year", "2024"},
                                                              {"month", "5"},
                                                              {"day", "7"}};
            EXPECT_EQ(texts_of(document), zhang);

            d.choose("ddlb_wcr", "李四");
            d.click("cb_word");
            // The same file now holds the second person; a work unit that was empty for 张三 is
            // filled again, so nothing of the earlier certificate remains.
            auto texts = texts_of(document);
            EXPECT_EQ(texts["vitem_180"], "李四");
            EXPECT_EQ(texts["pitem_180"], "李四");
            EXPECT_EQ(texts["item_185"], "李四的单位");
            EXPECT_EQ(texts["vitem_187"], "2");
            EXPECT_EQ(Scratch::read(r.dir / "wcdwzs1.docx"), achievement);
            // One entry for each press, in the order of the presses; the person document appears
            // twice because it was opened twice.
            EXPECT_EQ(r.d.documents(),
                      (std::vector<std::string>{(r.dir / "wcdwzs1.docx").string(),
                                                document.string(), document.string()}));
        });
}

// A press that is refused or fails: the box, no document, wordprint false, and a later person
// choice retrieves the preview only.
TEST(CertificateWord, RefusalsAndFailuresLeaveNoDocument) {
    // `before` does its damage after the window has opened, and `text` is a function because one
    // message comes from the system and is not known until that damage is done.
    struct Case {
        const char* what;
        bool person;  // the person certificate, with a person chosen unless `choose` is false
        bool choose;
        std::function<void(AppRun&)> before;
        std::function<std::string(AppRun&)> text;  // of the box
        const char* title;
        rt::ui::Icon icon;
    };
    const auto error = rt::ui::Icon::Exclamation, info = rt::ui::Icon::Information;
    const auto fixed = [](const char* text) {
        return [text](AppRun&) { return std::string(text); };
    };
    // The save is made to fail by a directory that sits at the document's own path. The last two
    // cases are refusals with an information box; the others are errors.
    const Case cases[] = {
        {"bookmark missing", false, false,
         [](AppRun& r) {
             change_template(r, "wcdwzs", [](std::string& xml) {
                 // The 13 characters are w:name= and the quoted name, replaced by a name of the
                 // same length. Were the bookmark not in the template, find would give npos and
                 // replace would throw, so the case cannot pass unnoticed.
                 xml.replace(xml.find("w:name=\"fzjg\""), 13, "w:name=\"fzjx\"");
             });
         },
         fixed("Word模板文件wcdwzs.docx中没有书签：fzjg"), "错误", error},
        {"template removed", true, true,
         [](AppRun& r) { std::filesystem::remove(r.dir / "wcrzs.docx"); },
         fixed("找不到Word模板文件：wcrzs.docx"), "错误", error},
        {"not a document", false, false,
         [](AppRun& r) { r.scratch.write("app/wcdwzs.docx", "PK but no zip"); },
         fixed("Word模板文件wcdwzs.docx不是Word文档"), "错误", error},
        {"save refused", false, false,
         [](AppRun& r) { std::filesystem::create_directory(r.dir / "wcdwzs1.docx"); },
         [](AppRun& r) {
             // The same save the press makes, for the reason the system gives.
             return rt::office::Document(r.dir / "wcdwzs.docx")
                 .save_as(r.dir / "wcdwzs1.docx")
                 .message;
         },
         "错误", error},
        {"record not stored", false, false, [](AppRun& r) { r.sql("DELETE FROM vemo"); },
         fixed("当前成果尚未存盘，不能生成word文档"), "系统提示信息", info},
        {"no person chosen", true, false, [](AppRun&) {}, fixed("请先选择完成人！"), "系统提示信息",
         info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in_certificate_window(
            record_with(1, 0), [](AppRun& r) { add_person(r, 1, "张三", rt::Value("单位")); },
            [&](AppRun& r, rt::ui::Window& w) {
                auto d = r.d.at("w_cgzs_print");
                c.before(r);
                if (c.person) d.click("rb_2");
                if (c.choose) d.choose("ddlb_wcr", "张三");
                // Asked after `before` and ahead of the click: for the refused save this makes the
                // same attempt against the same directory and takes its message.
                const std::string text = c.text(r);
                // An empty message would mean that the attempt made for comparison had succeeded.
                EXPECT_FALSE(text.empty());
                int word_retrieves = 0;
                // Counts the retrievals of dw_2, the DataWindow behind the Word document, apart
                // from those of the preview.
                dw(w, "dw_2").retrievestart = [&] {
                    ++word_retrieves;
                    return 0;
                };
                r.d.expect_box({c.title, text, c.icon});
                d.click("cb_word");
                EXPECT_FALSE(w.var("wordprint").boolean());
                // Asks for a regular file, not for mere existence, because in the refused save a
                // directory of this name is there.
                EXPECT_FALSE(std::filesystem::is_regular_file(r.dir / "wcdwzs1.docx"));
                EXPECT_FALSE(std::filesystem::exists(r.dir / "wcrzs1.docx"));
                EXPECT_TRUE(r.d.documents().empty());

                // The failed press may itself have retrieved dw_2, so the count is taken after it;
                // the person choice below must not raise it.
                const int before = word_retrieves;
                // The person cases have already switched the kind, so the others do it here.
                if (!c.person) d.click("rb_2");
                d.choose("ddlb_wcr", "张三");
                // Holds in the case without a stored record too: its vemo row is deleted, but the
                // person is still in cgwcr.
                EXPECT_EQ(dw(w).row_count(), 1);
                EXPECT_EQ(word_retrieves, before);
            });
    }
}

TEST(CertificateWord, LibreOfficeTurnsAFilledCertificateIntoAPdf) {
    // The shell's command -v succeeds for a program it can find, so anything but 0 means that one
    // of the two is missing.
    if (std::system("command -v soffice >/dev/null && command -v pdftotext >/dev/null") != 0)
        GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    in_certificate_window(record_with(2, 0), with_province, [](AppRun& r, rt::ui::Window&) {
        auto d = r.d.at("w_cgzs_print");
        d.click("cbx_1");
        d.click("cb_word");
        // A profile of its own keeps the conversion apart from the user's settings and from a
        // LibreOffice that is already running, which would otherwise take over the request.
        const auto profile = r.scratch / "lo-profile";
        // The steps are joined by &&, so a failed conversion ends the chain with a status other
        // than 0. The PDF and its text go to the scratch directory and not beside the document.
        const std::string command =
            "cd '" + r.dir.string() + "' && soffice --headless -env:UserInstallation=file://" +
            profile.string() + " --convert-to pdf --outdir '" + r.scratch.path().string() +
            "' wcdwzs1.docx >/dev/null 2>&1 && pdftotext '" + (r.scratch / "wcdwzs1.pdf").string() +
            "' '" + (r.scratch / "wcdwzs1.txt").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::string text = Scratch::read(r.scratch / "wcdwzs1.txt");
        // Line wrapping in the PDF can split a text anywhere, so blanks and line ends go; "cgwcdw
        // 1" is then found as "cgwcdw1".
        std::erase_if(text, [](char ch) { return ch == ' ' || ch == '\n'; });
        for (const char* filled : {"科学技术成果证书", "被确认为北京市科学技术成果", "第一单位",
                                   "cgwcdw1", "cgwcdw2", "测试单位", "2024", "年5月7日"})
            EXPECT_NE(text.find(filled), std::string::npos) << filled << " in " << text;
    });
}

}  // namespace
