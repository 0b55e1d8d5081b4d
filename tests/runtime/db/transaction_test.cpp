// Units of work: scopes, savepoints, commit and rollback of the transaction object.
#include <sqlite3.h>

#include "runtime/base/script_error.h"
#include "tests/runtime/db/db_fixture.h"

namespace {

using rt::Value;
using rt::db::Scope;

class Transactions : public dbtest::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_EQ(
            sqlca.execute("insert into unit (code, name) values ('001', '甲'), ('002', '乙')"), 0);
        ASSERT_EQ(sqlca.execute("insert into child values ('001', 1, 'a')"), 0);
        ASSERT_EQ(sqlca.execute("insert into journal values (1, 'first')"), 0);
    }

    std::vector<std::vector<std::string>> all() {
        return {dump("unit"), dump("child"), dump("journal")};
    }
};

// A save of three tables, the third statement of which fails.
int save_three(rt::db::Transaction& sqlca) {
    Scope tx(sqlca);
    if (sqlca.execute("update unit set name = ? where code = ?", {"丙", "001"}) != 0) return -1;
    if (sqlca.execute("delete from child where code = ?", {"001"}) != 0) return -1;
    if (sqlca.execute("insert into journal values (?, ?)", {1, "duplicate key"}) != 0) return -1;
    return tx.commit();
}

TEST_F(Transactions, AFailureInTheThirdStatementLeavesAllThreeTablesUnchanged) {
    auto before = all();
    EXPECT_EQ(save_three(sqlca), -1);
    EXPECT_EQ(all(), before);
    // The scope's own rollback kept the failure for the caller's message.
    save_three(sqlca);
    EXPECT_NE(sqlca.sqlerrtext().find("UNIQUE constraint failed: journal.id"), std::string::npos)
        << sqlca.sqlerrtext();

    // An exception thrown inside the unit rolls it back as well.
    try {
        Scope tx(sqlca);
        ASSERT_EQ(sqlca.execute("delete from unit"), 0);
        throw std::runtime_error("script failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(all(), before);
}

TEST_F(Transactions, ASavepointRolledBackInsideACommittedUnitUndoesOnlyItsOwnWork) {
    {
        Scope outer(sqlca);
        ASSERT_TRUE(outer.ok());
        ASSERT_EQ(sqlca.execute("insert into unit (code) values ('A')"), 0);
        {
            Scope inner(sqlca);
            ASSERT_TRUE(inner.ok());
            ASSERT_EQ(sqlca.execute("insert into unit (code) values ('B')"), 0);
            EXPECT_EQ(inner.rollback(), 0);
        }
        {
            Scope inner(sqlca);
            ASSERT_EQ(sqlca.execute("insert into unit (code) values ('C')"), 0);
            // Ending the outer unit while the inner one is open is a programming error.
            EXPECT_THROW(outer.commit(), rt::ScriptError);
            EXPECT_EQ(inner.commit(), 0);
        }
        {
            Scope forgotten(sqlca);  // ends without commit: rolled back
            ASSERT_EQ(sqlca.execute("insert into unit (code) values ('D')"), 0);
        }
        ASSERT_EQ(outer.commit(), 0);
        EXPECT_THROW(outer.commit(), rt::ScriptError);
    }
    std::vector<std::string> codes;
    auto cur = sqlca.declare("select code from unit order by code");
    ASSERT_EQ(cur.open(), 0);
    std::string code;
    while (cur.fetch_into(code) == 0)
        codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<std::string>{"001", "002", "A", "C"}));
}

TEST_F(Transactions, CommitAndRollbackWithoutAnOpenTransactionSucceedAndDoNothing) {
    auto before = all();
    EXPECT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(sqlca.sqlcode(), 0);
    EXPECT_EQ(all(), before);
    // Each statement took effect by itself: a rollback afterwards undoes nothing.
    ASSERT_EQ(sqlca.execute("delete from journal"), 0);
    EXPECT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(count("journal"), 0);
    // A transaction that plain SQL began is ended by them.
    ASSERT_EQ(sqlca.execute("begin"), 0);
    ASSERT_EQ(sqlca.execute("delete from unit"), 0);
    EXPECT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(count("unit"), 2);

    // While a scope is open, the scope owns the end of the transaction.
    Scope tx(sqlca);
    EXPECT_THROW(sqlca.commit(), rt::ScriptError);
    EXPECT_THROW(sqlca.rollback(), rt::ScriptError);
    EXPECT_THROW(sqlca.disconnect(), rt::ScriptError);
    EXPECT_TRUE(tx.active());
}

TEST_F(Transactions, DdlIsUndoneWithTheUnit) {
    {
        Scope tx(sqlca);
        ASSERT_EQ(sqlca.execute_immediate("drop table child ;"), 0);
        ASSERT_EQ(sqlca.execute_immediate("create table child (other integer) ;"), 0);
        ASSERT_EQ(sqlca.table("child")->columns.size(), 1u);
        EXPECT_EQ(tx.rollback(), 0);
    }
    auto child = sqlca.table("child");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->columns.size(), 3u);
    EXPECT_EQ(dump("child"), (std::vector<std::string>{"001|1|a|"}));
}

TEST(TransactionLock, AUnitThatCannotBeginRunsNothing) {
    Scratch dir;
    auto file = dir.path() / "vemo9.db";
    dbtest::create_database(file, dbtest::test_schema);
    rt::db::Transaction sqlca;
    sqlca.dbms = "SQLite";
    sqlca.database = file.string();  // an absolute name
    sqlca.busy_timeout_ms = 50;
    ASSERT_EQ(sqlca.connect("/nonexistent"), 0) << sqlca.sqlerrtext();

    sqlite3* other = nullptr;  // another program holding the write lock
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Scope tx(sqlca);
        EXPECT_FALSE(tx.ok());
        EXPECT_EQ(sqlca.sqlcode(), -1);
        EXPECT_NE(sqlca.sqlerrtext().find("database is locked"), std::string::npos);
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        // Even with the lock gone, nothing runs outside the unit that failed to begin.
        EXPECT_EQ(sqlca.execute("insert into unit (code) values ('x')"), -1);
        EXPECT_NE(sqlca.sqlerrtext().find("事务未能开始"), std::string::npos);
        EXPECT_EQ(tx.commit(), -1);
    }
    sqlite3_close(other);
    EXPECT_EQ(sqlca.execute("insert into unit (code) values ('x')"), 0);
    Scope tx(sqlca);
    EXPECT_TRUE(tx.ok());
}

}  // namespace
