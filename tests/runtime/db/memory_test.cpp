// Memory that runs out while a row is read: every way of reading lets it pass, never turned
// into an error text, and the statement it ran out in holds no read open on the database.
#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <new>

#include "tests/runtime/db/db_fixture.h"

namespace {

// While a MemoryLimit lives, allocations above its bytes fail as when memory runs out.
std::size_t fail_above = std::numeric_limits<std::size_t>::max();

class MemoryLimit {
  public:
    explicit MemoryLimit(std::size_t bytes) { fail_above = bytes; }
    ~MemoryLimit() { fail_above = std::numeric_limits<std::size_t>::max(); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;
};

void* allocate(std::size_t n) noexcept {
    return n > fail_above ? nullptr : std::malloc(n ? n : 1);
}

}  // namespace

// The program's allocations go through the limit.
void* operator new(std::size_t n) {
    if (void* p = allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using rt::Value;

class MemoryRunsOut : public dbtest::DbTest {
  protected:
    // A row whose note, and whose date column, hold texts of 4 MiB.
    void SetUp() override {
        DbTest::SetUp();
        const std::string long_text(4 << 20, 'x');
        ASSERT_EQ(sqlca.execute("insert into unit (code, note, founded) values ('1', ?, ?)",
                                {Value(long_text), Value(long_text)}),
                  0)
            << sqlca.sqlerrtext();
    }

    // Whether another connection can write and then empty the log: no statement of ours holds
    // a read open on the database.
    bool no_read_held() {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "insert into journal (msg) values ('x')", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        int busy = -1;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) busy = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(other);
        return busy == 0;
    }
};

TEST_F(MemoryRunsOut, ASingleRowSelectLetsItPassAndHoldsNoRead) {
    std::string note;
    {
        MemoryLimit limit(1 << 20);
        EXPECT_THROW(sqlca.select_into("select note from unit", {}, note), std::bad_alloc);
    }
    EXPECT_TRUE(no_read_held());
    // The same statement reads again once memory is there.
    EXPECT_EQ(sqlca.select_into("select note from unit", {}, note), 0) << sqlca.sqlerrtext();
    EXPECT_EQ(note.size(), std::size_t{4 << 20});
}

TEST_F(MemoryRunsOut, ACursorAndAStatementLetItPass) {
    {
        auto cursor = sqlca.declare("select note from unit");
        ASSERT_EQ(cursor.open(), 0) << sqlca.sqlerrtext();
        std::vector<Value> row;
        MemoryLimit limit(1 << 20);
        EXPECT_THROW(cursor.fetch(row), std::bad_alloc);
    }
    {
        // A date column holding text is read into a value, not left in the engine.
        auto statement = sqlca.prepare("select code, founded from unit");
        ASSERT_EQ(statement.open({}), 0) << sqlca.sqlerrtext();
        std::vector<rt::db::Field> row;
        MemoryLimit limit(1 << 20);
        EXPECT_THROW(statement.fetch(row), std::bad_alloc);
    }
    EXPECT_TRUE(no_read_held());
}

}  // namespace
