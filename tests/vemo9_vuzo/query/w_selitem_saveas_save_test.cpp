// The column save: the extension rule of the file name, the files written from the
// workbench's filtered result with codes as names (text byte for byte; Excel and dBASE read
// back by independent readers), the lookups made, and the refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/base/gbk.h"
#include "tests/support/python_readers.h"
#include "tests/vemo9_vuzo/query/saveas_fixture.h"

namespace {

using namespace saveastest;
using vemo9test::run_python;
namespace fs = std::filesystem;

// Reads in binary mode, so that line ends and GBK bytes arrive as they are in the file. A file
// that cannot be opened gives an empty text, which then fails the comparison.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Three records covering the conversions, and a fourth that the workbench's filter hides.
void store_fixture(AppRun& r) {
    auto recs = records_of("2005", 4, "1");
    using rt::Value;
    // One name per record; the array must be at least as long as the number of records asked for
    // above.
    const char* names[] = {"甲成果", "乙成果", "丙成果", "隐藏"};
    for (std::size_t i = 0; i < recs.size(); ++i)
        recs[i].item_3 = Value(names[i]);
    // Mixes codes with and without a name. By the expected files below, "4" and "101" become
    // names, item_2 "9" becomes empty, and item_64 "999" stays as it is. The tab and line break in
    // item_13_1 force quoting in the text file.
    recs[0].columns = {{"item_21", Value("4")},
                       {"item_2", Value("9")},
                       {"item_64", Value("999")},
                       {"item_63", Value("101")},
                       {"item_161", Value("1;7;")},
                       {"item_13_1", Value("第一行\t列\r\n第二行")},
                       {"item_121", Value(rt::Date{2005, 3, 1})},
                       {"item_149", Value(*rt::Decimal::parse("12.50"))}};
    // Here item_21 "7" and item_63 "999" keep their codes, and the blanks around "6;" must not
    // hinder its conversion. The missing item_121 tests an empty date, and -3.5 must come out with
    // two decimals.
    recs[1].columns = {
        {"item_21", Value("7")},     {"item_2", Value("1")},
        {"item_64", Value("110")},   {"item_63", Value("999")},
        {"item_161", Value(" 6; ")}, {"item_149", Value(*rt::Decimal::parse("-3.5"))}};
    // An integer 0 in a decimal column has to be written as 0.00. The codes repeat those of the
    // other visible records, which matters for the count of lookups.
    recs[2].columns = {{"item_21", Value("4")},
                       {"item_2", Value("1")},
                       {"item_64", Value("110")},
                       {"item_161", Value("1;7;")},
                       {"item_13_1", Value("短")},
                       {"item_121", Value(rt::Date{2006, 1, 2})},
                       {"item_149", Value(std::int64_t{0})}};
    // The hidden record has codes that no visible one uses, so a save that ignored the filter
    // would show in the files and could also raise the number of lookups.
    recs[3].columns = {{"item_21", Value("1")}, {"item_2", Value("2")}};
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
}

// The workbench with the fixture retrieved and the fourth record filtered out.
void in_filtered_workbench(AppRun& r, const std::function<void(Window&)>& body) {
    r.register_as("1");
    store_fixture(r);
    in_query_window(r, [&](Window& q) {
        pick_year(r, "dw_yy", "2005");
        pick_year(r, "dw_yy1", "2005");
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        // Setting the filter and applying it are two steps. A failed assertion leaves this lambda
        // before the body, so no test goes on with an unfiltered result.
        ASSERT_EQ(grid(q).set_filter("item_3 <> '隐藏'"), 1);
        ASSERT_EQ(grid(q).filter(), 1);
        body(q);
    });
}

// The order here is the order of the columns in the written files, and it differs on purpose from
// the order in which the fixture sets them; the expected texts below depend on it.
const std::initializer_list<const char*> chosen = {"item_149", "item_3",    "item_21",
                                                   "item_2",   "item_64",   "item_63",
                                                   "item_161", "item_13_1", "item_121"};

// Chooses the fixture's fields, names the file and the format, saves.
void save(Dialog& g, const fs::path& file, const char* radio, bool heading) {
    // The name is typed before the format is clicked. For "plain.txt", leaving the edit first
    // applies the Excel ending, and the click on rb_text then turns it back into .txt. The result
    // box is expected before cb_1 is clicked, because it appears during that click.
    g.choose(chosen);
    g.d().type("sle_filename", file.string());
    g.d().click(radio);
    // A new dialog starts without the heading, so one click turns it on.
    if (heading) g.d().click("cbx_header");
    g.r.d.expect_box({"完成!", "存贮完成!"});
    g.d().click("cb_1");
}

TEST(ColumnSave, TheExtensionRule) {
    struct Case {
        const char* typed;  // nullptr: the starting name
        const char* radio;
        std::string shown;
    };
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    in_query_window(r, [&](Window&) {
        pick_year(r, "dw_yy", "2005");
        pick_year(r, "dw_yy1", "2005");
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        const std::string start = r.app.gs_apppath + "untitled.";
        // An ending of three characters is replaced; "report" without an ending and ".json" with
        // four letters stay. In "a.b/c" and "a.b\\c" three characters also follow the dot, but one
        // of them is a folder separator, so the name is kept. ".xls" has nothing before the dot
        // and stays as well. The Chinese names check that the characters before the dot survive
        // the replacement.
        const Case cases[] = {
            {nullptr, "rb_text", start + "txt"},
            {nullptr, "rb_dbf", start + "dbf"},
            {nullptr, "rb_excel", start + "xls"},
            {"/home/u/report.doc", "rb_excel", "/home/u/report.xls"},
            {"/home/u/report", "rb_text", "/home/u/report"},
            {"/home/u/report.json", "rb_text", "/home/u/report.json"},
            {"/home/u/a.b/c", "rb_excel", "/home/u/a.b/c"},
            {"/home/u/a.b\\c", "rb_excel", "/home/u/a.b\\c"},
            {"/home/u/报告.txt", "rb_excel", "/home/u/报告.xls"},
            {"/tmp/报.txt", "rb_dbf", "/tmp/报.dbf"},
            {".xls", "rb_text", ".xls"},
            {"a.txt", "rb_excel", "a.xls"},
            {"", "rb_text", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed ? c.typed : "(starting name)");
            with_saveas(r, [&](Dialog& g) {
                // A null pointer leaves the starting name alone, whereas the empty text is really
                // typed and must stay empty.
                if (c.typed) {
                    // Leaving the edit applies the rule to the format in force (Excel).
                    g.d().type("sle_filename", c.typed);
                    g.d().focus("cbx_header");
                }
                g.d().click(c.radio);
                EXPECT_EQ(g.w.control("sle_filename").text(), c.shown);
            });
        }
        // No format is clicked before the first check, so the change from .doc to .xls comes from
        // leaving the edit alone.
        with_saveas(r, [&](Dialog& g) {
            g.d().type("sle_filename", "/out/report.doc");
            g.d().focus("cb_1");
            EXPECT_EQ(g.w.control("sle_filename").text(), "/out/report.xls");
            g.d().click("rb_dbf");
            EXPECT_EQ(g.w.var("id_fileformat").to_text(), "dBASE3!");
            // Three clicks go through true, false and true, which shows that the box toggles and
            // does not merely switch on.
            g.d().click("cbx_header");
            g.d().click("cbx_header");
            g.d().click("cbx_header");
            EXPECT_EQ(g.w.var("l_header").to_text(), "true");
        });
    });
}

TEST(ColumnSave, TextFileByteForByteWithCodesAsNames) {
    // The columns stand in the order of the chosen fields, with a tab between them. In the first
    // row the empty place after 评审 is item_2 "9", which has no name; the second row ends in two
    // empty fields, its missing item_13_1 and item_121. Just the value that contains a tab and a
    // line break is quoted.
    const std::string rows =
        "12.50\t甲成果\t评审\t\t999\t全国人民代表大会常务委员会办公厅\t技术转让与许可、合作转化\t"
        "\"第一行\t列\r\n第二行\"\t2005-03-01\r\n"
        "-3.50\t乙成果\t7\t国际领先\t北京市\t999\t自我转化\t\t\r\n"
        "0.00\t丙成果\t评审\t国际领先\t北京市\t\t技术转让与许可、合作转化\t短\t2006-01-02\r\n";
    const std::string heading =
        "item_149\titem_3\titem_21\titem_2\titem_64\titem_63\titem_161\titem_13_1\titem_121\r\n";
    AppRun r;
    in_filtered_workbench(r, [&](Window&) {
        for (bool with_heading : {false, true}) {
            fs::path file = r.dir / (with_heading ? "headed.txt" : "plain.txt");
            with_saveas(r, [&](Dialog& g) { save(g, file, "rb_text", with_heading); });
            // The expected text is encoded to GBK before the comparison, since that is the
            // encoding of the written file.
            EXPECT_EQ(slurp(file), rt::gbk::encode(with_heading ? heading + rows : rows));
        }
        // Other fields in another order: only those, in that order.
        fs::path file = r.dir / "again";
        with_saveas(r, [&](Dialog& g) {
            g.choose({"item_3", "item_149"});
            g.d().type("sle_filename", file.string());
            g.d().click("rb_text");
            r.d.expect_box({"完成!", "存贮完成!"});
            g.d().click("cb_1");
            // The name was typed without an ending and the click on rb_text does not add one. The
            // save does, and the edit then shows the name that was really used.
            EXPECT_EQ(g.w.control("sle_filename").text(), file.string() + ".txt");
        });
        EXPECT_EQ(slurp(r.dir / "again.txt"),
                  rt::gbk::encode("甲成果\t12.50\r\n乙成果\t-3.50\r\n丙成果\t0.00\r\n"));
    });
}

TEST(ColumnSave, LookupsGrowWithTheDistinctValuesNotTheCells) {
    AppRun r;
    in_filtered_workbench(r, [&](Window&) {
        int lookups = 0;
        // Counts statements by the table names in their text, so the query that fetches the rows
        // is left out as long as it names none of the three.
        r.app.sqlca.trace_statements([&](std::string_view sql) {
            for (const char* table : {"zdxx", "province", "lsbw"})
                if (sql.find(table) != std::string_view::npos) ++lookups;
        });
        with_saveas(r, [&](Dialog& g) { save(g, r.dir / "count.txt", "rb_text", false); });
        // The callback refers to the local counter and has to be removed before that goes out of
        // scope.
        r.app.sqlca.trace_statements({});
        // item_21 "4"; item_2 "9" and "1"; item_161 "1;7;" and "6;"; the two tables.
        EXPECT_EQ(lookups, 7);
    });
}

TEST(ColumnSave, ExcelAndDBaseReadBackWithEveryNameWhole) {
    if (!vemo9test::have_python_module("xlrd") || !vemo9test::have_python_module("dbfread"))
        GTEST_SKIP() << "python3-xlrd and python3-dbfread are needed to read the files back";
    AppRun r;
    in_filtered_workbench(r, [&](Window&) {
        with_saveas(r, [&](Dialog& g) { save(g, r.dir / "result.xls", "rb_excel", true); });
        // The script prints each value with repr, so the type of a cell is tested too: 12.5
        // without quotes is a number, while '2005-03-01' is a text cell and not an Excel date.
        EXPECT_EQ(run_python(r.dir / "result.xls", R"PY(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(s.nrows):
    print('|'.join(repr(c.value) for c in s.row(r)))
)PY"),
                  "'item_149'|'item_3'|'item_21'|'item_2'|'item_64'|'item_63'|'item_161'|"
                  "'item_13_1'|'item_121'\n"
                  "12.5|'甲成果'|'评审'|''|'999'|'全国人民代表大会常务委员会办公厅'|"
                  "'技术转让与许可、合作转化'|'第一行\\t列\\r\\n第二行'|'2005-03-01'\n"
                  "-3.5|'乙成果'|'7'|'国际领先'|'北京市'|'999'|'自我转化'|''|''\n"
                  "0.0|'丙成果'|'评审'|'国际领先'|'北京市'|''|'技术转让与许可、合作转化'|'短'|"
                  "'2006-01-02'\n");

        // The heading box is ticked: a dBASE table has none all the same.
        with_saveas(r, [&](Dialog& g) { save(g, r.dir / "result.dbf", "rb_dbf", true); });
        // The code columns are as wide as their longest name in GBK bytes: 评审 needs 4, 北京市 6 and
        // the sixteen characters in ITEM_63 need 32. A name cut in the middle of a character would
        // make the strict decoding fail. Unlike in the Excel file, the date is a real date field,
        // and an empty date or memo reads back as None.
        EXPECT_EQ(run_python(r.dir / "result.dbf", R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='gbk', char_decode_errors='strict')
print(' '.join('%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))
for r in t:
    print('|'.join(repr(v) for v in r.values()))
)PY"),
                  "ITEM_149:N11.2 ITEM_3:C140.0 ITEM_21:C4.0 ITEM_2:C8.0 ITEM_64:C6.0 "
                  "ITEM_63:C32.0 ITEM_161:C24.0 ITEM_13_1:M10.0 ITEM_121:D8.0\n"
                  "12.5|'甲成果'|'评审'|''|'999'|'全国人民代表大会常务委员会办公厅'|"
                  "'技术转让与许可、合作转化'|'第一行\\t列\\r\\n第二行'|datetime.date(2005, 3, 1)\n"
                  "-3.5|'乙成果'|'7'|'国际领先'|'北京市'|'999'|'自我转化'|None|None\n"
                  "0.0|'丙成果'|'评审'|'国际领先'|'北京市'|''|'技术转让与许可、合作转化'|'短'|"
                  "datetime.date(2006, 1, 2)\n");
        // The memo texts of item_13_1 are kept in this second file beside the table.
        EXPECT_TRUE(fs::exists(r.dir / "result.dbt"));
    });
}

TEST(ColumnSave, Refusals) {
    AppRun r;
    in_filtered_workbench(r, [&](Window& q) {
        // Counts how often the progress window has been opened so far in this run, including
        // windows that are closed by now.
        auto opened_prompts = [&] {
            return std::count(r.d.opened().begin(), r.d.opened().end(), "w_save_prompt");
        };
        // Both refusals happen in one dialog, which stays open after the first box so that the
        // user can correct the input.
        with_saveas(r, [&](Dialog& g) {
            r.d.expect_box({"错误!", "请选择要保存项目字段! "});
            g.d().click("cb_1");
            g.choose({"item_3"});
            g.d().type("sle_filename", "");
            r.d.expect_box({"错误!", "必须输入要保存的文件名! "});
            g.d().click("cb_1");
        });
        // A folder that does not exist: every row is built first, the progress box shows the
        // name as typed and is closed before the box.
        with_saveas(r, [&](Dialog& g) {
            g.choose({"item_3", "item_2"});
            g.d().type("sle_filename", "/no/such/folder/out");
            std::string shown;
            // The progress window exists just during the save, so its texts are picked up at a
            // repaint while cb_1 is still being handled. The validity check skips repaints at
            // which the window is not open.
            r.d.on_repaint([&] {
                if (r.s.is_valid("w_save_prompt"))
                    shown = r.s.get("w_save_prompt").control("st_prompt").text() + " " +
                            r.s.get("w_save_prompt").control("st_filename").text();
            });
            r.d.expect_box({"错误!", "文件子目录或文件名输入不正确!"});
            g.d().click("cb_1");
            // The hook writes to the local text and is taken off before that goes out of scope.
            r.d.on_repaint({});
            EXPECT_EQ(shown, "正在存贮 /no/such/folder/out");
            EXPECT_FALSE(r.s.is_valid("w_save_prompt"));
            // The working table still holds the three filtered rows, and item_2 "9" of the first
            // is already empty: generation and conversion were finished when the writing failed.
            EXPECT_EQ(g.dw("dw_2").row_count(), 3);
            EXPECT_EQ(g.dw("dw_2").get_item(1, "item_2").to_text(), "");
            // The progress window showed the name without an ending, but the edit has .xls by now.
            EXPECT_EQ(g.w.control("sle_filename").text(), "/no/such/folder/out.xls");
        });
        // The one opening belongs to the failed write; the two refusals above came before any
        // progress window.
        EXPECT_EQ(opened_prompts(), 1);
        (void)q;
    });
}

TEST(ColumnSave, AColumnOfNoRecordIsTheGenerationError) {
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2005", 1, "2"));
    vemo9test::count_records(r);
    // The soft-science catalogue offers jlh, which is no column of the records.
    in_query_window(r, [&](Window&) {
        r.d.at("w_query").choose("ddlb_zblb", "软科学");
        pick_year(r, "dw_yy", "2005");
        pick_year(r, "dw_yy1", "2005");
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        with_saveas(r, [&](Dialog& g) {
            g.choose({"item_3", "jlh"});
            g.d().type("sle_filename", (r.dir / "soft.xls").string());
            // The box is expected with the exact message of the failed generation, which names the
            // working table and the column.
            r.d.expect_box({"错误!", "表 vemo_query 没有列 jlh"});
            g.d().click("cb_1");
            // The failure comes before any row is fetched. The checks after the window add that no
            // progress window was opened and no file was left behind.
            EXPECT_EQ(g.dw("dw_2").row_count(), 0);
        });
    });
    EXPECT_EQ(std::count(r.d.opened().begin(), r.d.opened().end(), "w_save_prompt"), 0);
    EXPECT_FALSE(fs::exists(r.dir / "soft.xls"));
}

}  // namespace
