// The embedded SQL forms and their status codes: single-row select, insert/update/delete,
// cursors, execute immediate and prepared statements.
#include "runtime/base/script_error.h"
#include "tests/runtime/db/db_fixture.h"

namespace {

using rt::Decimal;
using rt::Value;
using Row = std::vector<Value>;

// Each test starts from three units: 001 at level 1, 002 and 003 at level 2, with a null amount in
// 002. The expected counts and texts below rest on these rows, so a change here reaches nearly
// every test. The assertion in SetUp is fatal, so no test body runs on a half-filled table.
class SqlForms : public dbtest::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_EQ(sqlca.execute("insert into unit (code, name, level, amount) values "
                                "('001', '北京所', '1', 12.5), ('002', '中国院', '2', null), "
                                "('003', '啊研究室', '2', 7)"),
                  0)
            << sqlca.sqlerrtext();
    }
};

TEST_F(SqlForms, SelectIntoFindsOneRowAndLeavesHostVariablesAloneOtherwise) {
    struct Case {
        const char* sql;
        rt::db::Params params;
        int code;
        const char* text;  // part of sqlerrtext
    };
    // Level 2 matches two rows and so gives -1, while the unknown code 009 gives 100. The
    // remaining failures are a misspelt column, one column for two variables and a missing
    // parameter value.
    const Case cases[] = {
        {"select name, level from unit where code = ?", {"001"}, 0, ""},
        {"select name, level from unit where code = ?", {"009"}, 100, ""},
        {"select name, level from unit where level = ?", {"2"}, -1, "不止一行"},
        {"select name, levle from unit where code = ?", {"001"}, -1, "no such column: levle"},
        {"select name from unit where code = ?", {"001"}, -1, "结果有 1 列，接收变量有 2 个"},
        {"select name, level from unit where code = ?", {}, -1, "1 个参数，给出了 0 个值"},
        {"select name, amount from unit where code = ?", {"001"}, 0, ""},  // Decimal to text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Both variables are preset anew for each case; a value left by an earlier success would
        // otherwise hide a wrong write.
        std::string name = "preset";
        Value level = "preset";
        EXPECT_EQ(sqlca.select_into(c.sql, c.params, name, level), c.code);
        EXPECT_EQ(sqlca.sqlcode(), c.code);
        // Searching for an empty text succeeds at once, so this line tests only the failing cases;
        // the empty message of code 100 is checked below.
        EXPECT_NE(sqlca.sqlerrtext().find(c.text), std::string::npos) << sqlca.sqlerrtext();
        EXPECT_EQ(sqlca.sqlnrows(), c.code == 0 ? 1 : 0);
        if (c.code == 0) {
            // All cases with code 0 select unit 001, so one expected name serves them.
            EXPECT_EQ(name, "北京所");
            EXPECT_NE(level, Value("preset"));
        } else {
            EXPECT_EQ(sqlca.sqlerrtext().empty(), c.code == 100);
            EXPECT_EQ(name, "preset");
            EXPECT_EQ(level, Value("preset"));
        }
    }
}

TEST_F(SqlForms, ExecuteReportsRowsAffectedAndErrors) {
    // Units 002 and 003 have level 2, hence two rows affected. A delete that matches nothing is
    // still a success with 0 rows, not code 100.
    EXPECT_EQ(sqlca.execute("update unit set level = ? where level = ?", {"3", "2"}), 0);
    EXPECT_EQ(sqlca.sqlnrows(), 2);
    EXPECT_EQ(sqlca.execute("delete from unit where code = ?", {"nothing"}), 0);
    EXPECT_EQ(sqlca.sqlnrows(), 0);
    EXPECT_EQ(sqlca.execute("create table extra (a integer)"), 0);
    EXPECT_EQ(sqlca.sqlnrows(), 0);  // DDL changes no row, whatever ran before it

    EXPECT_EQ(sqlca.execute("insert into unit (code) values (?)", {"001"}), -1);
    EXPECT_NE(sqlca.sqlerrtext().find("UNIQUE constraint failed"), std::string::npos);
    // A failed statement also resets the row count.
    EXPECT_EQ(sqlca.sqlnrows(), 0);
    EXPECT_EQ(sqlca.execute("insert into unit (code) values (?)", {"004", "extra"}), -1);
    EXPECT_EQ(sqlca.execute("delete from unit; delete from child"), -1);
    EXPECT_EQ(sqlca.sqlerrtext(), "一次只能执行一条 SQL 语句");
    EXPECT_EQ(count("unit"), 3);  // neither half of the refused text ran
    // Blank text is an error too, not a success without effect.
    EXPECT_EQ(sqlca.execute("  "), -1);
}

TEST_F(SqlForms, BoundParametersKeepQuotesAndGbkTextExactly) {
    const std::string texts[] = {"O'Brien",        "say \"hi\"", "x'); delete from unit; --",
                                 "“中关村”科技园", "単位 ㈱",    "trailing  "};
    // Codes run from c10 to c15, so none meets the three seeded codes and each names one text.
    int i = 10;
    for (const std::string& t : texts) {
        std::string code = "c" + std::to_string(i++);
        ASSERT_EQ(sqlca.execute("insert into unit (code, name) values (?, ?)", {code, t}), 0)
            << sqlca.sqlerrtext();
        std::string back;
        // The text is bound again in the condition, so finding its code proves that storing and
        // comparing both kept it unchanged. The text with the delete in it must stay plain data,
        // which the count after the loop confirms.
        ASSERT_EQ(sqlca.select_into("select code from unit where name = ?", {t}, back), 0) << t;
        EXPECT_EQ(back, code);
    }
    EXPECT_EQ(count("unit"), 3 + static_cast<std::int64_t>(std::size(texts)));
    // Equality is exact: no blank padding, letter case counts.
    std::string back;
    EXPECT_EQ(sqlca.select_into("select code from unit where name = ?", {"trailing"}, back), 100);
    EXPECT_EQ(sqlca.select_into("select code from unit where name = ?", {"o'brien"}, back), 100);
    // LIKE in SQLite ignores the case of ASCII letters, so this pattern finds O'Brien although the
    // equality above did not.
    EXPECT_EQ(sqlca.select_into("select code from unit where name like ?", {"o'b%"}, back), 0);
}

TEST_F(SqlForms, CursorRunsOverManyRowsUntilNotFound) {
    {
        // The scope makes one transaction of the 5000 inserts. Without the commit its end would
        // roll them back and the cursor would find nothing.
        rt::db::Scope tx(sqlca);
        auto insert = sqlca.prepare("insert into journal (id, msg) values (?, ?)");
        for (int i = 1; i <= 5000; ++i)
            ASSERT_EQ(insert.execute({i, "第" + std::to_string(i) + "行"}), 0);
        ASSERT_EQ(tx.commit(), 0);
    }
    auto cur = sqlca.declare("select id, msg from journal where id > ? order by id", {100});
    ASSERT_EQ(cur.open(), 0);
    // The condition id > 100 leaves ids 101 to 5000, which is 4900 rows; comparing each id with
    // expected also catches a skipped or repeated row.
    std::int64_t id = 0, expected = 101, n = 0;
    std::string msg;
    while (cur.fetch_into(id, msg) == 0) {
        ASSERT_EQ(id, expected++);
        ++n;
    }
    EXPECT_EQ(sqlca.sqlcode(), 100);
    EXPECT_EQ(n, 4900);
    // The fetch that returned 100 wrote nothing, so msg still holds the last row.
    EXPECT_EQ(msg, "第5000行");
    EXPECT_EQ(cur.fetch_into(id, msg), 100);  // stays at the end, never starts again
    EXPECT_EQ(cur.close(), 0);
    EXPECT_EQ(sqlca.sqlcode(), 100);  // close leaves the status of the last fetch
}

TEST_F(SqlForms, CursorsOpenAtOnceInterleave) {
    ASSERT_EQ(sqlca.execute("insert into child values ('001', 1, 'a'), ('001', 2, 'b'), "
                            "('003', 1, 'c')"),
              0);
    auto outer = sqlca.declare("select code from unit order by code");
    ASSERT_EQ(outer.open(), 0);
    std::string code;
    std::vector<std::string> seen;
    while (outer.fetch_into(code) == 0) {
        // The inner cursor is declared anew for each outer row, bound to the code just fetched.
        // Unit 002 has no child, so its first fetch gives 100 and labels stays empty.
        auto inner = sqlca.declare("select label from child where code = ? order by seq", {code});
        ASSERT_EQ(inner.open(), 0);
        std::string label;
        std::string labels;
        while (inner.fetch_into(label) == 0)
            labels += label;
        // Both cursors report through the one sqlca, so the inner end must be checked before the
        // update below replaces the status.
        EXPECT_EQ(sqlca.sqlcode(), 100);
        inner.close();
        // A write between two fetches of the outer cursor.
        ASSERT_EQ(sqlca.execute("update unit set note = ? where code = ?", {labels, code}), 0);
        seen.push_back(code + ":" + labels);
    }
    EXPECT_EQ(sqlca.sqlcode(), 100);
    EXPECT_EQ(seen, (std::vector<std::string>{"001:ab", "002:", "003:c"}));

    // Two cursors fetched in turn.
    auto a = sqlca.declare("select code from unit order by code");
    auto b = sqlca.declare("select code from unit order by code desc");
    ASSERT_EQ(a.open(), 0);
    ASSERT_EQ(b.open(), 0);
    std::string x, y, both;
    while (a.fetch_into(x) == 0 && b.fetch_into(y) == 0)
        both += x + y + " ";
    // In the fourth round a is at its end and the && keeps b from being fetched, so three pairs
    // remain: one ascending, one descending.
    EXPECT_EQ(both, "001003 002002 003001 ");
}

TEST_F(SqlForms, CursorErrorsAreNotNotFound) {
    // This row must come through the failed fetch unchanged, as the last line of the test checks.
    Row row{"kept"};
    auto bad = sqlca.declare("select nosuch from unit");
    EXPECT_EQ(bad.fetch(row), -1);  // not opened
    EXPECT_EQ(sqlca.sqlerrtext(), "查询未打开");
    EXPECT_EQ(bad.open(), -1);
    EXPECT_NE(sqlca.sqlerrtext().find("no such column"), std::string::npos);
    // The refusal comes from open, before anything is deleted; the count below still finds three
    // units.
    EXPECT_EQ(sqlca.declare("delete from unit").open(), -1);
    EXPECT_EQ(sqlca.sqlerrtext(), "不是查询语句");
    EXPECT_EQ(count("unit"), 3);

    auto cur = sqlca.declare("select name from unit order by code");
    ASSERT_EQ(cur.open(), 0);
    // The refused second open leaves the cursor open: the next fetch reaches the row and fails on
    // its column, not with the message for an unopened query.
    EXPECT_EQ(cur.open(), -1);  // already open
    std::int64_t n = 7;
    EXPECT_EQ(cur.fetch_into(n), -1);  // text into an integer
    EXPECT_NE(sqlca.sqlerrtext().find("第 1 列"), std::string::npos) << sqlca.sqlerrtext();
    EXPECT_EQ(n, 7);
    EXPECT_EQ(row, Row{"kept"});
}

// A failure is returned as -1 and stops nothing, so the later statements still run. Blanks and a
// semicolon at the end do not count as a second statement.
TEST_F(SqlForms, ExecuteImmediateReportsEachFailureAndGoesOn) {
    const char* statements[] = {
        "drop table missing ;",
        "drop table journal ;",
        "create table journal (id integer primary key, msg long varchar) ;",
        "create unique index unit_name on unit (name);  ",
        "delete from nothere",
        "delete from unit ;",
    };
    std::vector<int> codes;
    for (const char* s : statements)
        codes.push_back(sqlca.execute_immediate(s));
    EXPECT_EQ(codes, (std::vector<int>{-1, 0, 0, 0, -1, 0}));
    EXPECT_EQ(count("unit"), 0);
    EXPECT_EQ(count("journal"), 0);
    // Two statements in one text are refused as a whole, as with execute.
    EXPECT_EQ(sqlca.execute_immediate("drop table unit; drop table child"), -1);
    EXPECT_EQ(count("child"), 0);  // still there
}

TEST_F(SqlForms, PreparedStatementGivesColumnsByIndex) {
    // The parameter ?1 is used twice but counts once. The window count is taken after the
    // condition, so each row carries the number of rows selected.
    auto st = sqlca.prepare(
        "select code, name, amount, count(*) over () from unit "
        "where level = ?1 or ?1 is null order by code");
    ASSERT_TRUE(st.valid());
    EXPECT_EQ(st.parameter_count(), 1);
    ASSERT_EQ(st.column_count(), 4);
    EXPECT_EQ(st.column_name(1), "name");
    EXPECT_EQ(st.column_type(0).kind, rt::db::Kind::Char);
    EXPECT_EQ(st.column_type(2).kind, rt::db::Kind::Numeric);
    // The count is an expression with no declared column type, hence Other.
    EXPECT_EQ(st.column_type(3).kind, rt::db::Kind::Other);
    // Columns are numbered from 0, so 4 is one past the last.
    EXPECT_THROW(st.column_name(4), rt::ScriptError);

    // Opens the same statement again with another level, after the earlier call has fetched to the
    // end; there is no close between the two runs.
    auto codes = [&](const Value& level) {
        std::string out;
        EXPECT_EQ(st.open({level}), 0);
        Row row;
        while (st.fetch(row) == 0)
            out += row[0].text() + "/" + row[3].to_text() + " ";
        return out;
    };
    EXPECT_EQ(codes("2"), "002/2 003/2 ");
    // A null level makes the second half of the condition true for every row, so all three units
    // come back, each with count 3.
    EXPECT_EQ(codes(Value::null(rt::Type::Text)), "001/3 002/3 003/3 ");

    // A statement that cannot be prepared does not throw: valid() and sqlcode tell of it, and
    // executing it anyway gives -1.
    auto bad = sqlca.prepare("select * from nowhere");
    EXPECT_FALSE(bad.valid());
    EXPECT_EQ(sqlca.sqlcode(), -1);
    EXPECT_EQ(bad.execute(), -1);
    EXPECT_NE(sqlca.sqlerrtext().find("no such table"), std::string::npos);
}

TEST_F(SqlForms, CachedStatementsFollowSchemaChanges) {
    ASSERT_EQ(sqlca.execute("insert into child values ('001', 1, 'a')"), 0);
    // Prepared while child has three columns and first opened after the fourth is added, so it
    // must pick up the new column by itself.
    auto st = sqlca.prepare("select * from child");
    Row row;
    ASSERT_EQ(sqlca.select_row("select * from child", {}, row), 0);
    EXPECT_EQ(row.size(), 3u);
    ASSERT_EQ(
        sqlca.execute_immediate("alter table child add column amount numeric(9,2) default 1.5"), 0);
    // The same text as before the change must not return the old three columns. The default 1.5
    // reads as 1.50, at the two places declared for the new column.
    ASSERT_EQ(sqlca.select_row("select * from child", {}, row), 0);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[3].to_text(), "1.50");
    ASSERT_EQ(st.open(), 0);
    ASSERT_EQ(st.fetch(row), 0);
    EXPECT_EQ(row.size(), 4u);
    EXPECT_EQ(st.column_count(), 4);
    EXPECT_EQ(st.column_name(3), "amount");
}

}  // namespace
