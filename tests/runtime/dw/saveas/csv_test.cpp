/*
 * Saves small in-memory row sets as CSV into a scratch directory and compares the file byte for
 * byte, or checks that a failure comes back in the result and not as an exception.
 */
#include "runtime/dw/saveas/csv.h"

#include <gtest/gtest.h>

#include "tests/support/scratch.h"

namespace ex = rt::dw::exchange;
using ex::Column;
using rt::Value;

TEST(SaveAsCsv, WritesCommaSeparatedGbkQuotedWhereNeeded) {
    Scratch dir;
    const Column cols[] = {Column::text("name"), Column::date("day"), Column::integer("n")};
    // The second text holds quotes and a CRLF, so it is quoted, with each quote doubled and the
    // break kept; the null date becomes an empty field.
    const std::vector<ex::Row> rows{{"甲,乙", rt::Date{2005, 1, 2}, 3},
                                    {"say \"x\"\r\nok\ttab", Value(), -4}};
    auto r = rt::dw::saveas::save_csv(dir / "out.csv", cols, ex::RowSource::of(rows),
                                      std::vector<std::string>{"名称", "day", "n"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Scratch::read(dir / "out.csv"),
              "\xC3\xFB\xB3\xC6,day,n\r\n"
              "\"\xBC\xD7,\xD2\xD2\",2005-01-02,3\r\n"
              "\"say \"\"x\"\"\r\nok\ttab\",,-4\r\n");
}

TEST(SaveAsCsv, ReportsAFailedWrite) {
    Scratch dir;
    const Column cols[] = {Column::text("name")};
    const std::vector<ex::Row> rows{{"x"}};
    auto r = rt::dw::saveas::save_csv(dir / "missing" / "out.csv", cols, ex::RowSource::of(rows));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("out.csv"), std::string::npos) << r.error;
}
