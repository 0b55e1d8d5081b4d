#include "runtime/dw/exchange/import.h"

#include <gtest/gtest.h>

#include "tests/support/scratch.h"

namespace ex = rt::dw::exchange;
using ex::Column;

namespace {

const Column cols[] = {Column::text("unit_code", 3), Column::text("unit_name"),
                       Column::integer("unit_no")};

// The rows a sink received, as values.
struct Collected {
    std::vector<ex::Row> rows;
    ex::RowSink sink() {
        return [this](const ex::Fields& f) {
            ex::Row& r = rows.emplace_back();
            for (std::size_t c = 0; c < f.size(); ++c)
                r.push_back(f.get(c));
        };
    }
};

}  // namespace

TEST(ExchangeImport, GivesTheRowsOfAGoodFile) {
    Scratch dir;
    Collected got;
    auto r = ex::import_file(dir.write("xsjg.txt", "001\t\xB5\xA5\xCE\xBB\t1\r\n002\t\t2\r\n"),
                             cols, got.sink());
    ASSERT_EQ(r.code, 2);
    ASSERT_EQ(got.rows.size(), 2u);
    EXPECT_EQ(got.rows[0][1].text(), "单位");
    EXPECT_TRUE(got.rows[1][1].is_null());
    EXPECT_EQ(got.rows[1][2].as_long(), 2);
    EXPECT_TRUE(r.error.empty());
}

TEST(ExchangeImport, ReturnsTheCodesOfEmptyMissingAndMalformedFiles) {
    Scratch dir;
    struct Case {
        std::filesystem::path path;
        long code;
        std::string error_part;
    } cases[] = {
        {dir.write("empty.txt", ""), -2, ""},
        {dir.write("blank.txt", "\r\n\r\n"), -2, ""},
        {dir / "missing.txt", -1, "missing.txt”"},
        {dir.path(), -1, "是文件夹"},
        {dir.write("wide.txt", "001\ta\t1\r\n0001\tb\t2\r\n"), -3,
         "文件“wide.txt”第 2 行第 1 列（unit_code）"},
        {dir.write("gbk.txt", "001\ta\t1\n002\tb\t2\n003\t\xFF\t3\n"), -3,
         "文件“gbk.txt”第 3 行第 2 列（unit_name）：含有无效的 GBK 字节 FF"},
        {dir.write("many.txt", "001\ta\t1\t\n"), -3,
         "文件“many.txt”第 1 行：有 4 个字段，应为 3 个"},
        {dir.write("short.txt", "001\ta\t1\n002\tb\n"), -3,
         "文件“short.txt”第 2 行：有 2 个字段，应为 3 个"},
    };
    for (const auto& c : cases) {
        Collected got;
        auto r = ex::import_file(c.path, cols, got.sink());
        EXPECT_EQ(r.code, c.code) << c.path;
        EXPECT_NE(r.error.find(c.error_part), std::string::npos) << r.error;
    }
}

TEST(ExchangeImport, NamesTheFileAsTheCallerShowsIt) {
    Scratch dir;
    Collected got;
    auto r = ex::import_file(dir.write("x", "1234\t\t\n"), cols, got.sink(), "gljg.txt");
    EXPECT_EQ(r.code, -3);
    EXPECT_EQ(r.error.rfind("文件“gljg.txt”第 1 行第 1 列", 0), 0u) << r.error;
}
