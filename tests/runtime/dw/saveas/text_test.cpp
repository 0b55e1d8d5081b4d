/*
 * Saves the same three columns and two rows through save_text into a scratch folder, then compares
 * the bytes on disk, or the error text and the files left behind. A save is expected to be all or
 * nothing: a value or heading that cannot be encoded leaves the earlier file as it was.
 */
#include "runtime/dw/saveas/text.h"

#include <gtest/gtest.h>

#include "tests/support/scratch.h"

namespace ex = rt::dw::exchange;
using ex::Column;
using rt::Value;

namespace {

const Column cols[] = {Column::text("code", 3), Column::text("name"),
                       Column::decimal("amount", 9, 2)};
// The second row holds the edge cases: a null text, a tab inside a value and a null decimal.
const std::vector<ex::Row> rows{{"001", "科技", 12},
                                {Value(), "a\tb", Value::null(rt::Type::Decimal)}};

}  // namespace

TEST(SaveAsText, WritesTabSeparatedGbkWithAnOptionalHeading) {
    Scratch dir;
    ASSERT_TRUE(rt::dw::saveas::save_text(dir / "plain.txt", cols, ex::RowSource::of(rows)).ok);
    // Nulls become empty fields, 12 gains the column's two decimals, and only the value holding a
    // tab is quoted.
    EXPECT_EQ(Scratch::read(dir / "plain.txt"),
              "001\t\xBF\xC6\xBC\xBC\t12.00\r\n"
              "\t\"a\tb\"\t\r\n");
    auto r = rt::dw::saveas::save_text(dir / "head.txt", cols, ex::RowSource::of(rows),
                                       std::vector<std::string>{"单位代码", "", "金额"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Scratch::read(dir / "head.txt"),
              "\xB5\xA5\xCE\xBB\xB4\xFA\xC2\xEB\t\t\xBD\xF0\xB6\xEE\r\n"
              "001\t\xBF\xC6\xBC\xBC\t12.00\r\n"
              "\t\"a\tb\"\t\r\n");
}

TEST(SaveAsText, ReportsAFailedWriteAndKeepsTheOldFile) {
    Scratch dir;
    auto r = rt::dw::saveas::save_text(dir / "no" / "such.txt", cols, ex::RowSource::of(rows));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("无法写入文件“"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("such.txt”"), std::string::npos) << r.error;

    dir.write("old.txt", "old");
    const std::vector<ex::Row> bad{{"001", "😀", 1}};
    r = rt::dw::saveas::save_text(dir / "old.txt", cols, ex::RowSource::of(bad));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("第 1 行第 2 列（name）"), std::string::npos) << r.error;
    EXPECT_EQ(Scratch::read(dir / "old.txt"), "old");

    // The error names column 2, so the euro sign in column 1 was encoded and the emoji was not.
    auto heading = std::vector<std::string>{"€", "😀", ""};
    r = rt::dw::saveas::save_text(dir / "old.txt", cols, ex::RowSource::of(rows), heading);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("第 2 列（name）：标题"), std::string::npos) << r.error;
    EXPECT_EQ(Scratch::read(dir / "old.txt"), "old");
    // Only old.txt is left, so the failed saves dropped no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
