// Workbooks are read back with an independent reader: Debian's python3-xlrd.
#include "runtime/dw/saveas/excel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/sys/temp_dir.h"

namespace fs = std::filesystem;
using rt::Decimal;
using rt::Value;
using rt::dw::saveas::ExcelError;
using rt::dw::saveas::ExcelOptions;
using rt::dw::saveas::write_excel;
using Rows = std::vector<std::vector<Value>>;

namespace {

// Prints "name nrows ncols", the reader's warnings, then one line per asked row (all rows when
// none are asked): cells separated by \x1f as E (empty), T:text, N:number, B:0/1.
const char* reader_script = R"PY(
import io, sys, xlrd
log = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], logfile=log)
sheet = book.sheet_by_index(0)
def cell(c):
    if c.ctype == xlrd.XL_CELL_EMPTY: return 'E'
    if c.ctype == xlrd.XL_CELL_TEXT:
        v = c.value
        for a, b in (('\\', '\\\\'), ('\r', '\\r'), ('\n', '\\n'), ('\t', '\\t')): v = v.replace(a, b)
        return 'T:' + v
    if c.ctype == xlrd.XL_CELL_NUMBER:
        v = c.value
        return 'N:' + (str(int(v)) if v == int(v) and abs(v) < 1e17 else repr(v))
    if c.ctype == xlrd.XL_CELL_BOOLEAN: return 'B:%d' % c.value
    return '?%d:%r' % (c.ctype, c.value)
rows = [int(a) for a in sys.argv[2:]] or range(sheet.nrows)
out = ['%s %d %d' % (sheet.name, sheet.nrows, sheet.ncols), 'log:' + log.getvalue().replace('\n', ' ')]
out += ['\x1f'.join(cell(c) for c in sheet.row(r)) for r in rows]
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)PY";

bool have_xlrd() {
    return std::system("/usr/bin/python3 -c 'import xlrd' >/dev/null 2>&1") == 0;
}

// Goes in the test body itself, because GTEST_SKIP returns from the function that contains it.
#define SKIP_WITHOUT_XLRD()                                                                   \
    if (!have_xlrd())                                                                         \
    GTEST_SKIP() << "/usr/bin/python3 with python3-xlrd is needed to read the workbook back " \
                    "(apt-get install python3-xlrd)"

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The reader's lines for the workbook.
std::vector<std::string> read_back(const fs::path& xls, const std::vector<int>& rows = {}) {
    fs::path dir = xls.parent_path();
    std::ofstream(dir / "reader.py") << reader_script;
    std::string cmd =
        "/usr/bin/python3 '" + (dir / "reader.py").string() + "' '" + xls.string() + "'";
    // Row numbers count from 0 and include the heading row; with none given, the script prints
    // every row.
    for (int r : rows)
        cmd += " " + std::to_string(r);
    cmd += " > '" + (dir / "read.txt").string() + "' 2>&1";
    // EXPECT, not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. On failure read.txt holds the traceback.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "read.txt");
    std::vector<std::string> lines;
    std::istringstream in(slurp(dir / "read.txt"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Escapes a text as the reader script does, so a cell with line breaks stays on one line of the
// output. The backslash is escaped as well, which keeps a real line break apart from a backslash
// followed by n.
std::string T(std::string s) {
    std::string out = "T:";
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Takes the number as the script prints it: whole values below 1e17 without a point, others as
// Python's repr, so 12.50 is given as "12.5".
std::string N(const std::string& repr) {
    return "N:" + repr;
}

// Fills a short row up to the sheet's width with E, since the reader returns empty cells there;
// cells beyond cols would be dropped.
std::string line(std::vector<std::string> cells, std::size_t cols) {
    cells.resize(cols, "E");
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i ? "\x1f" : "") + cells[i];
    return out;
}

Value dec(const char* text) {
    return Value(*Decimal::parse(text));
}

// Texts that are long, Chinese, or both, so that the shared strings run over many records.
std::string long_text(std::size_t n, bool chinese) {
    std::string s;
    // n counts UTF-8 bytes. ASCII text is cut to exactly n, but Chinese text may run over, since a
    // cut could split a character: for 30000 the loop stops at 30001 bytes, which is 11053
    // characters.
    for (std::size_t i = 0; s.size() < n; ++i)
        s += chinese ? (i % 3 ? "成果" : "单位a") : "abc";
    if (!chinese) s.resize(n);
    return s;
}

}  // namespace

TEST(ExcelWriter, EveryKindOfCellReadsBack) {
    SKIP_WITHOUT_XLRD();
    rt::sys::TempDir dir;
    fs::path xls = dir.path() / "userlist.xls";
    const std::string longest = long_text(32767, false);  // a full cell, over four records
    const std::string long_cn = long_text(30000, true);
    // Empty text and null both give no cell. 1000000000000000 has sixteen digits but one
    // significant digit, so it stays a number, while 1234567890.1234567 has seventeen and becomes
    // text. 536870912 is 2 to the 29th, one past the largest signed 30-bit integer, and its
    // negative is the smallest. U+20000 needs a surrogate pair in UTF-16.
    Rows rows = {
        {Value("035"), Value("科技成果登记处"), Value(), Value("a@b.cn"), Value(std::int64_t{7})},
        {Value(""), Value::null(rt::Type::Text), Value(std::int64_t{-42}), Value(std::int64_t{0}),
         Value(std::int64_t{1} << 40)},
        {dec("12.50"), dec("-0.07"), dec("0.001"), dec("123456.789"), dec("1000000000000000")},
        {Value(std::int64_t{536870912}), Value(std::int64_t{-536870912}),
         Value(std::int64_t{1234567890123456789}), dec("1234567890.1234567"), Value(true)},
        {Value(false), Value(*rt::Date::make(2005, 1, 2)),
         Value(*rt::DateTime::parse("2006-11-30 08:05:09")), Value("行一\r\n行二\t列"),
         Value("𠀀 U+20000")},
        {Value(longest), Value(long_cn)},
    };
    ExcelOptions options;
    options.sheet_name = "下属单位";
    options.headings = {"单位代码", "单位名称", "", "Email", "数量"};
    write_excel(xls, rows, options);

    auto got = read_back(xls);
    // Seven rows are the heading and six data rows. An empty log line means that the reader had no
    // warnings.
    const std::vector<std::string> want = {
        "下属单位 7 5",
        "log:",
        line({T("单位代码"), T("单位名称"), "E", T("Email"), T("数量")}, 5),
        line({T("035"), T("科技成果登记处"), "E", T("a@b.cn"), N("7")}, 5),
        line({"E", "E", N("-42"), N("0"), N("1099511627776")}, 5),
        line({N("12.5"), N("-0.07"), N("0.001"), N("123456.789"), N("1000000000000000")}, 5),
        // More than 15 significant digits: text, every digit kept.
        line({N("536870912"), N("-536870912"), T("1234567890123456789"), T("1234567890.1234567"),
              "B:1"},
             5),
        line({"B:0", T("2005-01-02"), T("2006-11-30 08:05:09"), T("行一\r\n行二\t列"),
              T("𠀀 U+20000")},
             5),
        line({T(longest), T(long_cn)}, 5),
    };
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "line " << i;
}

TEST(ExcelWriter, ThousandsOfStringsContinueOverManyRecords) {
    SKIP_WITHOUT_XLRD();
    rt::sys::TempDir dir;
    fs::path xls = dir.path() / "many.xls";
    // 4000 rows of distinct texts of changing length, one- and two-byte forms mixed, so that
    // strings are cut at record boundaries in both forms; repeats share one entry.
    Rows rows;
    std::vector<std::string> want = {"Sheet1 4000 3", "log:"};
    // The lengths of the x and y tails cycle with 97 and 61, which share no factor, so no pair of
    // lengths repeats within the 4000 rows.
    for (int i = 0; i < 4000; ++i) {
        std::string a =
            "单位" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
        std::string b =
            "code-" + std::to_string(i * 7) + std::string(static_cast<std::size_t>(i % 61), 'y');
        rows.push_back({Value(a), Value(b), Value(i % 2 ? "重复" : "same")});
        want.push_back(line({T(a), T(b), T(i % 2 ? "重复" : "same")}, 3));
    }
    write_excel(xls, rows);
    EXPECT_EQ(read_back(xls), want);
}

TEST(ExcelWriter, FullSheetOverSevenMegabytesAndOneRowTooMany) {
    SKIP_WITHOUT_XLRD();
    rt::sys::TempDir dir;
    fs::path xls = dir.path() / "full.xls";
    // 65,535 rows and a heading: exactly the limit; ten number columns make the file larger than
    // the 109 FAT sectors of the header can map.
    Rows rows(65535);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Cell c of data row r holds r * 10 + c, so each value tells where it belongs and a
        // shifted row or column shows.
        for (int c = 0; c < 10; ++c)
            rows[r].emplace_back(static_cast<std::int64_t>(r * 10 + c));
    }
    // One heading over ten columns: the other nine read back as empty.
    ExcelOptions options;
    options.headings = {"序号"};
    write_excel(xls, rows, options);
    // 109 FAT sectors of 128 entries, each for a 512-byte sector, map 7,143,424 bytes; a larger
    // file needs further FAT sectors listed outside the header.
    EXPECT_GT(fs::file_size(xls), 109u * 128 * 512);

    // Sheet row 0 is the heading, so sheet row n holds data row n - 1: row 32768 starts with 32767
    // * 10 = 327670 and row 65535 with 655340.
    auto got = read_back(xls, {0, 1, 32768, 65535});
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0], "Sheet1 65536 10");
    EXPECT_EQ(got[1], "log:");
    EXPECT_EQ(got[2], line({T("序号")}, 10));
    auto numbers = [](std::int64_t first) {
        std::vector<std::string> cells;
        for (int c = 0; c < 10; ++c)
            cells.push_back(N(std::to_string(first + c)));
        return line(cells, 10);
    };
    EXPECT_EQ(got[3], numbers(0));
    EXPECT_EQ(got[4], numbers(327670));
    EXPECT_EQ(got[5], numbers(655340));

    // One row more is refused with nothing written: an existing file stays as it was.
    std::string before = slurp(xls);
    // Now 65536 data rows, which with the heading make the 65537 of the message.
    rows.push_back({Value("one too many")});
    try {
        write_excel(xls, rows, options);
        FAIL() << "65,537 rows were written";
    } catch (const ExcelError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "共 65537 行，超过 Excel 工作表 65536 行的上限（含标题行）");
    }
    EXPECT_EQ(slurp(xls), before);
    EXPECT_NO_THROW(write_excel(dir.path() / "fresh.xls", rows));  // the 65,536 rows, no heading
}

// Needs no reader, since no workbook is produced.
TEST(ExcelWriter, RefusesWhatASheetCannotHoldAndWritesNothing) {
    rt::sys::TempDir dir;
    fs::path xls = dir.path() / "bad.xls";
    struct Case {
        const char* what;
        Rows rows;
        std::string sheet;
        std::string text;
    };
    // Rows and columns in the messages count from 1. The bytes B3 C9 are a character in GBK, but
    // B3 cannot start one in UTF-8. The sheet name of 32 characters is one over Excel's limit of
    // 31, and names are checked even when there are no rows.
    const Case cases[] = {
        {"257 columns",
         {std::vector<Value>(257, Value("x"))},
         "Sheet1",
         "超过 Excel 工作表 256 列的上限"},
        {"text too long",
         {{Value("a"), Value(std::string(32768, 'x'))}},
         "Sheet1",
         "第 1 行第 2 列的文字超过 Excel 单元格 32767 个字符的上限"},
        {"bad UTF-8",
         {{Value("ok")}, {Value("\xB3\xC9")}},
         "Sheet1",
         "第 2 行第 1 列的文字不是有效的"},
        {"sheet name with /", {}, "a/b", "工作表名称“a/b”无效"},
        {"empty sheet name", {}, "", "工作表名称“”无效"},
        {"sheet name too long", {}, std::string(32, 'n'), "无效"},
    };
    for (const Case& c : cases) {
        ExcelOptions options;
        options.sheet_name = c.sheet;
        try {
            write_excel(xls, c.rows, options);
            ADD_FAILURE() << c.what << ": written";
        } catch (const ExcelError& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos)
                << c.what << ": " << e.what();
        }
        // All cases share one path, so a file left by one would also fail the later ones.
        EXPECT_FALSE(fs::exists(xls)) << c.what;
    }
    try {
        // The folder is missing and is not created; the failure must arrive as an ExcelError, like
        // the refusals of content.
        write_excel(dir.path() / "no" / "x.xls", {});
        ADD_FAILURE();
    } catch (const ExcelError& e) {
        EXPECT_NE(std::string(e.what()).find("无法写入文件"), std::string::npos) << e.what();
    }
}
