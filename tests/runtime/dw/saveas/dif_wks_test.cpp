// The DIF and WKS writers against small files written by hand from the public descriptions of
// the two formats, their limits, and the old file kept whole when a save fails.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/base/gbk.h"
#include "runtime/dw/saveas/dif.h"
#include "runtime/dw/saveas/wks.h"
#include "runtime/sys/temp_dir.h"

namespace fs = std::filesystem;
using rt::Decimal;
using rt::Value;
using Rows = std::vector<std::vector<Value>>;
namespace sa = rt::dw::saveas;

namespace {

// A number, a decimal at its scale, a text with a quote, a date and a null.
Rows sample() {
    return {{Value(7), Value(*Decimal::parse("-1.50")), Value("甲\"乙"),
             Value(rt::Date{2005, 3, 1}), Value::null(rt::Type::Long)}};
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

TEST(DifWriter, HeaderRowsAndEntriesAsTheFormatLaysThemOut) {
    const std::string gbk_text = rt::gbk::encode("甲\"\"乙");
    const std::string gbk_head = rt::gbk::encode("名称");
    EXPECT_EQ(sa::dif_file(sample(), {"N", "D", "名称", "日期", "空"}),
              "TABLE\r\n0,1\r\n\"\"\r\n"
              "VECTORS\r\n0,5\r\n\"\"\r\n"
              "TUPLES\r\n0,2\r\n\"\"\r\n"
              "DATA\r\n0,0\r\n\"\"\r\n"
              "-1,0\r\nBOT\r\n"
              "1,0\r\n\"N\"\r\n1,0\r\n\"D\"\r\n1,0\r\n\"" +
                  gbk_head + "\"\r\n1,0\r\n\"" + rt::gbk::encode("日期") + "\"\r\n1,0\r\n\"" +
                  rt::gbk::encode("空") +
                  "\"\r\n"
                  "-1,0\r\nBOT\r\n"
                  "0,7\r\nV\r\n0,-1.50\r\nV\r\n1,0\r\n\"" +
                  gbk_text +
                  "\"\r\n1,0\r\n\"2005-03-01\"\r\n1,0\r\n\"\"\r\n"
                  "-1,0\r\nEOD\r\n");
    // No heading and no rows: the header alone.
    EXPECT_EQ(sa::dif_file({}, {}),
              "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,0\r\n\"\"\r\nTUPLES\r\n0,0\r\n\"\"\r\n"
              "DATA\r\n0,0\r\n\"\"\r\n-1,0\r\nEOD\r\n");
}

TEST(WksWriter, RecordsAsTheFormatLaysThemOut) {
    // 7.0 and -1.5 as little-endian doubles.
    const std::string seven = bytes({0, 0, 0, 0, 0, 0, 0x1C, 0x40});
    const std::string minus = bytes({0, 0, 0, 0, 0, 0, 0xF8, 0xBF});
    const std::string text = rt::gbk::encode("甲\"乙");
    std::string expected = bytes({0x00, 0, 2, 0, 0x04, 0x04,                // BOF
                                  0x06, 0, 8, 0, 0, 0, 0, 0, 4, 0, 1, 0});  // RANGE A1..E2
    // The heading row: "H" in column A only.
    expected += bytes({0x0F, 0, 8, 0, 0xFF, 0, 0, 0, 0}) + "'H" + std::string(1, '\0');
    expected += bytes({0x0E, 0, 13, 0, 0xFF, 0, 0, 1, 0}) + seven;
    expected += bytes({0x0E, 0, 13, 0, 0xFF, 1, 0, 1, 0}) + minus;
    expected += bytes({0x0F, 0, static_cast<int>(7 + text.size()), 0, 0xFF, 2, 0, 1, 0}) + "'" +
                text + std::string(1, '\0');
    expected += bytes({0x0F, 0, 17, 0, 0xFF, 3, 0, 1, 0}) + "'2005-03-01" + std::string(1, '\0');
    expected += bytes({0x01, 0, 0, 0});  // EOF; the null writes no cell
    EXPECT_EQ(sa::wks_file(sample(), {"H"}), expected);
    // An empty sheet: the range starts at column FFFFh.
    EXPECT_EQ(sa::wks_file({}, {}), bytes({0x00, 0, 2, 0, 0x04, 0x04, 0x06, 0,    8, 0, 0xFF,
                                           0xFF, 0, 0, 0, 0,    0,    0,    0x01, 0, 0, 0}));
}

TEST(WksWriter, LimitsAreRefusedNeverCut) {
    Rows at_limit(sa::wks_max_rows - 1, {Value(1)});
    EXPECT_NO_THROW(sa::wks_file(at_limit, {"h"}));
    at_limit.push_back({Value(1)});
    EXPECT_NO_THROW(sa::wks_file(at_limit));
    try {
        sa::wks_file(at_limit, {"h"});
        ADD_FAILURE() << "8,193 rows with the heading were written";
    } catch (const sa::WksError& e) {
        EXPECT_NE(std::string(e.what()).find("8192"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(sa::wks_file({std::vector<Value>(256, Value(1))}));
    EXPECT_THROW(sa::wks_file({std::vector<Value>(257, Value(1))}), sa::WksError);
    // 240 GBK bytes fit (120 Chinese characters); one more byte does not.
    std::string label;
    for (int i = 0; i < 120; ++i)
        label += "中";
    EXPECT_NO_THROW(sa::wks_file({{Value(label)}}));
    EXPECT_THROW(sa::wks_file({{Value(label + "a")}}), sa::WksError);
    EXPECT_THROW(sa::wks_file({}, {label + "a"}), sa::WksError);
}

TEST(DifWksWriters, AFailedSaveLeavesTheOldFileWhole) {
    rt::sys::TempDir dir;
    for (bool dif : {true, false}) {
        fs::path target = dir.path() / (dif ? "old.dif" : "old.wks");
        std::ofstream(target) << "old";
        std::string bad_line = "一\r\n二";
        std::string too_long(241, 'x');
        if (dif) {
            EXPECT_THROW(sa::write_dif(target, {{Value(bad_line)}}), sa::DifError);
            EXPECT_THROW(sa::write_dif(target, {{Value("😀")}}), sa::DifError);
        } else {
            EXPECT_THROW(sa::write_wks(target, {{Value(too_long)}}), sa::WksError);
            EXPECT_THROW(sa::write_wks(target, {{Value("😀")}}), sa::WksError);
        }
        EXPECT_EQ(slurp(target), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
                  dif ? 1 : 2)
            << "a temporary file was left";
        // A folder that does not exist: the error names the file.
        try {
            dif ? sa::write_dif(dir.path() / "no" / "x.dif", sample())
                : sa::write_wks(dir.path() / "no" / "x.wks", sample());
            ADD_FAILURE() << "written into a missing folder";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("x."), std::string::npos) << e.what();
        }
    }
}

}  // namespace
