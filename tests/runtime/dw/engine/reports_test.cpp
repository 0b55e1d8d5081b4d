// Nested reports: each row's child read with the row's values after the parent's retrieve,
// kept with the row through sort and filter, empty for inserted rows, gone with the rows. The
// test objects read tables and columns the shipped schema has, as every added definition must.
#include <gtest/gtest.h>

#include "database.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/registry.h"

using namespace rt::dw;
using rt::Value;

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE vemo (item_4 char(10), item_dqdm char(3), item_3 char(140));
CREATE TABLE cgwcdw (item_4 char(10), item_dqdm char(3), item_176 integer, item_170 char(80));
INSERT INTO vemo VALUES ('0001', '110', '甲'), ('0002', '110', '乙'), ('0003', '120', '丙');
INSERT INTO cgwcdw VALUES ('0001', '110', 2, '二号单位'), ('0001', '110', 1, '一号单位'),
                        ('0001', '120', 1, '别处的单位'), ('0003', '120', 1, '丙的单位');
)sql";

void define() {
    add_definition("d_rep_units", R"yaml(
select: "SELECT item_176, item_170 FROM cgwcdw WHERE item_4 = :p_id AND item_dqdm = :p_dq
  ORDER BY item_176"
arguments: [{name: p_id}, {name: p_dq}]
columns:
  - {name: item_176, type: integer}
  - {name: item_170, type: char(80)}
)yaml");
    add_definition("d_rep_records", R"yaml(
select: "SELECT item_4, item_dqdm, item_3 FROM vemo"
columns:
  - {name: item_4, type: char(10)}
  - {name: item_dqdm, type: char(3)}
  - {name: item_3, type: char(140)}
sort: "item_4 D"
objects:
  - {kind: report, name: r_units, x: 0, y: 30, width: 300, height: 40, report: d_rep_units,
     arguments: [item_4, item_dqdm]}
)yaml");
}

std::string units_of(const DataWindow* child) {
    if (!child) return "<none>";
    std::string out;
    for (long r = 1; r <= child->row_count(); ++r)
        out += (out.empty() ? "" : ",") + child->get_item_string(r, "item_170").to_text();
    return out;
}

}  // namespace

TEST(NestedReports, EachRowsChildIsReadWithItsValuesAndGoesWithTheRow) {
    dwtest::Database db(kSchema);
    define();
    DataWindow dw("d_rep_records");
    dw.set_trans_object(db.sqlca);
    ASSERT_EQ(dw.retrieve(), 3);
    // Sorted by the key descending after the retrieve: 0003, 0002, 0001.
    EXPECT_EQ(units_of(dw.report_child(1, "r_units")), "丙的单位");
    EXPECT_EQ(units_of(dw.report_child(2, "r_units")), "");
    EXPECT_EQ(units_of(dw.report_child(3, "d_rep_units")), "一号单位,二号单位");
    EXPECT_EQ(dw.report_child(4, "r_units"), nullptr);
    EXPECT_EQ(dw.report_child(1, "r_nothing"), nullptr);

    dw.set_sort("item_4 A");
    dw.sort();
    EXPECT_EQ(units_of(dw.report_child(1, "r_units")), "一号单位,二号单位");
    dw.set_filter("item_4 <> '0001'");
    dw.filter();
    EXPECT_EQ(units_of(dw.report_child(2, "r_units")), "丙的单位");
    dw.set_filter("");
    dw.filter();
    dw.set_sort("item_4 A");
    dw.sort();
    EXPECT_EQ(units_of(dw.report_child(1, "r_units")), "一号单位,二号单位");

    // An inserted row (a blank form) has an empty child of the report's object.
    long blank = dw.insert_row(0);
    const DataWindow* empty = dw.report_child(blank, "r_units");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->data_object(), "d_rep_units");
    EXPECT_EQ(empty->row_count(), 0);

    // A new retrieve reads them afresh; a changed row changes its child.
    db.exec("DELETE FROM cgwcdw WHERE item_170 = '二号单位'");
    ASSERT_EQ(dw.retrieve(), 3);  // sorted ascending now
    EXPECT_EQ(units_of(dw.report_child(1, "r_units")), "一号单位");
    dw.reset();
    EXPECT_EQ(dw.report_child(1, "r_units"), nullptr);
}
