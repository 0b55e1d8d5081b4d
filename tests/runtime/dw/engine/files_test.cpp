// SaveAs and ImportFile through the shared writers and readers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine_fixture.h"
#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/saveas/excel.h"
#include "runtime/sys/temp_dir.h"

using namespace rt::dw;
using rt::Value;
namespace fs = std::filesystem;

namespace {

// Only the first two columns have a heading, so a heading row shows the other three by column
// name. The import tests rely on there being five columns and on the char(3) limit of the first.
constexpr std::string_view kUserlist = R"yaml(
style: grid
columns:
  - {name: unit_code, type: char(3), heading: 下属单位代码, width: 60}
  - {name: unit_name, type: char(150), heading: 下属单位名称, width: 200}
  - {name: unit_zip, type: char(10)}
  - {name: unit_no, type: integer}
  - {name: since, type: date}
)yaml";

// Binary mode keeps line ends and GBK bytes as written, so callers can compare files byte for
// byte.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test starts with two live rows and one deleted row. The expected content is spelled out
// separately in saved_rows(), so a change to SetUp() must be repeated there.
class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* code : {"101", "102", "103"}) {
            // Row 0 appends and the new row's number comes back, so r runs 1, 2, 3 and doubles as
            // the unit_no value.
            long r = dw.insert_row(0);
            dw.set_item(r, "unit_code", Value(code));
            dw.set_item(r, "unit_name", Value(std::string("单位") + code));
            dw.set_item(r, "unit_no", Value(r));
        }
        // Only row 1 gets a date. Row 2 keeps a null one, so the saves also cover an empty date
        // cell.
        dw.set_item(1, "since", Value(*rt::Date::make(2005, 1, 2)));
        dw.delete_row(3);  // deleted rows are not saved
    }

    // Values stand in column order. The third is a typed null because SetUp() never writes
    // unit_zip.
    std::vector<std::vector<Value>> saved_rows() {
        return {{Value("101"), Value("单位101"), Value::null(rt::Type::Text), Value(1),
                 Value(*rt::Date::make(2005, 1, 2))},
                {Value("102"), Value("单位102"), Value::null(rt::Type::Text), Value(2),
                 Value::null(rt::Type::Date)}};
    }

    rt::sys::TempDir dir;
    DataWindow dw{dwtest::define(kUserlist)};
};

}  // namespace

// Each saved file must equal, byte for byte, the workbook built straight from the expected rows.
// This holds only while excel_workbook() gives the same bytes for the same input.
TEST_F(Files, ExcelTakesThePrimaryRowsWithTheHeadingTextsOrTheCallersRow) {
    fs::path plain = dir.path() / "plain.xls", headed = dir.path() / "headed.xls",
             given = dir.path() / "userlist.xls";
    ASSERT_EQ(dw.save_as(plain, SaveType::Excel, false), 1) << dw.file_error();
    ASSERT_EQ(dw.save_as(headed, SaveType::Excel, true), 1) << dw.file_error();
    // Four texts for five columns: the missing fifth heading must come out like an empty one, as
    // the expected list below spells out.
    ASSERT_EQ(dw.save_as(given, SaveType::Excel,
                         std::vector<std::string>{"单位代码", "单位名称", "", "序号"}),
              1);
    EXPECT_EQ(slurp(plain), saveas::excel_workbook(saved_rows()));
    saveas::ExcelOptions headings;
    headings.headings = {"下属单位代码", "下属单位名称", "unit_zip", "unit_no", "since"};
    EXPECT_EQ(slurp(headed), saveas::excel_workbook(saved_rows(), headings));
    headings.headings = {"单位代码", "单位名称", "", "序号", ""};
    EXPECT_EQ(slurp(given), saveas::excel_workbook(saved_rows(), headings));
}

TEST_F(Files, AFailedSaveSaysWhyAndProtectedFilesAreNeverReplaced) {
    EXPECT_EQ(dw.save_as(dir.path() / "no" / "such" / "folder.xls", SaveType::Excel, false), -1);
    EXPECT_FALSE(dw.file_error().empty());
    // Registered by pointer, so it has to stay alive until the pointer is cleared at the end. The
    // checks in between are EXPECTs, which do not leave the test early and skip that step.
    rt::sys::ProtectedFiles protect;
    protect.add_database(dir.path() / "vemo9.db");
    set_protected_outputs(&protect);
    // Only vemo9.db was added, yet its -wal companion is refused too. Neither file exists
    // beforehand, so the existence checks show that a refused save creates nothing.
    EXPECT_EQ(dw.save_as(dir.path() / "vemo9.db-wal", SaveType::Excel, false), -1);
    EXPECT_FALSE(fs::exists(dir.path() / "vemo9.db-wal"));
    EXPECT_NE(dw.file_error().find("vemo9.db"), std::string::npos) << dw.file_error();
    for (SaveType type : {SaveType::DIF, SaveType::WKS}) {
        EXPECT_EQ(dw.save_as(dir.path() / "vemo9.db", type, false), -1);
        EXPECT_FALSE(fs::exists(dir.path() / "vemo9.db"));
    }
    // The setting outlives this test while protect does not; a pointer left behind would dangle
    // for later saves.
    set_protected_outputs(nullptr);
}

namespace {

// The temporary stream closes at the end of the statement, so the bytes are in the file before an
// import opens it.
void write_bytes(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

// A count above zero is the number of rows taken; -1 means the file could not be read, -2 that it
// held no rows, -3 that its content was malformed.
TEST_F(Files, ImportFileAnswersWithTheReturnCodesOfTheFormat) {
    DataWindow in(dwtest::define(kUserlist));
    fs::path f = dir.path() / "xsjg.txt";
    EXPECT_EQ(in.import_file(dir.path() / "missing.txt"), -1);
    EXPECT_NE(in.file_error().find("missing.txt"), std::string::npos) << in.file_error();
    write_bytes(f, "");
    EXPECT_EQ(in.import_file(f), -2);  // readable, no rows
    // Without a column count a line needs five fields, thus four tabs: "101\ta\t\t1" has three
    // tabs and fails as four fields. Each case breaks one rule and keeps the others, so the error
    // has a single cause.
    struct Case {
        const char* bytes;
        const char* where;  // part of the error text
    } malformed[] = {
        {"101\t\xb5\xa5\t\t\t\r\n102\t\xff\xff\t\t\t\r\n", "第 2 行"},  // bad GBK in line 2
        {"101\ta\tb\t1\t2005-01-01\textra\r\n", "第 1 行"},             // too many fields
        {"101\ta\t\t1\r\n", "第 1 行"},                                 // too few fields
        {"1011\ta\t\t\t\r\n", "第 1 行"},                               // wider than char(3)
        {"101\ta\t\tone\t\r\n", "第 1 行"},                             // not a number
        {"101\ta\t\t1\t2005-02-30\r\n", "第 1 行"},                     // not a date
    };
    for (const auto& c : malformed) {
        write_bytes(f, c.bytes);
        EXPECT_EQ(in.import_file(f), -3) << c.bytes;
        EXPECT_NE(in.file_error().find("xsjg.txt"), std::string::npos) << in.file_error();
        EXPECT_NE(in.file_error().find(c.where), std::string::npos) << in.file_error();
        EXPECT_EQ(in.row_count(), 0);  // nothing of a malformed file is taken
    }
    // Also covers looser input that is accepted: a date with slashes and no leading zeros, and a
    // second line ending in a bare line feed.
    write_bytes(f, "101\t\xb5\xa5\xce\xbb\t100000\t7\t2005/1/2\r\n102\tb\t\t\t\n");
    EXPECT_EQ(in.import_file(f), 2);
    EXPECT_EQ(in.get_item_string(1, "unit_name"), Value("单位"));
    EXPECT_EQ(in.get_item_number(1, "unit_no").to_text(), "7");
    EXPECT_EQ(in.get_item_date(1, "since").to_text(), "2005-01-02");
    EXPECT_TRUE(in.get_item_date(2, "since").is_null());  // empty last fields
    // Column 0 asks for the status of the whole row.
    EXPECT_EQ(in.get_item_status(2, 0), RowStatus::NewModified);
    EXPECT_EQ(in.import_file(f), 2);  // appended
    EXPECT_EQ(in.row_count(), 4);
}

TEST_F(Files, ImportFileFillsTheLeadingColumnsAndKeepsTheRowsBeforeAFailure) {
    DataWindow in(dwtest::define(kUserlist));
    fs::path f = dir.path() / "unit.TXT";
    write_bytes(f, "101\ta\r\n102\tb\r\n");
    // With a count of 2, lines carry just the first two columns and the others stay null.
    EXPECT_EQ(in.import_file(f, 2), 2);
    EXPECT_EQ(in.get_item_string(2, "unit_name"), Value("b"));
    EXPECT_TRUE(in.get_item_number(2, "unit_no").is_null());
    EXPECT_EQ(in.import_file(f), -3);  // two fields for five columns
    // The values just outside the valid range. The answer is -1, not -3, because the argument is
    // wrong rather than the file's content.
    for (int columns : {0, 6}) {
        EXPECT_EQ(in.import_file(f, columns), -1);
        EXPECT_NE(in.file_error().find("不在 1 到 5 之间"), std::string::npos) << in.file_error();
    }
    // A bad line after good ones: the rows already there stay, none of the file's is taken.
    write_bytes(f, "103\tc\r\n1044\td\r\n");
    EXPECT_EQ(in.import_file(f, 2), -3);
    EXPECT_NE(in.file_error().find("文件“unit.TXT”第 2 行第 1 列"), std::string::npos)
        << in.file_error();
    EXPECT_EQ(in.row_count(), 2);
}

TEST_F(Files, ImportFileNamesTheLineOfABadTimeAfterBlankAndMultiLineRows) {
    DataWindow in(dwtest::define(R"yaml(
columns:
  - {name: note, type: char(20)}
  - {name: at, type: time}
)yaml"));
    fs::path f = dir.path() / "t.txt";
    write_bytes(f, "a\t10:00:00\r\n\r\n\"two\r\nlines\"\t11:00:00\r\nb\t25:99\r\n");
    EXPECT_EQ(in.import_file(f), -3);
    EXPECT_NE(in.file_error().find("第 5 行"), std::string::npos) << in.file_error();
    EXPECT_EQ(in.row_count(), 0);
}

TEST_F(Files, TextSavedRoundTripsThroughImport) {
    // Tab, line break and quote are the characters that would split or end a field if the writer
    // did not quote the text.
    dw.set_item(1, "unit_name", Value("含\t制表\r\n换行和\"引号\""));
    // Row 1 holds null here and row 2 an empty text. Both are written as an empty field, so the
    // comparison below expects null for column 3 in both.
    dw.set_item(2, "unit_zip", Value(""));
    fs::path f = dir.path() / "gljg.TXT";
    ASSERT_EQ(dw.save_as(f, SaveType::Text, false), 1) << dw.file_error();
    std::string bytes = slurp(f);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_NE(bytes.find("\"\xba\xac\t"), std::string::npos);  // GBK, in quotes
    DataWindow back(dwtest::define(kUserlist));
    ASSERT_EQ(back.import_file(f), 2) << back.file_error();
    for (long r = 1; r <= 2; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(back.get_item(r, c), c == 3 ? Value::null(rt::Type::Text) : dw.get_item(r, c))
                << r << "," << c;  // an empty text reads back as null
    // Saves over the file just read, so an existing unprotected file is replaced.
    ASSERT_EQ(dw.save_as(f, SaveType::Text, true), 1);
    std::string heading =
        rt::gbk::encode("下属单位代码\t下属单位名称\tunit_zip\tunit_no\tsince\r\n");
    EXPECT_EQ(slurp(f).substr(0, heading.size()), heading);  // the heading row comes first
}
