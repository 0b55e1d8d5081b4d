#include "runtime/dw/exchange/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "runtime/base/gbk.h"
#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/writer.h"

namespace ex = rt::dw::exchange;
using ex::Column;
using rt::Date;
using rt::Decimal;
using rt::Type;
using rt::Value;

namespace {

const Column two_texts[] = {Column::text("a"), Column::text("b")};

std::vector<ex::Row> read(std::string_view bytes, std::span<const Column> cols = two_texts) {
    return ex::read(bytes, cols, "t.txt");
}

// The error a read raises, or a test failure.
ex::ExchangeError read_error(std::string_view bytes, std::span<const Column> cols,
                             ex::Quoting quoting = ex::Quoting::Quoted) {
    try {
        ex::read(bytes, cols, "t.txt", quoting);
    } catch (const ex::ExchangeError& e) {
        return e;
    }
    ADD_FAILURE() << "read succeeded: " << bytes;
    return ex::ExchangeError({}, "");
}

}  // namespace

TEST(ExchangeReader, RoundTripsEveryKindOfValue) {
    const Column cols[] = {Column::text("t"),
                           Column::text("code", 4),
                           Column::integer("n"),
                           Column::decimal("amount", 9, 2),
                           Column::date("day"),
                           Column::datetime("at"),
                           Column::decimal("whole", 9, 0)};
    const std::vector<ex::Row> rows{
        {"tab\there", "科技", -5, Decimal::from_parts(10, 2), Date{2005, 3, 1},
         rt::DateTime{{2004, 1, 2}, {3, 4, 5}}, Decimal(0)},
        {"CRLF\r\nLF\nCR\r", "a\"b", 0, Decimal::from_parts(-12345, 2), Date{1999, 12, 31}, Value(),
         Decimal(32766)},
        {"\"quoted\"", "\"\"", Value(), Value(), Value(), Value(), Value()},
        {"\"", "x", 1, Decimal::from_parts(5, 0), Value(), Value(), Value()},
        {"中文“全角引号”与\t\"半角\"", "", Value(), Value(), Value(), Value(), Value()},
    };
    const std::string bytes = ex::write(cols, ex::RowSource::of(rows));
    const auto back = ex::read(bytes, cols, "t.txt");
    ASSERT_EQ(back.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < std::size(cols); ++c) {
            Value want = rows[r][c];
            if (want.is_null() || want == Value("")) {
                EXPECT_TRUE(back[r][c].is_null()) << "row " << r << " column " << c;
                continue;
            }
            if (cols[c].kind == ex::Kind::Decimal)
                want = want.as_decimal().with_scale_at_least(cols[c].scale);
            EXPECT_EQ(back[r][c], want) << "row " << r << " column " << c;
        }
    EXPECT_EQ(back[0][3].as_decimal().to_string(), "0.10");  // the scale is kept
    // An empty text and a null are both written as an empty field and read back as null.
    EXPECT_TRUE(back[4][1].is_null());
    EXPECT_EQ(back[4][1].type(), Type::Text);
}

TEST(ExchangeReader, ReadsLfAndCrlfLinesAndSkipsEmptyLines) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a\tb\r\nc\td\r\n", {"a", "b", "c", "d"}},
        {"a\tb\nc\td\n", {"a", "b", "c", "d"}},
        {"a\tb\r\nc\td", {"a", "b", "c", "d"}},  // last line without a line end
        {"a\tb\nc\td\r", {"a", "b", "c", "d"}},
        {"\r\na\tb\n\n\r\nc\td\r\n\r\n", {"a", "b", "c", "d"}},
        {"a\r\tb\r\nc\td", {"a\r", "b", "c", "d"}},  // a CR that ends no line is text
    };
    for (const auto& [bytes, cells] : cases) {
        auto rows = read(bytes);
        ASSERT_EQ(rows.size(), 2u) << bytes;
        for (std::size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(rows[i / 2][i % 2].text(), cells[i]) << bytes;
    }
    EXPECT_TRUE(read("").empty());
    EXPECT_TRUE(read("\r\n\n").empty());
}

TEST(ExchangeReader, TakesAFieldAsQuotedOnlyWhenItIsOneWhole) {
    const Column one[] = {Column::text("t")};
    struct Case {
        std::string field, text;
    } cases[] = {
        {"\"abc\"", "abc"},
        {"\"a\"\"b\"", "a\"b"},
        {"\"\"\"\"", "\""},
        {"\"a\tb\"", "a\tb"},
        {"\"x\r\ny\"", "x\r\ny"},
        {"\"5\"寸", "\"5\"寸"},    // starts with a quote, does not end with
                                   // one
        {"\"abc", "\"abc"},        // never closed
        {"\"a\"b\"", "\"a\"b\""},  // an inner quote not doubled
        {"x\"y\"", "x\"y\""},      // does not start with a quote
        {"\"a\"\"", "\"a\"\""},    // the last quote is half of a pair
    };
    for (const auto& c : cases) {
        auto rows = read(rt::gbk::encode(c.field) + "\r\nnext\r\n", one);
        ASSERT_EQ(rows.size(), 2u) << c.field;
        EXPECT_EQ(rows[0][0].text(), c.text) << c.field;
        EXPECT_EQ(rows[1][0].text(), "next") << c.field;
    }
    EXPECT_TRUE(read("\"\"\tx\n", two_texts)[0][0].is_null());
}

// A file written without quotes holds its values as stored: a field that looks quoted is the
// text it shows, quotes and all.
TEST(ExchangeReader, ReadsEveryFieldBareInAFileWithoutQuotes) {
    const auto rows = ex::read("\"abc\"\t\"a\"\"b\"\r\n\"\"\tx\"\n\"\"\"\"\t\r\n", two_texts,
                               "t.txt", ex::Quoting::Bare);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].text(), "\"abc\"");
    EXPECT_EQ(rows[0][1].text(), "\"a\"\"b\"");
    EXPECT_EQ(rows[1][0].text(), "\"\"");
    EXPECT_EQ(rows[1][1].text(), "x\"");
    EXPECT_EQ(rows[2][0].text(), "\"\"\"\"");
    EXPECT_TRUE(rows[2][1].is_null());
    // A quoted tab is two fields there.
    EXPECT_STREQ(read_error("\"a\tb\"\tc\r\n", two_texts, ex::Quoting::Bare).what(),
                 "文件“t.txt”第 1 行：有 3 个字段，应为 2 个");
}

TEST(ExchangeReader, TakesALineOnlyWithOneFieldPerColumn) {
    const Column cols[] = {Column::text("a"), Column::integer("n"), Column::date("d")};
    // Empty last fields between their tabs, and a quoted field holding a tab, are whole lines.
    auto rows = read("x\t\t\r\n\"p\tq\"\t7\t2005-03-01\r\n", cols);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].text(), "x");
    EXPECT_TRUE(rows[0][1].is_null() && rows[0][2].is_null());
    EXPECT_EQ(rows[0][1].type(), Type::Long);
    EXPECT_EQ(rows[0][2].type(), Type::Date);
    EXPECT_EQ(rows[1][0].text(), "p\tq");
    EXPECT_EQ(rows[1][1].as_long(), 7);

    struct Case {
        std::string bytes, what;
    } refused[] = {
        {"x\t1\t2005-03-01\r\nx\t1\r\n", "文件“t.txt”第 2 行：有 2 个字段，应为 3 个"},
        {"x\r\n", "文件“t.txt”第 1 行：有 1 个字段，应为 3 个"},
        {"x\t1\t2005-03-01\te\r\n", "文件“t.txt”第 1 行：有 4 个字段，应为 3 个"},
        {"x\t\t\t\r\n", "文件“t.txt”第 1 行：有 4 个字段，应为 3 个"},  // a tab too many
        {"\"p\tq\"\t7\r\n", "文件“t.txt”第 1 行：有 2 个字段，应为 3 个"},
        // The line a row starts on, past a quoted field over two lines.
        {"\"p\r\nq\"\t7\t\r\nx\t1\r\n", "文件“t.txt”第 3 行：有 2 个字段，应为 3 个"},
    };
    for (const auto& c : refused)
        EXPECT_STREQ(read_error(c.bytes, cols).what(), c.what.c_str()) << c.bytes;
}

TEST(ExchangeReader, ReadsTheAcceptedNumberAndDateForms) {
    struct Case {
        Column column;
        std::string field;
        Value value;
    } cases[] = {
        {Column::decimal("d", 9, 2), "12.5", Decimal::from_parts(1250, 2)},
        {Column::decimal("d", 9, 2), "12.500", Decimal::from_parts(1250, 2)},
        {Column::decimal("d", 9, 2), " -3 ", Decimal::from_parts(-300, 2)},
        {Column::decimal("d", 9, 0), "1234567", Decimal(1234567)},
        {Column::integer("n"), "+42", 42},
        {Column::date("d"), "2005/3/1", Date{2005, 3, 1}},
        {Column::date("d"), "2005.03.01 10:20:30", Date{2005, 3, 1}},
        {Column::datetime("t"), "2005-03-01", rt::DateTime{{2005, 3, 1}, {}}},
        {Column::datetime("t"), "2005.03.01 10:20", rt::DateTime{{2005, 3, 1}, {10, 20, 0}}},
    };
    for (const auto& c : cases) {
        const Column cols[] = {c.column};
        auto rows = read(c.field + "\r\n", cols);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], c.value) << c.field;
        if (c.column.kind == ex::Kind::Decimal) {
            EXPECT_EQ(rows[0][0].as_decimal().scale(), c.column.scale) << c.field;
        }
    }
}

TEST(ExchangeReader, RefusesFieldsThatDoNotFitTheirColumn) {
    struct Case {
        Column column;
        std::string field, reason_part;
    } cases[] = {
        {Column::text("unit_code", 3), "abcd", "超过列宽 3 字节"},
        {Column::text("unit_name", 3), "科技", "文本长 4 字节"},  // two characters, 4 GBK bytes
        {Column::integer("n"), "12.0", "不是整数"},
        {Column::integer("n"), "1e3", "不是整数"},
        {Column::decimal("d", 9, 2), "1.234", "小数位多于列的 2 位"},
        {Column::decimal("d", 5, 2), "1234.5", "超出 decimal(5,2)"},
        {Column::decimal("d", 9, 2), "1,000", "不是数字"},
        {Column::date("d"), "2005-02-29", "不是日期"},
        {Column::date("d"), "20050301", "不是日期"},
        {Column::datetime("t"), "2005-03-01 25:00", "不是日期时间"},
    };
    for (const auto& c : cases) {
        const Column cols[] = {Column::text("first"), c.column};
        auto e = read_error("ok\t\r\nok\t" + rt::gbk::encode(c.field) + "\r\n", cols);
        std::string what = e.what();
        EXPECT_NE(what.find("文件“t.txt”第 2 行第 2 列（" + c.column.name + "）"),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find(c.reason_part), std::string::npos) << what;
    }
    const Column fits[] = {Column::text("a", 4)};
    EXPECT_EQ(read("\xBF\xC6\xBC\xBC\n", fits)[0][0].text(), "科技");
}

TEST(ExchangeReader, RefusesMalformedGbkNamingFileAndLine) {
    // Line 3 holds a lead byte followed by a blank: no GBK character.
    auto e = read_error("a\tb\r\n\xBF\xC6\tc\r\nd\t\x81\x20x\r\n", two_texts);
    EXPECT_EQ(e.where().line, 3u);
    EXPECT_EQ(e.where().column, 2u);
    EXPECT_STREQ(e.what(), "文件“t.txt”第 3 行第 2 列（b）：含有无效的 GBK 字节 81 20");
    // Inside a quoted field, the physical line of the bad byte; after one, lines still count.
    EXPECT_EQ(read_error("\"x\ny\nz\xFF\"\tb\n", two_texts).where().line, 3u);
    EXPECT_EQ(read_error("\"x\ny\"\tb\nc\td\xB0\n", two_texts).where().line, 3u);
    EXPECT_EQ(read_error("\"x\ny\"\tb\nc\td\te\n", two_texts).where().line, 3u);
}

namespace {

// The rows, or the error, of a file fed in pieces of `size` bytes; 0: read whole.
std::string fed_in_pieces(std::string_view bytes, std::span<const Column> cols, std::size_t size) {
    std::string out;
    auto sink = [&](const ex::Fields& f) {
        out += std::to_string(f.line()) + ":";
        for (std::size_t c = 0; c < f.size(); ++c)
            out += "[" + f.get(c).to_text() + "]";
        out += "\n";
    };
    try {
        if (size == 0) {
            ex::read(bytes, cols, "t.txt", sink);
            return out;
        }
        ex::Reader reader(cols, "t.txt", sink);
        for (std::size_t at = 0; at < bytes.size(); at += size)
            reader.feed(bytes.substr(at, size));
        reader.finish();
    } catch (const ex::ExchangeError& e) {
        out += e.what();
    }
    return out;
}

const Column three[] = {Column::text("a"), Column::text("b", 6), Column::integer("n")};

// Fields that start with a quote, and the rows they give (line: fields) or the error: a field
// is quoted when the first quote after the opening one that is not half of a pair ends it.
const struct {
    const char* bytes;
    const char* rows;
} quote_readings[] = {
    // doubled quotes at line starts inside a quoted field
    {"\"x\n\"\"y\"\"\n\"\tb\t1\r\n", "1:[x\n\"y\"\n][b][1]\n"},
    // a quote never closed, doubled ones on the lines after it
    {"\"a\tb\t1\n\"\"c\tb\t2\n", "1:[\"a][b][1]\n2:[\"\"c][b][2]\n"},
    // every line starting with a quote and holding a doubled one, none closed
    {"\"a\"\"b\tc\t1\n\"d\"\"e\tf\t2\n\"g\"\"\th\t3\n",
     "1:[\"a\"\"b][c][1]\n2:[\"d\"\"e][f][2]\n3:[\"g\"\"][h][3]\n"},
    // runs of quotes: paired from their first, an odd run's last one may close the field
    {"\"\"\"a\"\"\"\tb\t1\r\n\"\"\"\"\"\t\"\"\t2\r\n", "1:[\"a\"][b][1]\n2:[\"\"\"\"\"][][2]\n"},
    // a quote that ends no field before the close
    {"\"a\"b\tc\t1\r\n\"a\"\"\"b\"\tc\t2\r\n", "1:[\"a\"b][c][1]\n2:[\"a\"\"\"b\"][c][2]\n"},
    // CR and LF inside quotes, a close before a CR that ends the file
    {"\"a\r\n\r\nb\r\"\tc\t1\r\n\"a\tb\t\"1\"\r", "1:[a\r\n\r\nb\r][c][1]\n4:[\"a][b][1]\n"},
    // quoted tabs and empty fields; a last quote alone
    {"\"x\t\"\"\"\t\"\"\t\n\"\"\t\t\n", "1:[x\t\"][][]\n2:[][][]\n"},
    {"\"a\tb\"\t\"c\"\t\"3\"\n\"", "1:[a\tb][c][3]\n文件“t.txt”第 2 行：有 1 个字段，应为 3 个"},
};

}  // namespace

TEST(ExchangeReader, ReadsFieldsThatStartWithAQuoteAsTheRulesSay) {
    for (const auto& r : quote_readings)
        EXPECT_EQ(fed_in_pieces(r.bytes, three, 0), r.rows) << r.bytes;
}

TEST(ExchangeReader, AFileInPiecesReadsAsTheWholeWhereverItIsCut) {
    const std::span<const Column> cols = three;
    std::vector<std::string> cases = {
        "a\tb\t1\r\nc\td\t2\r\n",
        "a\tb\t1\nc\td\t2",                            // no line end at the end
        "a\tb\t1\r",                                   // a CR that ends the file
        "\r\n\r\na\tb\t1\r\n\r\n",                     // empty lines
        "\"x\r\ny\"\t\"q\"\"r\"\t3\r\n\"\"\t\t\r\n",   // quoted fields over lines, doubled quotes
        "\"5\"寸\tb\t1\r\n\"open\tb\t2\n",             // quotes that make no quoted field
        "a\r\tb\t1\r\n",                               // a CR that ends no line
        "a\tb\t1\r\nc\td\r\ne\tf\t3\r\n",              // the bad second row stops the read
        "a\t\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\t1\r\n",  // too wide, split inside a character
        "a\tb\t1\r\nc\t\x81\x20\t2\r\n",               // bad GBK
    };
    for (const auto& r : quote_readings)
        cases.emplace_back(r.bytes);
    for (const std::string& utf8 : cases) {
        const std::string bytes =
            utf8.find("\xB0") == std::string::npos && utf8.find("\x81") == std::string::npos
                ? rt::gbk::encode(utf8)
                : utf8;
        const std::string whole = fed_in_pieces(bytes, cols, 0);
        const std::size_t sizes[] = {1, 2, 3, 5, 8, bytes.size()};
        for (std::size_t size : sizes)
            EXPECT_EQ(fed_in_pieces(bytes, cols, size), whole) << utf8 << " in pieces of " << size;
    }
    // The rows before a bad one reach the sink; none after it is read.
    EXPECT_EQ(fed_in_pieces("a\tb\t1\r\nc\td\r\ne\tf\t3\r\n", cols, 4),
              "1:[a][b][1]\n文件“t.txt”第 2 行：有 2 个字段，应为 3 个");
}

// Fields that start with a quote and never close cost their length once, however many lines
// after them start with a quote too, whole or in pieces (a row not whole yet is not read again
// at every piece): eight times the bytes take about eight times as long, where scanning the
// lines after each such field again would take sixty-four times.
TEST(ExchangeReader, QuotesThatNeverCloseCostTimeInProportionToTheFile) {
    const Column cols[] = {Column::text("a"), Column::text("b")};
    struct Shape {
        const char* first;  // the first line, then `line` over and over
        const char* line;
    } shapes[] = {
        {"", "\"a\"\"b\tc\n"},       // each line opens a quote and holds a doubled one
        {"\"a\tx\n", "\"\"b\tx\n"},  // one opening quote, then doubled ones to the end
        {"", "\"a\"\"\t\"b\"\"\n"},  // two such fields on each line
    };
    for (const Shape& shape : shapes) {
        auto file = [&](std::size_t size) {
            std::string bytes = shape.first;
            while (bytes.size() < size)
                bytes += shape.line;
            return bytes;
        };
        const std::string small = file(64 << 10), large = file(512 << 10);
        for (std::size_t piece : {std::size_t{0}, std::size_t{4 << 10}}) {
            // The fastest of three reads, each of which must reach the last line.
            auto seconds = [&](const std::string& bytes) {
                const auto lines =
                    static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
                double best = 1e9;
                for (int run = 0; run < 3; ++run) {
                    std::size_t last_line = 0;
                    auto sink = [&last_line](const ex::Fields& f) { last_line = f.line(); };
                    const auto start = std::chrono::steady_clock::now();
                    if (piece == 0) {
                        ex::read(bytes, cols, "t.txt", sink);
                    } else {
                        ex::Reader reader(cols, "t.txt", sink);
                        for (std::size_t at = 0; at < bytes.size(); at += piece)
                            reader.feed(std::string_view(bytes).substr(at, piece));
                        reader.finish();
                    }
                    const std::chrono::duration<double> took =
                        std::chrono::steady_clock::now() - start;
                    EXPECT_EQ(last_line, lines);
                    best = std::min(best, took.count());
                }
                return best;
            };
            const double ratio = seconds(large) / seconds(small);
            EXPECT_LT(ratio, 24.0) << shape.line << " in pieces of " << piece;
        }
    }
}
