// The bulletin window: its opening and buttons, the bulletin file of the workbench's rows, the
// wrapping of long texts, the refused and failed runs, and the folder tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/sys/atomic_file.h"
#include "runtime/sys/listing.h"
#include "tests/vemo9_vuzo/query/bulletin_fixture.h"
#include "vemo9_vuzo/query/w_gen_gbtxtnew.h"

namespace {

using namespace bulletintest;
namespace fs = std::filesystem;
using vemo9_vuzo::w_gen_gbtxtnew;

// Binary mode keeps the CRLF pairs and the GBK bytes as they are on disk, so the result can be
// compared byte for byte. A file that cannot be opened gives an empty string, the same as an empty
// file.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opens the window by the workbench's button and runs `work` in it. The reference cast throws
// std::bad_cast if another window class answers. If `work` has already closed the window, the
// validity check keeps the closing click from reaching a window that is gone.
void with_bulletin(AppRun& r, const std::function<void(w_gen_gbtxtnew&)>& work) {
    with_dialog(r, "cb_gbtxt", "w_gen_gbtxtnew", [&](Window& w) {
        auto& g = dynamic_cast<w_gen_gbtxtnew&>(w);
        work(g);
        if (r.s.is_valid(&w)) r.d.at("w_gen_gbtxtnew").click("cb_2");
    });
}

// The records of 2005 in the workbench with a chosen item list.
void with_items(AppRun& r, const std::vector<Record>& records,
                const std::vector<std::pair<std::string, std::string>>& items,
                const std::function<void(Window&)>& body) {
    // The records are stored and counted before the workbench opens. The item list is stored after
    // that but before `body`, so a bulletin window opened in `body` finds it.
    r.register_as("1");
    vemo9test::store_records(r, records);
    vemo9test::count_records(r);
    in_workbench(r, [&](Window& q) {
        store_items(r, items);
        body(q);
    });
}

// Each character is three bytes in this UTF-8 source but two in GBK, so cjk(n) fills 2n bytes of a
// written line: cjk(42) is 84.
std::string cjk(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "汉";
    return s;
}

TEST(BulletinWindow, OpensWithTheStoredItemsAndLeavesByItsButtons) {
    AppRun r;
    with_items(r, records_of("2005", 1, "1"), {{"item_3", "名称"}, {"item_13", "公报内容"}},
               [&](Window&) {
                   // Taken before the window opens and compared after it has closed, to show that
                   // using the window leaves the current folder unchanged.
                   const fs::path start = r.app.dirs.current_dir();
                   with_bulletin(r, [&](w_gen_gbtxtnew& g) {
                       EXPECT_EQ(g.title(), "生成成果公报文本文件");
                       EXPECT_EQ(g.kind(), rt::ui::WindowKind::Response);
                       EXPECT_TRUE(g.control_menu());
                       EXPECT_EQ(g.default_button(), &g.cb_1);
                       EXPECT_EQ(g.cancel_button(), &g.cb_2);
                       EXPECT_EQ(g.sle_filename.text(), r.app.gs_apppath + "cggb.txt");
                       EXPECT_EQ(g.st_curr_path.text(), start.string());
                       EXPECT_EQ(g.sle_dir.text(), start.string());
                       EXPECT_FALSE(g.sle_dir.visible());
                       // An ASSERT because row 2 is read next. The rows come in the order in which
                       // the items were stored.
                       ASSERT_EQ(g.dw_2.row_count(), 2);
                       EXPECT_EQ(g.dw_2.get_item(2, "zbmc").to_text(), "公报内容");
                       // The number of drives depends on the machine, so the list is compared with
                       // the runtime's own answer and only its first entry is fixed.
                       auto drives = rt::sys::drives();
                       ASSERT_EQ(g.ddplb_drive.total_items(), static_cast<int>(drives.size()));
                       EXPECT_EQ(g.ddplb_drive.text(1), "/");
                       // No drive is chosen at opening, although the list already has entries.
                       EXPECT_EQ(g.ddplb_drive.text(), "");
                       EXPECT_EQ(g.pb_1.picture_name(), "foldmark.bmp");
                       EXPECT_FALSE(g.tv_1.visible());
                       r.d.at("w_gen_gbtxtnew").click("pb_1");
                       EXPECT_TRUE(g.tv_1.visible());
                       r.d.at("w_gen_gbtxtnew").click("pb_1");
                       EXPECT_FALSE(g.tv_1.visible());

                       // Only one condition fails per click: the empty name is tried while the
                       // items are still there, then the items are cleared and a name is given.
                       // Each box has to be announced before the click that raises it.
                       r.d.at("w_gen_gbtxtnew").type("sle_filename", "");
                       r.d.expect_box({"错误!", "必须输入要生成的文件名! "});
                       r.d.at("w_gen_gbtxtnew").click("cb_1");
                       g.dw_2.reset();
                       r.d.at("w_gen_gbtxtnew").type("sle_filename", "x.txt");
                       r.d.expect_box({"错误!", "必须在前一画面选择要生成的公报数据项! "});
                       r.d.at("w_gen_gbtxtnew").click("cb_1");
                       EXPECT_TRUE(r.s.is_valid(&g));
                       // Closing by hand here means that with_bulletin finds the window invalid
                       // and does not click again.
                       r.d.at("w_gen_gbtxtnew").click("cb_2");
                       EXPECT_FALSE(r.s.is_valid(&g));
                   });
                   // A refused run must not leave even an empty file under the typed name.
                   EXPECT_FALSE(fs::exists(r.app.dirs.resolve("x.txt")));
                   EXPECT_EQ(r.app.dirs.current_dir(), start);
               });
}

// The items of the golden bulletin: every rule of the item table once.
const std::vector<std::pair<std::string, std::string>> golden_items = {
    {"item_3", "成果名称"},   {"item_dqdm", "单位"}, {"item_cglb", "成果类别"},
    {"item_xh", "序号"},      {"item_151", "金额"},  {"item_121", "日期"},
    {"item_124_1", "领域"},   {"item_64", "省份"},   {"item_12", "分类号"},
    {"item_180", "主要人员"}, {"item_no", "专利"},   {"item_170", "合作单位"},
    {"item_13", "公报内容"},  {"jlh", "奖励号"},
};

TEST(BulletinWindow, WritesTheBlocksOfTheResultRows) {
    AppRun r;
    // The blanks around several values are deliberate, as the expected lines show them trimmed.
    // The other values each exercise a format: 12 becomes 00012, 1234.5 becomes 1,234.50, and the
    // codes "01;03;" become two names joined by "; ".
    Record full{.item_4 = "2005000001",
                .item_dqdm = "901",
                .item_cglb = " 1",
                .item_3 = rt::Value("  第一项成果 "),
                .columns = {{"item_xh", rt::Value(std::int64_t{12})},
                            {"item_151", rt::Value(*rt::Decimal::parse("1234.5"))},
                            {"item_121", rt::Value(rt::Date{2003, 5, 7})},
                            {"item_124_1", rt::Value("01;03;")},
                            {"item_64", rt::Value("110")},
                            {"item_12", rt::Value(" ZZ ")},
                            {"item_13", rt::Value("  " + cjk(100) + " ")}}};
    const std::string long_name = cjk(40) + "B ";  // 81 bytes without its trailing blank
    // The second record has nothing for most items, which shows that their labels are still
    // written with an empty value. Its unit code 999 gets no name in this test, so the line
    // carries the code under a different label.
    Record bare{.item_4 = "2005000002",
                .item_dqdm = "999",
                .item_cglb = "3",
                .item_3 = rt::Value(long_name),
                .item_9 = rt::Value()};
    with_items(r, {full, bare}, golden_items, [&](Window& q) {
        r.sql("INSERT INTO userlist (unit_code, unit_name) VALUES ('901', '下级单位一 ')");
        // The person numbered 2 is inserted before the one numbered 1, so the expected order of
        // names proves sorting by item_187 and not by insertion.
        for (auto [n, name] : {std::pair{2, "李四 "}, {1, "张三"}})
            r.sql(
                "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180) VALUES "
                "('2005000001', '901', ?, ?)",
                {rt::Value(std::int64_t{n}), rt::Value(name)});
        r.sql(
            "INSERT INTO zlqk (item_4, item_dqdm, item_no, patent_no, patent_name) VALUES "
            "('2005000001', '901', 1, 'ZL001', '专利甲'), "
            "('2005000001', '901', 2, ' ZL002 ', '专利乙')");
        // The short title is trimmed and moved in by 36 blanks. The long text of 100 characters
        // starts with four blanks and 40 characters, which makes 84 bytes, then goes on with 42
        // characters, again 84 bytes, and ends with the remaining 18.
        const std::vector<std::string> first = {std::string(36, ' ') + "第一项成果",
                                                " ",
                                                "机构/地区名称：  下级单位一",
                                                "成果类别：  应用技术类成果",
                                                "序号：  00012",
                                                "金额：  1,234.50",
                                                "日期：  2003-05-07",
                                                "领域：  电子信息; 航空航天",
                                                "省份：  北京市",
                                                "分类号：  ZZ",
                                                "主要人员：  张三、李四",
                                                "专利：  ZL001 专利甲;ZL002 专利乙",
                                                "合作单位：  ",
                                                "公报内容",
                                                "    " + cjk(40),
                                                cjk(42),
                                                cjk(18),
                                                "奖励号：  ",
                                                " ",
                                                " "};
        // The long title is written as stored, without indent and with its trailing blank. An
        // empty long text still gives one line of four blanks.
        const std::vector<std::string> second = {long_name,
                                                 " ",
                                                 "机构/地区代码：  999",
                                                 "成果类别：  基础理论类成果",
                                                 "序号：  ",
                                                 "金额：  ",
                                                 "日期：  ",
                                                 "领域：  ",
                                                 "省份：  ",
                                                 "分类号：  ",
                                                 "主要人员：  ",
                                                 "专利：  ",
                                                 "合作单位：  ",
                                                 "公报内容",
                                                 "    ",
                                                 "奖励号：  ",
                                                 " ",
                                                 " "};
        auto& result = grid(q);
        ASSERT_EQ(result.row_count(), 2);
        std::string expected;
        // The blocks are expected in the order of the grid's rows. The key of each row picks its
        // block, so the test does not depend on how the grid sorts the two records.
        for (long row = 1; row <= 2; ++row)
            for (const auto& line :
                 result.get_item(row, "item_4").to_text() == "2005000001" ? first : second)
                expected += rt::gbk::encode(line) + "\r\n";
        const fs::path target = r.app.dirs.resolve("cggb.txt");
        with_bulletin(r, [&](w_gen_gbtxtnew& g) {
            r.d.at("w_gen_gbtxtnew").type("sle_filename", "cggb.txt");
            r.d.expect_box({"完成", "成果公报文件已经生成!"});
            r.d.at("w_gen_gbtxtnew").click("cb_1");
            // A successful run closes the window by itself, unlike the refused and failed ones.
            EXPECT_FALSE(r.s.is_valid(&g));
        });
        EXPECT_EQ(read_file(target), expected);
        // The run must leave the result grid drawing again.
        EXPECT_TRUE(result.redraw());
    });
}

// The wrapping: the lengths in GBK bytes of the lines made of a text; every line decodes.
TEST(BulletinWindow, WrapsLongTextsWithoutCuttingACharacter) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::int64_t> lines;
    };
    const std::string blanks = "    ";
    // A text of 85 bytes stays on one line. One of 86 breaks after byte 84, unless a double-byte
    // character begins at that byte, when the line takes 85. So "12" and 42 characters give 84 and
    // 2, while "1", 42 characters and "2" give 85 and 1. The second byte of 丂 in GBK is 0x40, in
    // the ASCII range, so a look at the high bit of that byte alone would not recognise it as half
    // a character.
    const Case cases[] = {
        {"85 bytes", "1" + cjk(42), {85}},
        {"86 bytes", "12" + cjk(42), {84, 2}},
        {"86 bytes, a character at 84 and 85", "1" + cjk(42) + "2", {85, 1}},
        {"204 bytes", blanks + cjk(100), {84, 84, 36}},
        {"205 bytes", blanks + "1" + cjk(100), {85, 84, 36}},
        {"200 single bytes", std::string(200, 'x'), {84, 84, 32}},
        {"empty", "", {0}},
        {"one blank before double-byte text", " " + cjk(50), {85, 16}},
        {"丂 across bytes 84 and 85", std::string(83, 'x') + "丂" + "yy", {85, 2}},
        {"a blank at byte 84 after single bytes", std::string(83, 'x') + " " + "zz", {84, 2}},
    };
    AppRun r;
    with_items(r, records_of("2005", 1, "1"), {{"item_13", "公报内容"}}, [&](Window&) {
        with_bulletin(r, [&](w_gen_gbtxtnew& g) {
            for (const auto& c : cases) {
                SCOPED_TRACE(c.what);
                std::string out;
                // The method appends GBK bytes to a string, so the wrapping can be checked without
                // producing a file.
                g.wf_write_multi_lines(out, c.text);
                std::vector<std::int64_t> lengths;
                std::string joined;
                std::size_t at = 0;
                // Splits at each CRLF. `at` ends just behind the last one, so its equality with
                // the size afterwards proves that no text is left without a line end. The empty
                // text gives one line of length 0.
                for (std::size_t end; (end = out.find("\r\n", at)) != std::string::npos;
                     at = end + 2) {
                    std::string line = out.substr(at, end - at);
                    auto decoded = rt::gbk::try_decode(line);
                    // A line that ended in half a character would not decode. The message shows
                    // the number of the failing line, counted from 1.
                    ASSERT_TRUE(decoded.has_value()) << lengths.size() + 1;
                    lengths.push_back(static_cast<std::int64_t>(line.size()));
                    joined += *decoded;
                }
                EXPECT_EQ(at, out.size());
                EXPECT_EQ(lengths, c.lines);
                // The decoded pieces put together must give the text again, so wrapping neither
                // drops nor adds a blank at a break.
                EXPECT_EQ(joined, c.text);
            }
            // The first text has 7 bytes and does not reach byte 84, which gives 0. In the second,
            // 83 single bytes put the character on bytes 84 and 85, which gives 1.
            EXPECT_EQ(g.wf_chkodd("abc" + cjk(2)), 0);
            EXPECT_EQ(g.wf_chkodd(std::string(83, 'x') + "汉"), 1);
        });
    });
}

// The runtime's reason why `target` cannot be replaced.
std::string write_error(const fs::path& target) {
    // Commits a file to which nothing was written, so call this just for paths that are expected
    // to fail. The answer "written" tells the caller that the path could be replaced after all.
    try {
        rt::sys::AtomicFile file(target);
        file.commit();
    } catch (const rt::sys::AtomicWriteError& e) {
        return e.what();
    }
    return "written";
}

// A run that cannot write its file says why, stays open and leaves an earlier file alone.
TEST(BulletinWindow, AFailedRunKeepsTheEarlierFile) {
    AppRun r;
    with_items(r, records_of("2005", 1, "1"), {{"item_3", "名称"}}, [&](Window&) {
        const fs::path folder = r.app.dirs.resolve("cggb_dir");
        // The inner folder lets the end of the test see that the folder and its content have
        // survived the failed run.
        fs::create_directories(folder / "inside");
        const fs::path missing = r.app.dirs.resolve("nosuch/cggb.txt");
        const fs::path db = r.app.sqlca.file();
        // The whole database is kept as bytes, to be compared after all the cases.
        const std::string db_before = read_file(db);
        struct Case {
            const char* what;
            std::string name;
            std::string reason;
        };
        // The expected reasons come from the same runtime calls and not from fixed texts, so they
        // follow the wording of the system. The database is named by its bare file name and its
        // journal by a full path, so both spellings have to be recognised.
        const Case cases[] = {
            {"a folder under the name", "cggb_dir", write_error(folder)},
            {"a missing folder", missing.string(), write_error(missing)},
            {"the database", db.filename().string(), r.app.protected_files.check(db).message},
            {"the database's journal", db.string() + "-journal",
             r.app.protected_files.check(db.string() + "-journal").message},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Guards the case itself: "written" would mean that the target was replaceable, and an
            // empty reason that the protection had no objection. In either event the run below
            // would prove nothing.
            ASSERT_NE(c.reason, "written");
            ASSERT_FALSE(c.reason.empty());
            with_bulletin(r, [&](w_gen_gbtxtnew& g) {
                r.d.at("w_gen_gbtxtnew").type("sle_filename", c.name);
                r.d.expect_box({"错误!", "成果公报文件生成失败：" + c.reason});
                r.d.at("w_gen_gbtxtnew").click("cb_1");
                // The window stays open after the failure and with_bulletin then closes it, so
                // each case starts in a fresh window.
                EXPECT_TRUE(r.s.is_valid(&g));
            });
        }
        EXPECT_TRUE(fs::is_directory(folder / "inside"));
        // The failed run must not have created the missing parent folder either.
        EXPECT_FALSE(fs::exists(missing.parent_path()));
        EXPECT_FALSE(fs::exists(db.string() + "-journal"));
        EXPECT_EQ(read_file(db), db_before);
    });
}

// The folder tree over a home folder of nested folders, one named "[x]" and a link back to the
// home folder: lazy children, one listing per item, the path put in front of the file name.
TEST(BulletinWindow, TheFolderTreeListsEachFolderOnItsFirstExpansion) {
    AppRun r;
    const fs::path home = r.dir.parent_path() / "home";
    fs::create_directories(home / "a" / "b");
    fs::create_directories(home / "[x]" / "c");
    // The link makes the tree endless, so listing all levels in advance would not finish.
    fs::create_directory_symlink(home, home / "loop");
    const char* saved = std::getenv("HOME");
    // The value is copied because setenv may invalidate the pointer returned by getenv. Afterwards
    // `saved` serves only to tell whether HOME was set.
    const std::string saved_home = saved ? saved : "";
    // HOME has to be changed before the window opens, because the list of drives then holds the
    // home folder as its second entry.
    setenv("HOME", home.c_str(), 1);
    with_items(r, records_of("2005", 1, "1"), {{"item_3", "名称"}}, [&](Window&) {
        const fs::path start = r.app.dirs.current_dir();
        with_bulletin(r, [&](w_gen_gbtxtnew& g) {
            auto d = r.d.at("w_gen_gbtxtnew");
            // The labels of the direct children of an item; parent 0 stands for the top level of
            // the tree.
            auto labels = [&](long parent) {
                std::vector<std::string> out;
                for (long h : g.tv_1.children_of(parent)) {
                    rt::ui::TreeItem item;
                    g.tv_1.get_item(h, item);
                    out.push_back(item.label);
                }
                return out;
            };
            ASSERT_EQ(g.ddplb_drive.total_items(), 2);
            EXPECT_EQ(g.ddplb_drive.text(2), home.string() + "/");
            d.choose("ddplb_drive", 2);
            EXPECT_TRUE(g.tv_1.visible());
            EXPECT_FALSE(g.sle_dir.visible());
            EXPECT_EQ(g.sle_dir.text(), start.string());
            // The root's label has no trailing slash, although the entry in the drive list has
            // one.
            EXPECT_EQ(labels(0), std::vector<std::string>{home.string()});
            ASSERT_GT(g.il_rootitem, 0);
            EXPECT_EQ(labels(g.il_rootitem), (std::vector<std::string>{"[x]", "a", "loop"}));
            long a = d.tree_item("tv_1", "a");
            rt::ui::TreeItem item;
            g.tv_1.get_item(a, item);
            // The folder is marked as having children while none has been listed yet, so it can be
            // expanded before its content is read.
            EXPECT_TRUE(item.children);
            EXPECT_FALSE(item.populated);
            EXPECT_TRUE(labels(a).empty());
            d.expand("tv_1", a);
            fs::create_directory(home / "a" / "later");  // not listed again
            d.collapse("tv_1", a);
            d.expand("tv_1", a);
            EXPECT_EQ(labels(a), std::vector<std::string>{"b"});
            // The link is followed one level: it leads back to the home folder and shows the same
            // three entries.
            d.expand("tv_1", d.tree_item("tv_1", "loop"));
            EXPECT_EQ(labels(d.tree_item("tv_1", "loop")).size(), 3u);
            d.expand("tv_1", d.tree_item("tv_1", "[x]"));
            EXPECT_EQ(labels(d.tree_item("tv_1", "[x]")), std::vector<std::string>{"c"});
            EXPECT_EQ(g.sle_dir.text(), start.string());

            // The path of the selected folder replaces whatever folder part the name has. Without
            // typing, the name from the opening keeps only "cggb.txt"; an empty name or one ending
            // in a slash leaves just the folder.
            const std::string folder = home.string() + "/a/b/";
            const struct {
                const char* typed;
                std::string expected;
            } names[] = {
                {nullptr, folder + "cggb.txt"},
                {"", folder},
                {"/tmp/old/", folder},
                {"plain.txt", folder + "plain.txt"},
            };
            for (const auto& n : names) {
                if (n.typed) d.type("sle_filename", n.typed);
                // Selecting "c" first makes the selection of "b" a real change in each round; from
                // the second round on "b" would otherwise be selected already. Both items exist
                // because their parents were expanded above.
                d.select_tree("tv_1", d.tree_item("tv_1", "c"));
                d.select_tree("tv_1", d.tree_item("tv_1", "b"));
                EXPECT_EQ(g.sle_filename.text(), n.expected);
            }
            // The name typed in the last round is still there, and only its folder part changes to
            // the root's.
            d.select_tree("tv_1", g.il_rootitem);
            EXPECT_EQ(g.sle_filename.text(), home.string() + "/plain.txt");

            // Another drive replaces the tree: "/" is its own label.
            d.choose("ddplb_drive", 1);
            EXPECT_EQ(labels(0), std::vector<std::string>{"/"});
        });
        EXPECT_EQ(r.app.dirs.current_dir(), start);
    });
    // HOME is restored for the tests that follow, and removed again if it was not set. A failed
    // ASSERT in the lambdas leaves only that lambda, not this function.
    if (saved)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
