// SetSQLSelect: a DataWindow's select replaced for that DataWindow alone.
#include <gtest/gtest.h>

#include "database.h"
#include "engine_fixture.h"
#include "runtime/dw/datawindow.h"

using namespace rt::dw;
using rt::Value;

namespace {

constexpr const char* kSchema = R"sql(
create table unit (code char(3) primary key, name char(20), addr char(40));
insert into unit values ('001', '甲', '北京'), ('002', '乙', '上海'), ('003', '丙', '广州');
)sql";

constexpr std::string_view kUnits = R"yaml(
select: SELECT code, name FROM unit WHERE code LIKE :pattern ORDER BY code
arguments:
  - {name: pattern}
columns:
  - {name: code, type: char(3), key: true}
  - {name: name, type: char(20)}
update: {table: unit}
)yaml";

TEST(SetSqlSelect, ReplacesTheSelectOfThisDataWindowAlone) {
    dwtest::Database db{kSchema};
    Definition def = dwtest::define(kUnits);
    DataWindow dw{def};
    DataWindow other{def};
    dw.set_trans_object(db.sqlca);
    other.set_trans_object(db.sqlca);
    ASSERT_EQ(dw.retrieve("%"), 3);

    const std::string descending =
        "SELECT code, name FROM unit WHERE code LIKE :pattern ORDER BY code DESC";
    EXPECT_EQ(dw.set_sql_select(descending), 1);
    EXPECT_EQ(dw.row_count(), 0);
    EXPECT_EQ(dw.definition().select, descending);
    EXPECT_EQ(dw.retrieve("%"), 3);
    EXPECT_EQ(dw.get_item(1, "code"), Value("003"));
    EXPECT_EQ(other.retrieve("%"), 3);
    EXPECT_EQ(other.get_item(1, "code"), Value("001"));
}

TEST(SetSqlSelect, RefusesASelectThatDoesNotFit) {
    const char* refused[] = {
        "SELECT code FROM unit",                     // fewer columns
        "SELECT code, name, addr FROM unit",         // more
        "SELECT code, addr FROM unit",               // another column
        "SELECT code, name FROM nowhere",            // does not prepare
        "SELECT code, name FROM unit WHERE :other",  // an argument not declared
        "",
    };
    dwtest::Database db{kSchema};
    DataWindow dw{dwtest::define(kUnits)};
    EXPECT_EQ(dw.set_sql_select("SELECT code, name FROM unit"), -1);  // no transaction
    dw.set_trans_object(db.sqlca);
    ASSERT_EQ(dw.retrieve("00%"), 3);
    const std::string before = dw.definition().select;
    for (const char* select : refused) {
        SCOPED_TRACE(select);
        EXPECT_EQ(dw.set_sql_select(select), -1);
        EXPECT_EQ(dw.definition().select, before);
        EXPECT_EQ(dw.row_count(), 3);
    }
    // Other names of the same columns in another letter case are the same columns.
    EXPECT_EQ(dw.set_sql_select("SELECT CODE, Name FROM unit"), 1);
}

}  // namespace
