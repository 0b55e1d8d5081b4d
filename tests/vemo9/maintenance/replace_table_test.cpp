// The replacement of a table by an import's rows when the store ends by an exception.
#include "vemo9/maintenance/replace_table.h"

#include <gtest/gtest.h>

#include <new>

#include "tests/support/app_fixture.h"

namespace {

// Memory that runs out inside the store: the exception passes, the table keeps its rows, and
// the DataWindow's own error handler is the one a later store reaches.
TEST(ReplaceTable, AStoreEndedByAnExceptionGivesTheRowsTheirOwnErrorHandlerBack) {
    vemo9test::AppRun r;
    const rt::Value before = r.value("SELECT group_concat(xxdm) FROM xkfl");
    rt::db::Transaction sqlca;
    sqlca.dbms = "SQLite";
    sqlca.database = "vemo9.db";
    ASSERT_EQ(sqlca.connect(r.dir), 0) << sqlca.sqlerrtext();
    rt::dw::DataStore rows("d_import_xkfl");
    rows.set_trans_object(sqlca);
    // Two rows of one key: the second is refused once the store gets that far.
    for (long row : {rows.insert_row(0), rows.insert_row(0)}) {
        rows.set_item(row, "level", rt::Value(1));
        rows.set_item(row, "xxdm", rt::Value("110"));
        rows.set_item(row, "xxmc", rt::Value("数学"));
    }
    long own_errors = 0;
    rows.events.dberror = [&own_errors](long, const std::string&, const std::string&,
                                        rt::dw::Buffer, long) { return ++own_errors, 1; };

    rows.events.sqlpreview = [](const std::string&) -> int { throw std::bad_alloc(); };
    EXPECT_THROW(vemo9::replace_table(sqlca, rows, "DELETE FROM xkfl"), std::bad_alloc);
    EXPECT_EQ(r.value("SELECT group_concat(xxdm) FROM xkfl"), before);

    rows.events.sqlpreview = nullptr;
    EXPECT_EQ(rows.update(), -1);
    EXPECT_EQ(own_errors, 1);
    EXPECT_EQ(r.value("SELECT group_concat(xxdm) FROM xkfl"), before);
}

}  // namespace
