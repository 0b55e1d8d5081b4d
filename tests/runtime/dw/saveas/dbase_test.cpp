// Tables are read back with an independent reader: Debian's python3-dbfread.
#include "runtime/dw/saveas/dbase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/base/datetime.h"
#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sys/temp_dir.h"

namespace fs = std::filesystem;
using rt::Decimal;
using rt::Value;
using rt::dw::ColumnType;
using rt::dw::saveas::DBaseColumn;
using rt::dw::saveas::DBaseError;
using rt::dw::saveas::DBaseField;
using rt::dw::saveas::write_dbase;
using Rows = std::vector<std::vector<Value>>;
using Kind = ColumnType::Kind;

namespace {

// Prints the version byte, the date, the record count, one line per field ("NAME T len dec"),
// then one line per record: the values' repr joined by " | ".
const char* reader_script = R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='gbk', char_decode_errors='strict', load=True)
h = t.header
out = ['v=%02x date=%s n=%d' % (h.dbversion, t.date.isoformat(), h.numrecords)]
out += ['%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields]
for r in t.records:
    out.append(' | '.join(repr(v) for v in r.values()))
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)PY";

bool have_dbfread() {
    return std::system("/usr/bin/python3 -c 'import dbfread' >/dev/null 2>&1") == 0;
}

// GTEST_SKIP returns from the function it is expanded in, so this belongs in the body of a test,
// before the work that needs the reader; in a helper it would leave just the helper.
#define SKIP_WITHOUT_DBFREAD()                                                                \
    if (!have_dbfread())                                                                      \
    GTEST_SKIP() << "/usr/bin/python3 with python3-dbfread is needed to read the table back " \
                    "(apt-get install python3-dbfread)"

// Binary mode keeps CRLF and 0x1A as stored. A file that cannot be opened gives an empty string,
// the same as an empty file.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Leaves reader.py and read.txt beside the table, so a test that counts directory entries must not
// call this first. stderr goes into read.txt too, which puts a Python traceback into the failure
// message.
std::vector<std::string> read_back(const fs::path& dbf) {
    fs::path dir = dbf.parent_path();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python opens it.
    std::ofstream(dir / "reader.py") << reader_script;
    std::string cmd = "/usr/bin/python3 '" + (dir / "reader.py").string() + "' '" + dbf.string() +
                      "' > '" + (dir / "read.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "read.txt");
    std::vector<std::string> lines;
    std::istringstream in(slurp(dir / "read.txt"));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

ColumnType type(const char* declared) {
    return *ColumnType::parse(declared);
}

Value dec(const char* text) {
    return Value(*Decimal::parse(text));
}

// The table header holds the date of writing, so tests that compare it pin the clock. The
// destructor releases it even when an ASSERT leaves the test early.
struct FixedDay {
    FixedDay() { rt::set_fixed_now(*rt::DateTime::parse("2026-03-07 10:00:00")); }
    ~FixedDay() { rt::clear_fixed_now(); }
};

}  // namespace

TEST(DBaseWriter, ColumnKindsGiveTheirDescriptors) {
    struct Case {
        const char* declared;
        DBaseField field;
    };
    // A numeric field adds one byte for the sign and, when it has decimals, one for the point:
    // numeric(9,2) takes 9 + 2 = 11, numeric(4,0) takes 4 + 1 = 5. char(254) still fits a C field;
    // char(255) moves to a memo, and the M field is ten wide.
    const Case cases[] = {
        {"char(1)", {"F", 'C', 1, 0}},
        {"char(254)", {"F", 'C', 254, 0}},
        {"char(255)", {"F", 'M', 10, 0}},
        {"long varchar", {"F", 'M', 10, 0}},
        {"numeric(9,2)", {"F", 'N', 11, 2}},
        {"numeric(4,0)", {"F", 'N', 5, 0}},
        {"numeric(18,18)", {"F", 'N', 20, 18}},
        {"integer", {"F", 'N', 11, 0}},
        {"long", {"F", 'N', 11, 0}},
        {"date", {"F", 'D', 8, 0}},
    };
    for (const auto& c : cases) {
        DBaseColumn col{"f", type(c.declared)};
        Rows none;
        auto fields =
            rt::dw::saveas::dbase_fields({&col, 1}, rt::dw::exchange::RowSource::of(none));
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0], c.field) << c.declared;
    }
    // Kinds written as their text are as wide as their longest text.
    DBaseColumn other[] = {{"stamp", type("datetime")}, {"n", type("number")}};
    // The timestamp's text has 19 characters, and "-123.25" has 7 against 3 for "1.5"; the null
    // adds no width.
    Rows rows = {{Value(*rt::DateTime::parse("2005-01-02 03:04:05")), dec("1.5")},
                 {Value::null(rt::Type::DateTime), dec("-123.25")}};
    auto fields = rt::dw::saveas::dbase_fields(other, rt::dw::exchange::RowSource::of(rows));
    EXPECT_EQ(fields[0], (DBaseField{"STAMP", 'C', 19, 0}));
    EXPECT_EQ(fields[1], (DBaseField{"N", 'C', 7, 0}));
}

TEST(DBaseWriter, ValuesReadBackWhole) {
    SKIP_WITHOUT_DBFREAD();
    FixedDay day;
    rt::sys::TempDir dir;
    fs::path dbf = dir.path() / "result.dbf";
    const std::string c254(254, 'x');
    const std::string c255 = std::string(253, 'y') + "成";  // 255 GBK bytes
    std::string memo;  // over two blocks, with CRLF and Chinese text
    // The size counted here is UTF-8: 66 whole lines make 1508 bytes, which shrink to 1112 in GBK.
    // With the two end bytes that is 1114, more than two blocks of 512, so the memo takes three.
    for (int i = 0; memo.size() < 1500; ++i)
        memo += "第" + std::to_string(i) + "行 科技成果\r\n";
    DBaseColumn columns[] = {{"item_3", type("char(254)")},     {"item_3_long", type("char(255)")},
                             {"item_9", type("long varchar")},  {"item_121", type("date")},
                             {"item_48", type("numeric(9,2)")}, {"item_45", type("integer")}};
    Rows rows = {
        {Value(c254), Value(c255), Value(memo), Value(*rt::Date::make(2005, 1, 2)), dec("12.50"),
         Value(std::int64_t{7})},
        {Value("成果名称"), Value(""), Value(""), Value::null(rt::Type::Date), dec("-3.50"),
         Value(std::int64_t{-12})},
        {Value::null(rt::Type::Text), Value::null(rt::Type::Text), Value("短"),
         Value(*rt::Date::make(2026, 12, 31)), dec("0"), Value::null(rt::Type::Long)},
    };
    write_dbase(dbf, columns, rt::dw::exchange::RowSource::of(rows));

    auto got = read_back(dbf);
    std::vector<std::string> want = {
        "v=83 date=2026-03-07 n=3", "ITEM_3 C 254 0", "ITEM_3_LON M 10 0", "ITEM_9 M 10 0",
        "ITEM_121 D 8 0",           "ITEM_48 N 11 2", "ITEM_45 N 11 0",
    };
    ASSERT_GE(got.size(), want.size() + 3) << (got.empty() ? "" : got[0]);
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]);
    EXPECT_NE(got[7].find("'" + c254 + "' | '" + c255 + "' | '"), std::string::npos) << got[7];
    std::string memo_repr;
    for (char c : memo)
        memo_repr += c == '\r'   ? std::string("\\r")
                     : c == '\n' ? std::string("\\n")
                                 : std::string(1, c);
    EXPECT_NE(got[7].find("'" + memo_repr + "' | datetime.date(2005, 1, 2) | 12.5 | 7"),
              std::string::npos)
        << got[7];
    // An empty memo reads back as None just as a null one does, while a null in a C field reads
    // back as an empty text.
    EXPECT_EQ(got[8], "'成果名称' | None | None | None | -3.5 | -12");
    EXPECT_EQ(got[9], "'' | None | '短' | datetime.date(2026, 12, 31) | 0.0 | None");

    // The bytes dbfread does not show: the code-page mark, the memo's layout and the alignment.
    std::string t = slurp(dbf);
    EXPECT_EQ(static_cast<unsigned char>(t[29]), 0x7A);
    EXPECT_EQ(t.back(), '\x1A');
    std::string m = slurp(dir.path() / "result.dbt");
    ASSERT_EQ(m.size() % 512, 0u);
    // Block 0, the 255 bytes, the long memo over three blocks, "短".
    EXPECT_EQ(m.size() / 512, 6u);
    // The memo file starts with the number of its next free block: 1 + 1 + 3 + 1 blocks are used,
    // numbered 0 to 5, so it is 6.
    EXPECT_EQ(static_cast<unsigned char>(m[0]), 6);
    EXPECT_EQ(m.substr(512, 3), "yyy");
    EXPECT_EQ(m.substr(2 * 512, 2), "\xB5\xDA");  // "第" in GBK
    std::string gbk_memo = rt::gbk::encode(memo);
    EXPECT_EQ(m.substr(2 * 512 + gbk_memo.size(), 2), "\x1A\x1A");
    EXPECT_EQ(m.substr(5 * 512, 4), "\xB6\xCC\x1A\x1A");
    // 32 bytes of table header, 32 for each of six fields and one terminator give 225. Each record
    // starts with a one-byte deletion flag, which makes 305 with the field widths, so the second
    // record starts at 530.
    std::size_t header = 32 + 6 * 32 + 1;
    std::size_t record = 1 + 254 + 10 + 10 + 8 + 11 + 11;
    std::string second = t.substr(header + record, record);
    EXPECT_EQ(second.substr(1 + 254, 20), std::string(20, ' '));  // empty memos: blanks
    // Past the flag, the first field, two memo pointers and the date come two numbers of eleven
    // characters, padded on the left.
    EXPECT_EQ(second.substr(1 + 254 + 20 + 8, 22), "      -3.50        -12");
    EXPECT_EQ(t.substr(header + 1 + 254, 20), "         1         2");
}

TEST(DBaseWriter, VersionWithoutMemoAndUpperCaseMemoName) {
    FixedDay day;
    rt::sys::TempDir dir;
    DBaseColumn plain[] = {{"a", type("char(2)")}};
    Rows rows = {{Value("ab")}};
    write_dbase(dir.path() / "plain.dbf", plain, rt::dw::exchange::RowSource::of(rows));
    std::string t = slurp(dir.path() / "plain.dbf");
    // Version 03 means no memo; the date follows as year minus 1900, month and day: 2026 gives
    // 126, or 7E.
    EXPECT_EQ(t.substr(0, 4), std::string("\x03\x7E\x03\x07", 4));
    EXPECT_FALSE(fs::exists(dir.path() / "plain.dbt"));

    DBaseColumn memo[] = {{"a", type("long varchar")}};
    // The memo's extension is upper case when the table's is; a mixed-case or missing extension
    // gives .dbt, as the two path checks below show.
    write_dbase(dir.path() / "TJBB035.DBF", memo, rt::dw::exchange::RowSource::of(rows));
    EXPECT_EQ(static_cast<unsigned char>(slurp(dir.path() / "TJBB035.DBF")[0]), 0x83);
    EXPECT_TRUE(fs::exists(dir.path() / "TJBB035.DBT"));
    EXPECT_EQ(rt::dw::saveas::dbase_memo_path("/a/t.Dbf"), fs::path("/a/t.dbt"));
    EXPECT_EQ(rt::dw::saveas::dbase_memo_path("/a/t"), fs::path("/a/t.dbt"));
}

TEST(DBaseWriter, RefusalsNameWhatIsWrongAndChangeNothing) {
    rt::sys::TempDir dir;
    fs::path dbf = dir.path() / "t.dbf";
    fs::path dbt = dir.path() / "t.dbt";
    DBaseColumn good[] = {{"item_3", type("char(4)")}, {"item_9", type("long varchar")}};
    Rows first = {{Value("old"), Value("memo")}};
    write_dbase(dbf, good, rt::dw::exchange::RowSource::of(first));
    const std::string old_table = slurp(dbf), old_memo = slurp(dbt);

    // Expects a DBaseError whose text holds the target path and each of the given words, then
    // compares the first table and memo with their saved bytes.
    auto refused = [&](std::span<const DBaseColumn> columns, const Rows& rows, const fs::path& to,
                       const std::vector<std::string>& words) {
        try {
            write_dbase(to, columns, rt::dw::exchange::RowSource::of(rows));
            ADD_FAILURE() << "written";
        } catch (const DBaseError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(to.string()), std::string::npos) << what;
            for (const auto& w : words)
                EXPECT_NE(what.find(w), std::string::npos) << what << " lacks " << w;
        }
        EXPECT_EQ(slurp(dbf), old_table);
        EXPECT_EQ(slurp(dbt), old_memo);
    };
    // A value longer than its field, in the last row, after the memo of the first.
    Rows too_long = {{Value("abcd"), Value("new memo")}, {Value("成果a"), Value("")}};
    // Lengths count GBK bytes: 2 + 2 + 1 = 5 against char(4), though the text is 7 bytes in UTF-8.
    // Rows are numbered from 1 in the message.
    refused(good, too_long, dbf, {"第 2 行", "item_3", "5 个字节"});
    // Two names equal after the cut to ten characters.
    DBaseColumn twins[] = {{"item_125_1a", type("char(1)")}, {"ITEM_125_1b", type("char(1)")}};
    // Names are checked even with no rows. Both become ITEM_125_1 once upper-cased and cut, and
    // the message gives the two originals and the shared result.
    refused(twins, {}, dbf, {"item_125_1a", "ITEM_125_1b", "ITEM_125_1"});
    DBaseColumn chinese[] = {{"名称", type("char(1)")}};
    refused(chinese, {}, dbf, {"名称"});

    // A directory standing under the memo's name: the earlier table stays as it was.
    fs::path dbf2 = dir.path() / "u.dbf";
    DBaseColumn plain[] = {{"item_3", type("char(4)")}};
    write_dbase(dbf2, plain, rt::dw::exchange::RowSource::of(first));
    const std::string old_u = slurp(dbf2);
    fs::create_directory(dir.path() / "u.dbt");
    try {
        // A new table whose memo pointers lead to no memo file would be unusable, so a failure on
        // the memo must leave u.dbf alone too.
        write_dbase(dbf2, good, rt::dw::exchange::RowSource::of(first));
        ADD_FAILURE() << "written";
    } catch (const DBaseError& e) {
        EXPECT_NE(std::string(e.what()).find("u.dbt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(slurp(dbf2), old_u);
    EXPECT_TRUE(fs::is_directory(dir.path() / "u.dbt"));

    // The memo name is checked against the protected files as well.
    rt::sys::ProtectedFiles protect;
    // Just the memo is protected, not the table, so checking the path passed in would not be
    // enough.
    protect.add(dbt);
    try {
        write_dbase(dbf, good, rt::dw::exchange::RowSource::of(first), &protect);
        ADD_FAILURE() << "written";
    } catch (const DBaseError& e) {
        EXPECT_NE(std::string(e.what()).find("t.dbt"), std::string::npos) << e.what();
    }
    // t.dbf, t.dbt, u.dbf and the directory u.dbt; a temporary file left by a refused write would
    // make five.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
}

TEST(DBaseWriter, DataWindowSaveNamesFieldsByColumnOrHeadingText) {
    SKIP_WITHOUT_DBFREAD();
    rt::dw::Definition def;
    def.name = "d_test";
    for (const char* name : {"item_3", "item_9"}) {
        rt::dw::ColumnDef c;
        c.name = c.dbname = name;
        c.type = type("char(10)");
        def.columns.push_back(c);
    }
    rt::dw::DataWindow dw(def);
    long row = dw.insert_row(0);
    dw.set_item(row, "item_3", Value("成果"));
    rt::sys::TempDir dir;
    fs::path dbf = dir.path() / "dw.dbf";
    ASSERT_EQ(dw.save_as(dbf, rt::dw::SaveType::DBase3, true), 1) << dw.file_error();
    auto got = read_back(dbf);
    // One header line, two fields and one record; a heading written as a record would make five.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1], "ITEM_3 C 10 0");
    EXPECT_EQ(got[3], "'成果' | ''");  // no heading record

    // An empty heading falls back to the column's name, while "dwmc" replaces item_9 as the field
    // name.
    ASSERT_EQ(dw.save_as(dbf, rt::dw::SaveType::DBase3, std::vector<std::string>{"", "dwmc"}), 1);
    got = read_back(dbf);
    EXPECT_EQ(got[1], "ITEM_3 C 10 0");
    EXPECT_EQ(got[2], "DWMC C 10 0");

    // A refused save names the file and writes nothing.
    EXPECT_EQ(dw.save_as(dbf, rt::dw::SaveType::DBase3, std::vector<std::string>{"a", "A"}), -1);
    EXPECT_NE(dw.file_error().find("dw.dbf"), std::string::npos) << dw.file_error();
}

// Matching ignores case but needs the whole name with its exclamation mark: "Excel" without it and
// " Text!" with a leading blank both give nullopt.
TEST(DBaseWriter, SaveTypesByName) {
    using rt::dw::SaveType;
    EXPECT_EQ(rt::dw::save_type_named("dBASE3!"), SaveType::DBase3);
    EXPECT_EQ(rt::dw::save_type_named("excel!"), SaveType::Excel);
    EXPECT_EQ(rt::dw::save_type_named("TEXT!"), SaveType::Text);
    EXPECT_EQ(rt::dw::save_type_named("Csv!"), SaveType::CSV);
    EXPECT_EQ(rt::dw::save_type_named("dif!"), SaveType::DIF);
    EXPECT_EQ(rt::dw::save_type_named("WKS!"), SaveType::WKS);
    for (const char* other : {"", "Excel", "dBASE2!", " Text!", "HTMLTable!"})
        EXPECT_EQ(rt::dw::save_type_named(other), std::nullopt) << other;
}
