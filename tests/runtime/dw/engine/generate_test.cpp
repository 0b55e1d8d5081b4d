/*
 * Builds definitions from a list of column names and the types declared in the database, then
 * retrieves through one to show that it works. The function under test answers with either a
 * definition or an error text, and both outcomes are checked here. Each test opens its own
 * database from the same schema, a table with one row and a view over it.
 */
#include "runtime/dw/generate.h"

#include <gtest/gtest.h>

#include "runtime/dw/datawindow.h"
#include "tests/runtime/dw/engine/database.h"

using rt::Value;
using rt::dw::ColumnType;
using rt::dw::Definition;

namespace {

// The view matters: columns asked of vemo_query must still get the types declared in vemo.
const char* schema = R"SQL(
CREATE TABLE vemo (item_4 char(10), item_3 char(80), item_9 long varchar, item_48 numeric(9,2),
                   item_34 numeric(4,0), item_45 integer, item_121 date, stamp datetime,
                   odd blob);
CREATE VIEW vemo_query AS SELECT * FROM vemo;
INSERT INTO vemo VALUES ('2005000001', '成果', 'long text', 12.5, 3, 7, '2005-01-02',
                         '2005-01-02 03:04:05', x'00');
)SQL";

// Gives an empty text when a definition was built, so an unexpected success fails the comparison
// with the expected message.
std::string error_of(rt::db::Transaction& t, std::string_view table,
                     const std::vector<std::string>& columns) {
    auto got = rt::dw::definition_from_columns(t, table, columns, Definition::Style::Freeform);
    return std::holds_alternative<std::string>(got) ? std::get<std::string>(got) : "";
}

}  // namespace

TEST(GeneratedDefinition, ColumnsInTheGivenOrderTypedByTheirDeclaration) {
    dwtest::Database db(schema);
    auto got = rt::dw::definition_from_columns(
        db.sqlca, "vemo_query",
        {"stamp", "ITEM_121", "item_45", "item_34", "item_48", "item_9", "item_3", "odd"},
        Definition::Style::Freeform);
    // The streamed std::get runs only when the assertion fails; on success the variant holds no
    // string and the call would throw.
    ASSERT_TRUE(std::holds_alternative<Definition>(got)) << std::get<std::string>(got);
    Definition def = std::get<Definition>(std::move(got));
    // Same order as the request, but ITEM_121 comes back in the schema's lower case. Both long
    // varchar and blob become char(32766).
    const std::vector<std::pair<std::string, std::string>> want = {
        {"stamp", "datetime"},     {"item_121", "date"},      {"item_45", "long"},
        {"item_34", "decimal(0)"}, {"item_48", "decimal(2)"}, {"item_9", "char(32766)"},
        {"item_3", "char(80)"},    {"odd", "char(32766)"}};
    ASSERT_EQ(def.columns.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(def.columns[i].name, want[i].first);
        EXPECT_EQ(def.columns[i].type.describe(), want[i].second) << want[i].first;
    }
    // describe() shows only the scale, so the precision of numeric(9,2) is checked on the type
    // itself.
    EXPECT_EQ(def.columns[4].type, (ColumnType{ColumnType::Kind::Decimal, 0, 9, 2}));
    EXPECT_TRUE(def.update.table.empty());
    // heading() counts columns from 0, while get_item() below counts from 1, where column 2 is
    // item_121.
    EXPECT_EQ(def.heading(2), "item_45");

    // The definition retrieves those columns, in that order.
    rt::dw::DataWindow dw;
    dw.set_definition(def);
    dw.set_trans_object(db.sqlca);
    ASSERT_EQ(dw.retrieve(), 1);
    EXPECT_EQ(dw.get_item(1, 2), Value(*rt::Date::make(2005, 1, 2)));
    EXPECT_EQ(dw.get_item(1, "item_48").to_text(), "12.50");
    EXPECT_EQ(dw.get_item(1, "item_3"), Value("成果"));
    EXPECT_EQ(dw.get_item(1, "item_45"), Value(std::int64_t{7}));
}

TEST(GeneratedDefinition, NamesOutsideTheCatalogueAreErrorsNeverSql) {
    dwtest::Database db(schema);
    EXPECT_EQ(error_of(db.sqlca, "vemo_query", {"item_3", "jlh"}), "表 vemo_query 没有列 jlh");
    // The whole text is looked up as one column name and comes back unchanged in the message. The
    // row count at the end confirms that the table is still there.
    EXPECT_EQ(error_of(db.sqlca, "vemo_query", {"item_3 from vemo; drop table vemo --"}),
              "表 vemo_query 没有列 item_3 from vemo; drop table vemo --");
    EXPECT_EQ(error_of(db.sqlca, "vemo_qry", {"item_3"}), "数据库中没有表 vemo_qry");
    EXPECT_EQ(error_of(db.sqlca, "vemo_query", {}), "没有选择列");
    EXPECT_EQ(db.dump("vemo").size(), 1u);
}
