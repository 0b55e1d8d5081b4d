/*
 * Checks the bytes and the errors of the exchange writer. Each test builds rows in memory, wraps
 * them with RowSource::of and passes them to write with the matching columns and, where needed, a
 * layout. Accepted rows are compared byte for byte, with Chinese text spelled as GBK escapes,
 * because the source literals are UTF-8 and the output is not. Refused rows must raise an
 * ExchangeError that names the row, the column and the reason.
 */
#include "runtime/dw/exchange/writer.h"

#include <gtest/gtest.h>

#include "runtime/dw/exchange/error.h"

namespace ex = rt::dw::exchange;
using ex::Column;
using rt::Date;
using rt::Decimal;
using rt::Value;

namespace {

// Writes one row of one column with no heading. The result includes the row's CRLF, which callers
// append to the field they expect.
std::string write_one(const Column& c, const Value& v, char separator = '\t') {
    std::vector<ex::Row> rows{{v}};
    const Column cols[] = {c};
    return ex::write(cols, ex::RowSource::of(rows), {separator, std::nullopt});
}

}  // namespace

TEST(ExchangeWriter, WritesTwoRowsByteExact) {
    const Column cols[] = {Column::text("code", 3), Column::integer("n"),
                           Column::decimal("amount", 9, 2), Column::date("day"),
                           Column::text("name")};
    // The second row holds nulls of both sorts, typed and untyped, and each becomes an empty
    // field. The whole number 7 in a column of scale 2 gains its zeros and comes out as 7.00.
    std::vector<ex::Row> rows{
        {"035", 12, Decimal::from_parts(10, 2), Date{2005, 3, 1}, "科技"},
        {Value::null(rt::Type::Text), Value(), 7, Value::null(rt::Type::Date), "a\tb"},
    };
    EXPECT_EQ(ex::write(cols, ex::RowSource::of(rows)),
              "035\t12\t0.10\t2005-03-01\t\xBF\xC6\xBC\xBC\r\n"
              "\t\t7.00\t\t\"a\tb\"\r\n");
}

// The column decides the form, not the value: 12.5 is padded to 12.50, 12.500 loses a zero without
// losing value, and 4.00 fits an integer column. A datetime goes into a date column here because
// its time is midnight; RefusesValuesItCannotWriteNamingRowAndColumn has one with a time, which is
// refused.
TEST(ExchangeWriter, RendersValuesByColumnType) {
    struct Case {
        Column column;
        Value value;
        std::string field;
    } cases[] = {
        {Column::decimal("d", 9, 2), Decimal::from_parts(125, 1), "12.50"},
        {Column::decimal("d", 9, 2), Decimal::from_parts(12500, 3), "12.50"},  // zeros only
        {Column::decimal("d", 9, 0), Decimal::from_parts(-3, 0), "-3"},
        {Column::integer("n"), Decimal::from_parts(400, 2), "4"},
        {Column::integer("n"), std::int64_t{-9000000000}, "-9000000000"},
        {Column::date("d"), rt::DateTime{{2004, 12, 31}, {}}, "2004-12-31"},
        {Column::datetime("t"), rt::DateTime{{2004, 1, 2}, {3, 4, 5}}, "2004-01-02 03:04:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(write_one(c.column, c.value), c.field + "\r\n");
}

// Each text is written twice, with a tab and with a comma between fields. Only the separator in
// use forces quotes, so a,b is bare in the tab file and quoted in the comma file, while CR, LF and
// a quote force them in both. Inner quotes are doubled.
TEST(ExchangeWriter, QuotesOnlyTextsThatWouldBreakTheLine) {
    struct Case {
        std::string text;
        std::string tab_field, csv_field;
    } cases[] = {
        {"plain 文本", "plain \xCE\xC4\xB1\xBE", "plain \xCE\xC4\xB1\xBE"},
        {"a\tb", "\"a\tb\"", "a\tb"},
        {"a,b", "a,b", "\"a,b\""},
        {"line\r\nnext", "\"line\r\nnext\"", "\"line\r\nnext\""},
        {"cr\r", "\"cr\r\"", "\"cr\r\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\"", "\"\"\"\""},
        // Long texts: a special byte in the first eight, past the last whole eight, quotes
        // between Chinese characters.
        {"成果\t成果成果", "\"\xB3\xC9\xB9\xFB\t\xB3\xC9\xB9\xFB\xB3\xC9\xB9\xFB\"",
         "\xB3\xC9\xB9\xFB\t\xB3\xC9\xB9\xFB\xB3\xC9\xB9\xFB"},
        {"成果成果成果成果,", "\xB3\xC9\xB9\xFB\xB3\xC9\xB9\xFB\xB3\xC9\xB9\xFB\xB3\xC9\xB9\xFB,",
         "\"\xB3\xC9\xB9\xFB\xB3\xC9\xB9\xFB\xB3\xC9\xB9\xFB\xB3\xC9\xB9\xFB,\""},
        {"科技\"成果\"成果", "\"\xBF\xC6\xBC\xBC\"\"\xB3\xC9\xB9\xFB\"\"\xB3\xC9\xB9\xFB\"",
         "\"\xBF\xC6\xBC\xBC\"\"\xB3\xC9\xB9\xFB\"\"\xB3\xC9\xB9\xFB\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write_one(Column::text("t"), c.text), c.tab_field + "\r\n") << c.text;
        EXPECT_EQ(write_one(Column::text("t"), c.text, ','), c.csv_field + "\r\n") << c.text;
    }
}

// A file without quotes holds every text as stored and refuses one that would break its line.
TEST(ExchangeWriter, WritesTextsAsStoredInAFileWithoutQuotes) {
    const Column cols[] = {Column::text("code"), Column::text("name")};
    const ex::Layout bare{.separator = '\t', .heading = std::nullopt, .quoted = false};
    // Quotes inside these texts must come out single and unwrapped. The second row is a lone quote
    // and a null, so its line is the quote, the tab and nothing more.
    std::vector<ex::Row> rows{{"07", "含\"引号\"的类"}, {"\"", Value()}};
    EXPECT_EQ(ex::write(cols, ex::RowSource::of(rows), bare),
              "07\t\xBA\xAC\"\xD2\xFD\xBA\xC5\"\xB5\xC4\xC0\xE0\r\n\"\t\r\n");
    const std::pair<std::string, std::string> refused[] = {
        {"a\tb", "含有制表符"}, {"a\rb", "含有回车或换行"}, {"a\nb", "含有回车或换行"}};
    for (const auto& [text, reason] : refused) {
        // A good row goes first, so the error has to count to row 2 and not just report the start
        // of the file.
        std::vector<ex::Row> bad{{"07", "名称"}, {"07", text}};
        try {
            ex::write(cols, ex::RowSource::of(bad), bare);
            ADD_FAILURE() << text;
        } catch (const ex::ExchangeError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "第 2 行第 2 列（name）：" + reason + "，而此文件的值不加引号，容纳不下");
        }
    }
}

// An empty field in a one-column file would leave a bare CRLF, and the reader skips empty lines,
// so the row would be lost. A pair of quotes keeps the line and still reads back as null.
TEST(ExchangeWriter, OneColumnNullRowIsNotAnEmptyLine) {
    EXPECT_EQ(write_one(Column::text("t"), Value()), "\"\"\r\n");
    EXPECT_EQ(write_one(Column::text("t"), ""), "\"\"\r\n");
    EXPECT_EQ(write_one(Column::integer("n"), Value::null(rt::Type::Long)), "\"\"\r\n");
}

// Nothing is rounded, cut or converted from text: 1.005 has a third decimal that is not zero, 1000
// needs four digits before the point where decimal(5,2) leaves three, 1.5 is not whole, and the
// text "12" is refused by an integer column.
TEST(ExchangeWriter, RefusesValuesItCannotWriteNamingRowAndColumn) {
    struct Case {
        Column column;
        Value value;
        std::string reason_part;
    } cases[] = {
        {Column::text("name"), "成果😀", "U+1F600"},
        {Column::text("name"), "bad \xC3", "UTF-8"},
        {Column::text("name"), "引\"成果\"😀", "字符“😀”(U+1F600)没有 GBK 编码"},  // quoted
        {Column::decimal("amount", 9, 2), Decimal::from_parts(1005, 3), "小数位"},
        {Column::decimal("amount", 5, 2), Decimal(1000), "超出 decimal(5,2) 的范围"},
        {Column::integer("n"), Decimal::from_parts(15, 1), "long"},
        {Column::integer("n"), "12", "long"},
        {Column::date("day"), rt::DateTime{{2004, 1, 2}, {3, 4, 5}}, "date"},
        {Column::text("name"), 5, "char"},
    };
    for (const auto& c : cases) {
        const Column cols[] = {Column::text("first"), c.column};
        // The first row passes with a null in the tested column, so the refusal must come from the
        // value in row 2.
        std::vector<ex::Row> rows{{"ok", Value()}, {"ok", c.value}};
        try {
            ex::write(cols, ex::RowSource::of(rows));
            ADD_FAILURE() << c.reason_part;
        } catch (const ex::ExchangeError& e) {
            EXPECT_EQ(e.where().line, 2u);
            EXPECT_EQ(e.where().column, 2u);
            std::string what = e.what();
            EXPECT_NE(what.find("第 2 行第 2 列（" + c.column.name + "）"), std::string::npos)
                << what;
            EXPECT_NE(what.find(c.reason_part), std::string::npos) << what;
        }
    }
}
