// Values through SQL and back: decimals at their declared scale, dates, typed nulls, result
// types of expressions, and host variables.
#include "tests/runtime/db/db_fixture.h"

namespace {

using rt::Date;
using rt::DateTime;
using rt::Decimal;
using rt::Type;
using rt::Value;
using Row = std::vector<Value>;

class Values : public dbtest::DbTest {};

Decimal dec(const char* s) {
    return *Decimal::parse(s);
}

TEST_F(Values, DecimalsReadBackExactlyAtTheDeclaredScale) {
    const char* amounts[] = {"0.10", "1234567.89", "-0.05", "12.5", "0", "9999999.99", "0.01", "7"};
    const char* expected[] = {"0.10", "1234567.89", "-0.05", "12.50",
                              "0.00", "9999999.99", "0.01",  "7.00"};
    for (std::size_t i = 0; i < std::size(amounts); ++i) {
        SCOPED_TRACE(amounts[i]);
        std::string code = "d" + std::to_string(i);
        ASSERT_EQ(
            sqlca.execute("insert into unit (code, amount) values (?, ?)", {code, dec(amounts[i])}),
            0);
        Value v;
        ASSERT_EQ(sqlca.select_into("select amount from unit where code = ?", {code}, v), 0);
        EXPECT_EQ(v.type(), Type::Decimal);
        EXPECT_EQ(v.to_text(), expected[i]);
        // Found again by the same value, and SQL arithmetic still works on it.
        Decimal doubled;
        ASSERT_EQ(sqlca.select_into("select amount * 2 from unit where amount = ? and code = ?",
                                    {dec(amounts[i]), code}, doubled),
                  0);
        EXPECT_EQ(doubled, dec(amounts[i]) * Decimal(2));
    }
    // A value written by plain SQL text reads back the same way.
    ASSERT_EQ(sqlca.execute("update unit set amount = 0.1 where code = 'd0'"), 0);
    Decimal d;
    ASSERT_EQ(sqlca.select_into("select amount from unit where code = 'd0'", {}, d), 0);
    EXPECT_EQ(d.to_string(), "0.10");
}

TEST_F(Values, RealsWrittenByOtherToolsRoundAtTheDeclaredScale) {
    // Stored by plain SQL as the nearest double: read as its shortest text rounded half away
    // from zero to the column's two places, near a half as far from one.
    struct Case {
        const char* stored;
        const char* read;
    } cases[] = {
        {"0.1 + 0.2", "0.30"},
        {"1.235", "1.24"},
        {"-1.005", "-1.01"},
        {"2.675", "2.68"},
        {"1.2349999", "1.23"},
        {"-0.004", "0.00"},
        {"0.125", "0.13"},
        {"123456.785", "123456.79"},
        {"12345678901.255", "12345678901.26"},
        {"9999999999.994", "9999999999.99"},
        {"1e-9", "0.00"},
        {"-7.5", "-7.50"},
    };
    ASSERT_EQ(sqlca.execute("insert into unit (code) values ('r')"), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(sqlca.execute_immediate(std::string("update unit set amount = ") + c.stored), 0);
        Decimal d;
        ASSERT_EQ(sqlca.select_into("select amount from unit", {}, d), 0) << sqlca.sqlerrtext();
        EXPECT_EQ(d.to_string(), c.read);
    }
}

TEST_F(Values, ARowFetchedAgainHoldsOnlyItsOwnValues) {
    ASSERT_EQ(sqlca.execute("insert into unit (code, name, note, amount) values ('1', "
                            "'第一个单位的名称', 'a long note that needs storage of its own', "
                            "1.5), ('2', null, '', null), ('3', '三', 'ab', 2)"),
              0);
    auto cur = sqlca.declare("select code, name, note, amount from unit order by code");
    ASSERT_EQ(cur.open(), 0);
    Row row, first;
    ASSERT_EQ(cur.fetch(row), 0);
    first = row;
    ASSERT_EQ(cur.fetch(row), 0);
    EXPECT_EQ(row, (Row{"2", Value::null(Type::Text), "", Value::null(Type::Decimal)}));
    ASSERT_EQ(cur.fetch(row), 0);
    EXPECT_EQ(row, (Row{"3", "三", "ab", dec("2.00")}));
    EXPECT_EQ(first, (Row{"1", "第一个单位的名称", "a long note that needs storage of its own",
                          dec("1.50")}));
    EXPECT_EQ(cur.fetch(row), 100);
    EXPECT_EQ(row, (Row{"3", "三", "ab", dec("2.00")}));  // kept at the end
}

TEST_F(Values, AFieldRowLeavesPlainTextsInTheEngineAndGivesTheRestAsValues) {
    ASSERT_EQ(sqlca.execute("insert into unit (code, name, amount, founded, staff, note, seen) "
                            "values ('1', '单位', 1.5, '2005-03-01', 7, 'a long note', "
                            "'2010-12-31 23:59:58'), ('2', null, null, 'soon', 'none', '', "
                            "null)"),
              0);
    const std::string sql =
        "select code, name, amount, founded, staff, note, seen, "
        "cast('xy' as blob) from unit order by code";
    // Which columns stay in the engine, row by row: texts (a text in a number column too, and
    // a blob), never a date column, whatever it holds.
    const char* in_place[] = {"11000101", "10001101"};
    auto as_values = sqlca.prepare(sql);
    auto as_fields = sqlca.prepare(sql);
    ASSERT_EQ(as_values.open(), 0);
    ASSERT_EQ(as_fields.open(), 0);
    Row values;
    std::vector<rt::db::Field> fields;
    for (const char* expected : in_place) {
        ASSERT_EQ(as_values.fetch(values), 0);
        ASSERT_EQ(as_fields.fetch(fields), 0);
        ASSERT_EQ(fields.size(), values.size());
        std::string seen;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            seen += fields[c].is_text ? '1' : '0';
            EXPECT_EQ(fields[c].is_text ? Value(fields[c].text) : fields[c].value, values[c]) << c;
        }
        EXPECT_EQ(seen, expected);
    }
    EXPECT_EQ(as_fields.fetch(fields), 100);
}

TEST_F(Values, DatesAreStoredAsIsoText) {
    Date founded = *Date::make(2005, 3, 1);
    DateTime seen{*Date::make(2010, 12, 31), *rt::Time::make(23, 59, 58)};
    ASSERT_EQ(sqlca.execute("insert into unit (code, founded, seen) values (?, ?, ?)",
                            {"001", founded, seen}),
              0);
    Row row;
    ASSERT_EQ(
        sqlca.select_row("select founded, seen, typeof(founded), founded || '' from unit", {}, row),
        0);
    EXPECT_EQ(row, (Row{founded, seen, "text", "2005-03-01"}));
    // Ranges with bound dates compare as dates.
    std::string code;
    EXPECT_EQ(sqlca.select_into("select code from unit where founded between ? and ?",
                                {*Date::make(2005, 2, 28), *Date::make(2005, 3, 1)}, code),
              0);
    EXPECT_EQ(sqlca.select_into("select code from unit where founded > ?",
                                {*Date::make(2005, 3, 1)}, code),
              100);
}

TEST_F(Values, NullsAndExpressionsTakeTheirTypes) {
    ASSERT_EQ(sqlca.execute("insert into unit (code) values ('001')"), 0);
    Row row;
    ASSERT_EQ(
        sqlca.select_row("select name, amount, founded, staff, seen, note from unit", {}, row), 0);
    const Type typed[] = {Type::Text, Type::Decimal,  Type::Date,
                          Type::Long, Type::DateTime, Type::Text};
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_TRUE(row[i].is_null());
        EXPECT_EQ(row[i].type(), typed[i]) << i;
    }
    // Expressions by storage class; a stored value that does not fit its column as it is.
    ASSERT_EQ(sqlca.execute("update unit set staff = 'none'"), 0);
    ASSERT_EQ(
        sqlca.select_row("select 1 + 1, 2.5, 'x' || 'y', null, count(*), staff from unit", {}, row),
        0);
    EXPECT_EQ(row, (Row{2, dec("2.5"), "xy", Value(), 1, "none"}));
    // Parameters of every type, null included.
    ASSERT_EQ(sqlca.select_row("select ?, ?, ?, ?", {Value(true), dec("-3.25"), 7, Value()}, row),
              0);
    EXPECT_EQ(row, (Row{1, dec("-3.25"), 7, Value()}));
}

TEST_F(Values, HostVariablesConvertOrRefuseAsAWhole) {
    ASSERT_EQ(sqlca.execute("insert into unit (code, name, amount, staff, founded) values "
                            "('001', '所', 12.5, 40, '2005-03-01'), ('002', null, 3, null, null)"),
              0);
    std::string name;
    Decimal amount;
    std::int64_t staff = 0;
    int staff_int = 0;
    Date founded;
    ASSERT_EQ(sqlca.select_into("select name, amount, staff, staff, founded from unit where "
                                "code = '001'",
                                {}, name, amount, staff, staff_int, founded),
              0);
    EXPECT_EQ(name, "所");
    EXPECT_EQ(amount.to_string(), "12.50");
    EXPECT_EQ(staff, 40);
    EXPECT_EQ(staff_int, 40);
    EXPECT_EQ(founded, *Date::make(2005, 3, 1));

    // Nulls: the empty value of a plain type, nullopt of an optional.
    std::optional<std::string> maybe_name = "x";
    std::optional<std::int64_t> maybe_staff = 1;
    ASSERT_EQ(sqlca.select_into("select name, name, staff from unit where code = '002'", {}, name,
                                maybe_name, maybe_staff),
              0);
    EXPECT_EQ(name, "");
    EXPECT_FALSE(maybe_name);
    EXPECT_FALSE(maybe_staff);

    // A whole decimal goes into an integer; a fraction does not, and nothing is stored.
    ASSERT_EQ(
        sqlca.select_into("select name, amount from unit where code = '002'", {}, name, staff), 0);
    EXPECT_EQ(staff, 3);
    name = "kept";
    EXPECT_EQ(
        sqlca.select_into("select code, amount from unit where code = '001'", {}, name, staff), -1);
    EXPECT_NE(sqlca.sqlerrtext().find("第 2 列：小数 12.50 不能读入整数变量"), std::string::npos)
        << sqlca.sqlerrtext();
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(staff, 3);
}

}  // namespace
