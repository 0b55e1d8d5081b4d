// The project summary table: its conditions, serials, discipline names and completers, the
// saved workbook read back cell by cell, a failed write, and the window's life beside the
// workbench.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/vemo9_vuzo/query/batch_fixture.h"

namespace {

using namespace querytest;
using rt::ui::Window;

// Four records of 2003 to 2006. In the order of their approved numbers (none first): 2004000002,
// 2005000003, 2003000001, 2006000004.
void store_fixture(AppRun& r) {
    // The last argument of records_of is the running number within the key and starts at 1 when
    // left out, so "2004" with 2 gives 2004000002.
    auto recs = records_of("2003", 1, "1");
    for (auto& more : {records_of("2004", 1, "2", 2), records_of("2005", 1, "3", 3),
                       records_of("2006", 1, "1", 4)})
        recs.push_back(more[0]);
    struct Fields {
        const char* item_120;
        const char* item_9;
        const char* item_128;
        std::optional<rt::Date> item_121;
        const char* item_15;
    };
    // Entry i belongs to record i, so both lists need the same length and order. The item_15
    // values cover a code padded with blanks, a code that has no name, a null and a plain code.
    const Fields fields[] = {
        {"B2", "abc研究所", "推荐甲", rt::Date{2005, 1, 10}, "110  "},
        {nullptr, "xyz", "O'Neil", std::nullopt, "999"},
        {"A1", "中abc", "推荐乙", rt::Date{2006, 6, 30}, nullptr},
        {"C3", nullptr, "推荐丙", rt::Date{2004, 12, 31}, "120"},
    };
    // A null pointer becomes a null value, not an empty text, so the columns really hold SQL
    // nulls.
    const auto text = [](const char* t) { return t ? rt::Value(t) : rt::Value(); };
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const Fields& f = fields[i];
        recs[i].item_120 = text(f.item_120);
        recs[i].item_9 = text(f.item_9);
        recs[i].columns = {{"item_128", text(f.item_128)},
                           {"item_121", f.item_121 ? rt::Value(*f.item_121) : rt::Value()},
                           {"item_15", text(f.item_15)},
                           {"item_14", rt::Value("关键词")},
                           {"item_41", rt::Value("联系人" + std::to_string(i + 1))},
                           {"item_41_2", rt::Value("6100" + std::to_string(i + 1))}};
    }
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
    // The completers of the first record, stored out of their order; one of the fourth.
    r.sql(
        "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180) VALUES "
        "('2003000001', '110', 3, 'C'), ('2003000001', '110', 1, 'A'), "
        "('2003000001', '110', 2, 'B'), ('2006000004', '110', 1, '丁')");
}

// Opens the summary from the workbench and runs `body` with it.
void in_summary(AppRun& r, const std::function<void(Window&, Window&)>& body) {
    // The body runs while the workbench is still open, because the summary lives no longer than it
    // does. The check at the end comes after in_query_window has closed the workbench.
    in_query_window(r, [&](Window& q) {
        r.d.at("w_query").click("cb_5");
        ASSERT_TRUE(r.s.is_valid("w_achievesum"));
        body(q, r.s.get("w_achievesum"));
    });
    EXPECT_FALSE(r.s.is_valid("w_achievesum")) << "closing the workbench closes the summary";
}

void build(AppRun& r, bool built = true) {
    // Boxes are expected before the click that raises them. With `built` false the caller has to
    // announce the refusal or error box itself before calling.
    if (built) r.d.expect_box({"系统提示信息", "项目汇总表生成完毕！"});
    r.d.at("w_achievesum").click("cb_1");
}

// A row of the table: its nine shown cells joined by "|".
std::string shown(Window& w, long row) {
    // The separator is added once `out` holds something, so the nine cells line up because the
    // serial in front is not empty.
    std::string out;
    for (const char* c : {"xh", "item_120", "item_3", "item_9", "item_15", "item_14", "item_128",
                          "item_41", "item_41_2"})
        out += (out.empty() ? "" : "|") + grid(w).get_item(row, c).to_text();
    return out;
}

TEST(ProjectSummary, TheConditionsAndTheCells) {
    AppRun r;
    store_fixture(r);
    in_summary(r, [&](Window&, Window& w) {
        EXPECT_EQ(w.title(), "项目汇总表");
        EXPECT_FALSE(w.control("cb_2").enabled());
        build(r);
        // This record has no approved number and so sorts first. Its item_15 is "999", which has
        // no discipline name, and it has no completers, so both cells are blank.
        EXPECT_EQ(shown(w, 1), "1||成果2|xyz|||O'Neil|联系人2|61002");
        EXPECT_EQ(shown(w, 2), "2|A1|成果3|中abc|||推荐乙|联系人3|61003");
        // The padded "110  " still finds its name 数学. The item_14 cell shows the completers from
        // cgwcr in the order of item_187, A;B;C although C was inserted first, and not the 关键词
        // stored in the record.
        EXPECT_EQ(shown(w, 3), "3|B2|成果1|abc研究所|数学|A;B;C|推荐甲|联系人1|61001");
        EXPECT_EQ(shown(w, 4), "4|C3|成果4||信息科学与系统科学|丁|推荐丙|联系人4|61004");
        EXPECT_TRUE(w.control("cb_2").enabled());
        struct Case {
            const char* what;
            std::vector<std::pair<const char*, const char*>> fields;  // the others are empty
            const char* keys;                                         // item_4 of the rows
        };
        // Blanks around a text are dropped, so " abc " finds abc研究所 and 中abc. "_" stands for one
        // character and finds 推荐甲, 推荐乙 and 推荐丙. The date limits are inclusive: up to 2005.01.10
        // keeps the record of that very day, and the record without a date drops out of both date
        // cases.
        const Case cases[] = {
            {"all blank", {{"sle_wcdw", "  "}}, "2004000002|2005000003|2003000001|2006000004"},
            {"a part of the completing unit", {{"sle_wcdw", " abc "}}, "2005000003|2003000001"},
            {"a quote in the recommending unit", {{"sle_tjdw", "O'N"}}, "2004000002"},
            {"_ and % keep their meaning",
             {{"sle_tjdw", "推荐_"}},
             "2005000003|2003000001|2006000004"},
            {"2004 to 2005",
             {{"sle_year1", "2004"}, {"sle_year2", "2005"}},
             "2004000002|2005000003"},
            {"from 2005", {{"sle_year1", "2005"}}, "2005000003|2006000004"},
            {"approved from 2005-01-01", {{"sle_djdate1", "2005-01-01"}}, "2005000003|2003000001"},
            {"approved up to 2005.01.10", {{"sle_djdate2", "2005.01.10"}}, "2003000001|2006000004"},
            {"nothing matches", {{"sle_wcdw", "无此单位"}}, ""},
        };
        for (const Case& c : cases) {
            // Typed conditions stay in the window between builds, so all six fields are emptied
            // first; otherwise a case would inherit the limits of the one before.
            for (const char* f :
                 {"sle_wcdw", "sle_tjdw", "sle_year1", "sle_year2", "sle_djdate1", "sle_djdate2"})
                r.d.at("w_achievesum").type(f, "");
            for (const auto& [field, value] : c.fields)
                r.d.at("w_achievesum").type(field, value);
            // The message that the table is built is expected even when no record matches; what an
            // empty result changes is that cb_2 is disabled.
            build(r);
            EXPECT_EQ(column_of(w, "item_4"), c.keys) << c.what;
            EXPECT_EQ(w.control("cb_2").enabled(), std::string(c.keys) != "") << c.what;
            // The case without a match has no row 1 to read. In the others the serial has to start
            // again at 1 with each build.
            if (grid(w).row_count() > 0) {
                EXPECT_EQ(grid(w).get_item(1, "xh").to_text(), "1") << c.what;
            }
        }
        // A date that is not one is refused and the table stays.
        r.d.at("w_achievesum").type("sle_wcdw", "abc");
        // This build puts two known rows into the table, which the refused build below must leave
        // as they are.
        build(r);
        r.d.at("w_achievesum").type("sle_djdate2", "2005-13-01");
        r.d.expect_box({"系统提示信息", "批准登记日期必须是有效的日期（yyyy-mm-dd）！"});
        build(r, false);
        EXPECT_EQ(column_of(w, "item_4"), "2005000003|2003000001");
        // A retrieval that fails is told by the grid, and the table is not said to be built.
        r.sql("ALTER TABLE vemo RENAME TO vemo_gone");
        // The invalid date has to go first, or the build would be refused before it reaches the
        // missing table.
        r.d.at("w_achievesum").type("sle_djdate2", "");
        r.d.expect_box({"数据库错误", "读取数据失败：no such table: vemo", rt::ui::Icon::StopSign});
        build(r, false);
        // Unlike the refused date, the failed retrieval takes the save button away.
        EXPECT_FALSE(w.control("cb_2").enabled());
        r.sql("ALTER TABLE vemo_gone RENAME TO vemo");
    });
}

// The workbook's cells, one line per row, cells as E (empty) or T:text, joined by "|".
std::vector<std::string> read_book(const std::filesystem::path& xls) {
    const std::filesystem::path dir = xls.parent_path();
    // The stream is a temporary that is closed at the end of this statement, so the script is
    // complete on disk before it is run. It pads each row to 12 cells with E and prints a cell of
    // any other type as "?type:value", which then fails the comparison.
    std::ofstream(dir / "read.py") << R"PY(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
def cell(c):
    if c.ctype == xlrd.XL_CELL_EMPTY: return 'E'
    if c.ctype == xlrd.XL_CELL_TEXT: return 'T:' + c.value
    return '?%d:%r' % (c.ctype, c.value)
rows = ['|'.join(cell(c) for c in sheet.row(r)) + '|E' * (12 - sheet.row_len(r)) for r in range(sheet.nrows)]
sys.stdout.buffer.write(('\n'.join(rows) + '\n').encode('utf-8'))
)PY";
    // Error output goes into the same file, so a message from Python appears among the lines that
    // the caller compares.
    const std::string cmd = "/usr/bin/python3 '" + (dir / "read.py").string() + "' '" +
                            xls.string() + "' > '" + (dir / "read.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "read.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ProjectSummary, TheWorkbookHasOneHeadingRowAndTextCells) {
    // A missing interpreter and a missing module both give a nonzero status, and either skips the
    // test.
    if (std::system("/usr/bin/python3 -c 'import xlrd' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "/usr/bin/python3 with python3-xlrd reads the workbook back";
    AppRun r;
    store_fixture(r);
    const auto xls = r.dir / "xmhz.xls";
    // The heading comes first, then the two "abc" records in the order of their approved numbers,
    // A1 before B2. Serials and telephone numbers are text cells too, and nine filled cells leave
    // three E at the end.
    const std::vector<std::string> book = {
        "T:序号|T:地方部门登记号|T:项目名称|T:完成单位|T:学科分类|T:完成人|T:推荐部门|T:联系人|"
        "T:联系人电话|E|E|E",
        "T:1|T:A1|T:成果3|T:中abc|E|E|T:推荐乙|T:联系人3|T:61003|E|E|E",
        "T:2|T:B2|T:成果1|T:abc研究所|T:数学|T:A;B;C|T:推荐甲|T:联系人1|T:61001|E|E|E",
    };
    in_summary(r, [&](Window&, Window& w) {
        const std::string saved =
            "存储完毕！文件名为xmhz.xls,存储在:" + r.app.gs_apppath + "目录下";
        r.d.at("w_achievesum").type("sle_wcdw", "abc");
        // The second round builds and saves over the existing file, so neither the file nor the
        // state left by a save may disturb the next build.
        for (int round = 0; round < 2; ++round) {
            build(r);
            r.d.expect_box({"系统提示信息", saved});
            r.d.at("w_achievesum").click("cb_2");
            EXPECT_EQ(read_book(xls), book) << round;
            // A second save without a build writes the same file.
            r.d.expect_box({"系统提示信息", saved});
            r.d.at("w_achievesum").click("cb_2");
            EXPECT_EQ(read_book(xls), book) << round;
            // After a save the grid still has two rows but their item_4 is empty, which joins to a
            // lone "|".
            EXPECT_EQ(column_of(w, "item_4"), "|");
        }
        // A file that cannot be written is told, and not as stored.
        std::filesystem::remove(xls);
        // A directory of the same name makes the write fail. The file has to be removed first,
        // because a directory cannot be created in its place.
        std::filesystem::create_directory(xls);
        r.d.expect_box({"系统提示信息",
                        "xmhz.xls存储失败：无法写入文件“" + xls.string() + "”：这是一个文件夹"});
        r.d.at("w_achievesum").click("cb_2");
    });
}

TEST(ProjectSummary, ASecondOpenBringsTheWindowToTheFront) {
    AppRun r;
    store_fixture(r);
    in_summary(r, [&](Window& q, Window& w) {
        // The workbench is brought to the front first; otherwise the summary could already be
        // active and the click would prove nothing.
        ASSERT_TRUE(r.s.activate(q));
        EXPECT_EQ(r.s.active_window(), &q);
        r.d.at("w_query").click("cb_5");
        EXPECT_EQ(r.s.active_window(), &w);
        int open = 0;
        // The comparison adds 1 for each open window of the class, so a second instance would give
        // 2.
        for (Window* each : r.s.open_windows())
            open += each->class_name() == "w_achievesum";
        EXPECT_EQ(open, 1);
    });
}

}  // namespace
