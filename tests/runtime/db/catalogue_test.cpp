// The GBK collation, declared column types, the column catalogue and the check that a value
// fits its column.
#include "tests/runtime/db/db_fixture.h"

namespace {

using rt::Decimal;
using rt::Value;
using rt::db::ColumnType;
using rt::db::Kind;

class Catalogue : public dbtest::DbTest {};

// Runs a query through a cursor and collects its first column in row order. Nulls become "<null>"
// so that their place in the order can be checked. The loop ends at the first nonzero status, be
// it the end of the rows or an error, so callers compare the whole list.
std::vector<std::string> names(rt::db::Transaction& sqlca, const std::string& sql) {
    std::vector<std::string> out;
    auto cur = sqlca.declare(sql);
    EXPECT_EQ(cur.open(), 0) << sqlca.sqlerrtext();
    std::optional<std::string> name;
    while (cur.fetch_into(name) == 0)
        out.push_back(name.value_or("<null>"));
    return out;
}

TEST_F(Catalogue, OrderByCollateGbkSortsChineseTextInGbkOrder) {
    // SQLite sorts nulls before all text without asking the collation, so the null name comes
    // first here and last in the descending query.
    ASSERT_EQ(sqlca.execute("insert into unit (code, name) values ('1', '北京'), ('2', '中国'), "
                            "('3', '啊'), ('4', null), ('5', 'Zhong')"),
              0);
    // Code-point order would be 中国, 北京, 啊.
    EXPECT_EQ(names(sqlca, "select name from unit order by name collate GBK"),
              (std::vector<std::string>{"<null>", "Zhong", "啊", "北京", "中国"}));
    // The collation is found whatever the case of its name.
    EXPECT_EQ(names(sqlca, "select name from unit order by name collate gbk desc"),
              (std::vector<std::string>{"中国", "北京", "啊", "Zhong", "<null>"}));
}

TEST(ColumnType, ReadsTheDeclaredTypesOfTheSchema) {
    struct Case {
        const char* declared;
        ColumnType type;
    };
    // The fields are kind, width, precision and scale. A missing width counts as 1 and a missing
    // scale as 0. A declaration that cannot be used, such as numeric(2,5) with more decimals than
    // digits, gives the default type instead of an error.
    const Case cases[] = {
        {"char(10)", {Kind::Char, 10, 0, 0}},
        {"CHAR ( 3 )", {Kind::Char, 3, 0, 0}},
        {"char", {Kind::Char, 1, 0, 0}},
        {"varchar(80)", {Kind::Char, 80, 0, 0}},
        {"long varchar", {Kind::LongVarchar, 0, 0, 0}},
        {"LONG  VARCHAR", {Kind::LongVarchar, 0, 0, 0}},
        {"numeric(9,2)", {Kind::Numeric, 0, 9, 2}},
        {"decimal(12, 0)", {Kind::Numeric, 0, 12, 0}},
        {"numeric(5)", {Kind::Numeric, 0, 5, 0}},
        {"integer", {Kind::Integer, 0, 0, 0}},
        {"date", {Kind::Date, 0, 0, 0}},
        {"datetime", {Kind::DateTime, 0, 0, 0}},
        {"numeric(2,5)", {}},
        {"char(x)", {}},
        {"blob", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnType::parse(c.declared), c.type) << c.declared;
}

TEST_F(Catalogue, DescribesTheDeclaredColumnsAndFollowsSchemaChanges) {
    // The failure is deliberate: it leaves -1 in the status, so the check after table() can show
    // that the lookup did not overwrite it.
    ASSERT_EQ(sqlca.execute("delete from nowhere"), -1);
    auto unit = sqlca.table("UNIT");
    ASSERT_TRUE(unit);
    EXPECT_EQ(sqlca.sqlcode(), -1);  // reading the catalogue leaves the status alone
    ASSERT_EQ(unit->columns.size(), 8u);
    const rt::db::Column& code = unit->columns[0];
    EXPECT_EQ(code.name, "code");
    EXPECT_EQ(code.declared, "char(10)");
    EXPECT_EQ(code.type, (ColumnType{Kind::Char, 10, 0, 0}));
    EXPECT_TRUE(code.not_null);
    // primary_key is the column's place in the key, counted from 1, with 0 for a column outside
    // it. The two-column key of child below gives 1 and 2.
    EXPECT_EQ(code.primary_key, 1);
    const rt::db::Column* amount = unit->find("Amount");
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->type, (ColumnType{Kind::Numeric, 0, 9, 2}));
    EXPECT_FALSE(amount->not_null);
    EXPECT_EQ(amount->primary_key, 0);
    EXPECT_EQ(unit->find("note")->type.kind, Kind::LongVarchar);
    EXPECT_EQ(unit->find("nosuch"), nullptr);

    auto child = sqlca.table("child");
    EXPECT_EQ(child->find("code")->primary_key, 1);
    EXPECT_EQ(child->find("seq")->primary_key, 2);
    // An unknown table gives a null result, so callers must test it before reading columns.
    EXPECT_EQ(sqlca.table("nowhere"), nullptr);

    ASSERT_EQ(sqlca.execute_immediate("alter table unit add column remark char(40)"), 0);
    EXPECT_EQ(unit->columns.size(), 8u);  // a table once read does not change under its reader
    // Asking again picks up the added column, while the object fetched earlier keeps its 8. Code
    // that alters a table must call table() again to see the change.
    auto widened = sqlca.table("unit");
    ASSERT_EQ(widened->columns.size(), 9u);
    EXPECT_EQ(widened->columns.back().type.width, 40);
}

TEST_F(Catalogue, ChecksThatAValueFitsItsColumn) {
    struct Case {
        const char* column;
        Value value;
        const char* refusal;  // part of the message, or nullptr when the value fits
    };
    // Width is counted in GBK bytes: 单位代码123 is 4 × 2 + 3 = 11, one too many for char(10).
    // numeric(9,2) leaves 9 - 2 = 7 digits before the point, so 1234567 fits and 12345678 does
    // not. Trailing zeros do not count as decimals: 0.100 passes, 0.125 is refused. Text is never
    // converted to suit a number or date column, so "12.50" and "2005-01-01" are refused.
    const Case cases[] = {
        {"code", "单位代码12", nullptr},  // 10 GBK bytes
        {"code", "单位代码123", "列 code 的值超出宽度 char(10)：共 11 个 GBK 字节，最多 10 个"},
        {"code", Value::null(rt::Type::Text), "列 code 不能为空"},
        {"code", 12, "列 code 需要文本值"},
        {"name", "笑😀", "列 name：字符“😀”(U+1F600)没有 GBK 编码"},
        {"name", Value::null(rt::Type::Text), nullptr},
        {"note", std::string(5000, 'x'), nullptr},
        {"amount", *Decimal::parse("1234567.89"), nullptr},
        {"amount", *Decimal::parse("-9999999.99"), nullptr},
        {"amount", *Decimal::parse("0.100"), nullptr},
        {"amount", 1234567, nullptr},
        {"amount", 12345678, "列 amount 的值 12345678 超出 numeric(9,2) 的范围"},
        {"amount", *Decimal::parse("0.125"), "列 amount 的值 0.125 的小数超过 2 位"},
        {"amount", "12.50", "需要数值"},
        {"staff", *Decimal::parse("3.00"), nullptr},
        {"staff", *Decimal::parse("2.5"), "列 staff 需要整数值"},
        {"founded", *rt::Date::make(2005, 1, 1), nullptr},
        {"founded", "2005-01-01", "列 founded 需要日期值"},
        {"nosuch", 1, "表 unit 没有列 nosuch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // An empty result means that the value fits; otherwise it holds the message for the user.
        auto refusal = sqlca.check_value("unit", c.column, c.value);
        if (!c.refusal) {
            EXPECT_FALSE(refusal) << *refusal;
        } else {
            // This has to be an assertion that stops the test, because the next line dereferences
            // the result.
            ASSERT_TRUE(refusal) << c.value;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        }
    }
    EXPECT_EQ(sqlca.check_value("nowhere", "a", 1), "表 nowhere 不存在");
}

}  // namespace
