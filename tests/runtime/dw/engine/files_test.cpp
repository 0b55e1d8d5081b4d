// SaveAs and ImportFile through the shared writers and readers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine_fixture.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/saveas/excel.h"
#include "runtime/sys/temp_dir.h"

using namespace rt::dw;
using rt::Value;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUserlist = R"yaml(
style: grid
columns:
  - {name: unit_code, type: char(3), heading: 下属单位代码, width: 60}
  - {name: unit_name, type: char(150), heading: 下属单位名称, width: 200}
  - {name: unit_zip, type: char(10)}
  - {name: unit_no, type: integer}
  - {name: since, type: date}
)yaml";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* code : {"101", "102", "103"}) {
            long r = dw.insert_row(0);
            dw.set_item(r, "unit_code", Value(code));
            dw.set_item(r, "unit_name", Value(std::string("单位") + code));
            dw.set_item(r, "unit_no", Value(r));
        }
        dw.set_item(1, "since", Value(*rt::Date::make(2005, 1, 2)));
        dw.delete_row(3);  // deleted rows are not saved
    }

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

TEST_F(Files, ExcelTakesThePrimaryRowsWithTheHeadingTextsOrTheCallersRow) {
    fs::path plain = dir.path() / "plain.xls", headed = dir.path() / "headed.xls",
             given = dir.path() / "userlist.xls";
    ASSERT_EQ(dw.save_as(plain, SaveType::Excel, false), 1) << dw.file_error();
    ASSERT_EQ(dw.save_as(headed, SaveType::Excel, true), 1) << dw.file_error();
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
    rt::sys::ProtectedFiles protect;
    protect.add_database(dir.path() / "vemo9.db");
    set_protected_outputs(&protect);
    EXPECT_EQ(dw.save_as(dir.path() / "vemo9.db-wal", SaveType::Excel, false), -1);
    EXPECT_FALSE(fs::exists(dir.path() / "vemo9.db-wal"));
    EXPECT_NE(dw.file_error().find("vemo9.db"), std::string::npos) << dw.file_error();
    set_protected_outputs(nullptr);
    EXPECT_EQ(dw.save_as(dir.path() / "x.dbf", SaveType::DBase3, false), -1);
}
