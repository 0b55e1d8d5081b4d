// The save-as of the statistics window: the stored rows of the chosen year, read afresh in
// sequence order, written through the dialog's choice and read back by independent readers
// (python3-xlrd, python3-dbfread); the format names of wf_saveas against files written by
// hand from the public descriptions of DIF and WKS; and the failures.
#include <gtest/gtest.h>

#include "runtime/base/gbk.h"
#include "runtime/dw/control/datawindow_control.h"
#include "tests/support/python_readers.h"
#include "tests/support/statistics.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"

namespace {

namespace fs = std::filesystem;
using rt::dw::DataWindowControl;
using rt::ui::Window;
using vemo9test::AppRun;
using vemo9test::run_python;

std::string slurp(const fs::path& p) {
    return Scratch::read(p);
}

const char* xls_reader = R"PY(
import sys, xlrd
s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for r in range(s.nrows):
    print('|'.join(str(c.value) for c in s.row(r)))
)PY";

// The template and the stored report of 2017: rows 3, 1 and 2 stored in that order.
void store_2017(AppRun& r) {
    r.register_as("1");
    vemo9test::store_template(r, 3);
    vemo9test::store_years(r, {"2017"});
    vemo9test::store_report(r, "2017", std::vector<int>{3, 1, 2});
}

// Clicks 另存 and answers the dialog: `format` clicked, the name typed, the heading box
// ticked when asked, then Save. The boxes that follow are the caller's to expect.
void save_as(AppRun& r, const std::string& name, const char* format, bool heading) {
    bool opened = false;
    r.d.expect_window("w_saveas", [&](Window&) {
        opened = true;
        auto a = r.d.at("w_saveas");
        a.click(format);
        a.type("sle_filename", name);
        if (heading) a.click("cbx_header");
        a.click("cb_1");
    });
    r.d.at("w_tjbb").click("cb_saveas");
    EXPECT_TRUE(opened);
}

void save_as_done(AppRun& r, const std::string& name, const char* format, bool heading) {
    r.d.expect_box({"完成!", "另存完成!"});
    save_as(r, name, format, heading);
}

const std::string xls_heading =
    "项目名称|编号|合计|独立科研机构|大专院校|企业|其中：科研机构转制企业|医疗机构|其他|Xh\n";
const std::string xls_rows =
    "项目1|R001|1.0|||||||001\n项目2|R002|2.0|||||||002\n项目3|R003|3.0|||||||003\n";

TEST(StatisticsSaveAs, ExcelReadsBackInSequenceOrder) {
    if (!vemo9test::have_python_module("xlrd"))
        GTEST_SKIP() << "python3-xlrd is needed to read the workbook back";
    AppRun r;
    store_2017(r);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        // The page choice plays no part.
        r.d.at("w_tjbb").click("rb_b2");
        save_as_done(r, (r.dir / "with.xls").string(), "rb_excel", true);
        EXPECT_EQ(run_python(r.dir / "with.xls", xls_reader), xls_heading + xls_rows);
        save_as_done(r, (r.dir / "without.xls").string(), "rb_excel", false);
        EXPECT_EQ(run_python(r.dir / "without.xls", xls_reader), xls_rows);

        // A report of another year computed on screen but never stored: no data rows.
        auto& grid = w.control<DataWindowControl>("dw_1");
        auto& tmpl = w.control<DataWindowControl>("dw_2");
        grid.reset();
        tmpl.rows_copy(1, tmpl.row_count(), rt::dw::Buffer::Primary, grid, 1,
                       rt::dw::Buffer::Primary);
        w.control<DataWindowControl>("dw_yy").set_item(1, "yyear", rt::Value("2018"));
        save_as_done(r, (r.dir / "unstored.xls").string(), "rb_excel", true);
        EXPECT_EQ(run_python(r.dir / "unstored.xls", xls_reader), xls_heading);
    });
}

TEST(StatisticsSaveAs, DBaseTableHasTenFieldsAndNoHeadingRecord) {
    if (!vemo9test::have_python_module("dbfread"))
        GTEST_SKIP() << "python3-dbfread is needed to read the table back";
    AppRun r;
    store_2017(r);
    vemo9test::in_statistics_window(r, [&](Window&) {
        // The heading box is ticked: a table has none all the same.
        save_as_done(r, (r.dir / "report.dbf").string(), "rb_dbf", true);
        EXPECT_EQ(run_python(r.dir / "report.dbf", R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='gbk', char_decode_errors='strict')
print(len(t))
print(' '.join('%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))
for r in t:
    print('|'.join(str(v) for v in r.values()))
)PY"),
                  "3\n"
                  "XMMC:C60.0 BH:C6.0 HJ:N14.2 DLKYJG:N14.2 DZYX:N14.2 QY:N14.2 KYZZQY:N14.2 "
                  "YLJG:N14.2 QT:N14.2 XH:C3.0\n"
                  "项目1|R001|1.0|None|None|None|None|None|None|001\n"
                  "项目2|R002|2.0|None|None|None|None|None|None|002\n"
                  "项目3|R003|3.0|None|None|None|None|None|None|003\n");
    });
}

TEST(StatisticsSaveAs, TextWithAndWithoutHeadings) {
    AppRun r;
    store_2017(r);
    vemo9test::in_statistics_window(r, [&](Window&) {
        const std::string rows =
            "项目1\tR001\t1.00\t\t\t\t\t\t\t001\r\n"
            "项目2\tR002\t2.00\t\t\t\t\t\t\t002\r\n"
            "项目3\tR003\t3.00\t\t\t\t\t\t\t003\r\n";
        save_as_done(r, (r.dir / "plain.txt").string(), "rb_text", false);
        EXPECT_EQ(rt::gbk::decode(slurp(r.dir / "plain.txt")), rows);
        // A relative name is taken against the current directory.
        save_as_done(r, "headed.txt", "rb_text", true);
        EXPECT_EQ(rt::gbk::decode(slurp(r.dir / "headed.txt")),
                  "项目名称\t编号\t合计\t独立科研机构\t大专院校\t企业\t其中：科研机构转制企业\t"
                  "医疗机构\t其他\tXh\r\n" +
                      rows);
    });
}

TEST(StatisticsSaveAs, FormatNamesOfTheSaveFunction) {
    AppRun r;
    r.register_as("1");
    vemo9test::store_template(r, 1);
    vemo9test::store_years(r, {"2017"});
    vemo9test::store_report(r, "2017", 1);
    vemo9test::in_statistics_window(r, [&](Window& win) {
        auto& w = dynamic_cast<vemo9_vuzo::w_tjbb&>(win);
        w.dw_3.set_trans_object(r.app.sqlca);
        ASSERT_EQ(w.dw_3.retrieve(std::string("2017")), 1);

        ASSERT_EQ(w.wf_saveas((r.dir / "r.csv").string(), "CSV!", "TRUE", w.dw_3), 1);
        EXPECT_EQ(rt::gbk::decode(slurp(r.dir / "r.csv")),
                  "项目名称,编号,合计,独立科研机构,大专院校,企业,其中：科研机构转制企业,"
                  "医疗机构,其他,Xh\r\n项目1,R001,1.00,,,,,,,001\r\n");

        ASSERT_EQ(w.wf_saveas((r.dir / "r.dif").string(), "dif!", "false", w.dw_3), 1);
        const std::string text = "1,0\r\n\"";
        const std::string empty = "1,0\r\n\"\"\r\n";
        EXPECT_EQ(rt::gbk::decode(slurp(r.dir / "r.dif")),
                  "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,10\r\n\"\"\r\nTUPLES\r\n0,1\r\n\"\"\r\n"
                  "DATA\r\n0,0\r\n\"\"\r\n-1,0\r\nBOT\r\n" +
                      text + "项目1\"\r\n" + text + "R001\"\r\n0,1.00\r\nV\r\n" + empty + empty +
                      empty + empty + empty + empty + text + "001\"\r\n-1,0\r\nEOD\r\n");

        ASSERT_EQ(w.wf_saveas((r.dir / "r.wks").string(), "WKS!", "", w.dw_3), 1);
        auto b = [](std::initializer_list<int> list) {
            std::string s;
            for (int v : list)
                s += static_cast<char>(v);
            return s;
        };
        const std::string name = rt::gbk::encode("项目1");
        std::string wks = b({0, 0, 2, 0, 4, 4, 6, 0, 8, 0, 0, 0, 0, 0, 9, 0, 0, 0});
        wks += b({15, 0, static_cast<int>(7 + name.size()), 0, 0xFF, 0, 0, 0, 0}) + "'" + name +
               b({0});
        wks += b({15, 0, 11, 0, 0xFF, 1, 0, 0, 0}) + "'R001" + b({0});
        wks += b({14, 0, 13, 0, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // 1.0
        wks += b({15, 0, 10, 0, 0xFF, 9, 0, 0, 0}) + "'001" + b({0});
        wks += b({1, 0, 0, 0});
        EXPECT_EQ(slurp(r.dir / "r.wks"), wks);

        // The WKS limits: 8,192 rows with the heading are refused, the old file kept.
        for (long n = w.dw_3.row_count(); n < 8192; ++n)
            w.dw_3.insert_row(0);
        EXPECT_EQ(w.wf_saveas((r.dir / "r.wks").string(), "WKS!", "true", w.dw_3), -1);
        EXPECT_NE(w.dw_3.file_error().find("8192"), std::string::npos) << w.dw_3.file_error();
        EXPECT_EQ(slurp(r.dir / "r.wks"), wks);
        EXPECT_EQ(w.wf_saveas((r.dir / "r.wks").string(), "WKS!", "false", w.dw_3), 1);

        // A name that is no format writes nothing.
        EXPECT_EQ(w.wf_saveas((r.dir / "r.htm").string(), "HTMLTable!", "true", w.dw_3), 0);
        EXPECT_FALSE(fs::exists(r.dir / "r.htm"));
    });
}

TEST(StatisticsSaveAs, FailuresWriteNothingAndSaySo) {
    AppRun r;
    store_2017(r);
    vemo9test::in_statistics_window(r, [&](Window&) {
        auto prompts = [&] {
            return std::count(r.d.opened().begin(), r.d.opened().end(), "w_save_prompt");
        };
        // A folder that does not exist: the progress box names the file and is closed first.
        std::string shown;
        r.d.on_repaint([&] {
            if (r.s.is_valid("w_save_prompt"))
                shown = r.s.get("w_save_prompt").control("st_prompt").text() + " " +
                        r.s.get("w_save_prompt").control("st_filename").text();
        });
        r.d.expect_box({"错误!", "文件子目录或文件名输入不正确!"});
        save_as(r, "/no/such/folder/x.xls", "rb_excel", false);
        r.d.on_repaint({});
        EXPECT_EQ(shown, "正在存贮 /no/such/folder/x.xls");
        EXPECT_FALSE(r.s.is_valid("w_save_prompt"));
        EXPECT_EQ(prompts(), 1);

        // An empty name: no progress box, nothing written.
        auto files = [&] {
            return std::distance(fs::directory_iterator(r.dir), fs::directory_iterator());
        };
        auto before = files();
        r.d.expect_box({"错误!", "文件子目录或文件名输入不正确!"});
        save_as(r, "", "rb_excel", false);
        EXPECT_EQ(prompts(), 1);
        EXPECT_EQ(files(), before);

        // Cancel: no box, no progress box, no file.
        r.d.expect_window("w_saveas", [&](Window&) {
            auto a = r.d.at("w_saveas");
            a.type("sle_filename", (r.dir / "cancelled.txt").string());
            a.click("cb_2");
        });
        r.d.at("w_tjbb").click("cb_saveas");
        EXPECT_EQ(prompts(), 1);
        EXPECT_EQ(files(), before);

        // The database typed as the name is refused and stays whole.
        std::string db = slurp(r.dir / "vemo9.db");
        r.d.expect_box({"错误!", "文件子目录或文件名输入不正确!"});
        save_as(r, "vemo9.db", "rb_text", false);
        EXPECT_EQ(slurp(r.dir / "vemo9.db"), db);
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo_report_result").as_long(), 3);
    });
}

}  // namespace
