// Nested reports: each row's child read with the row's values after the parent's retrieve,
// kept with the row through sort and filter, empty for inserted rows, gone with the rows.
#include <gtest/gtest.h>

#include "database.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/registry.h"

using namespace rt::dw;
using rt::Value;

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE rec (id char(4), dq char(3), name char(20));
CREATE TABLE unit (id char(4), dq char(3), seq integer, unit_name char(40));
INSERT INTO rec VALUES ('0001', '110', '甲'), ('0002', '110', '乙'), ('0003', '120', '丙');
INSERT INTO unit VALUES ('0001', '110', 2, '二号单位'), ('0001', '110', 1, '一号单位'),
                        ('0001', '120', 1, '别处的单位'), ('0003', '120', 1, '丙的单位');
)sql";

void define() {
    add_definition("d_rep_units", R"yaml(
select: "SELECT seq, unit_name FROM unit WHERE id = :p_id AND dq = :p_dq ORDER BY seq"
arguments: [{name: p_id}, {name: p_dq}]
columns:
  - {name: seq, type: integer}
  - {name: unit_name, type: char(40)}
)yaml");
    add_definition("d_rep_records", R"yaml(
select: "SELECT id, dq, name FROM rec"
columns:
  - {name: id, type: char(4)}
  - {name: dq, type: char(3)}
  - {name: name, type: char(20)}
sort: "id D"
objects:
  - {kind: report, name: r_units, x: 0, y: 30, width: 300, height: 40, report: d_rep_units,
     arguments: [id, dq]}
)yaml");
}

std::string units_of(const DataWindow* child) {
    if (!child) return "<none>";
    std::string out;
    for (long r = 1; r <= child->row_count(); ++r)
        out += (out.empty() ? "" : ",") + child->get_item_string(r, "unit_name").to_text();
    return out;
}

}  // namespace

TEST(NestedReports, EachRowsChildIsReadWithItsValuesAndGoesWithTheRow) {
    dwtest::Database db(kSchema);
    define();
    DataWindow dw("d_rep_records");
    dw.set_trans_object(db.sqlca);
    ASSERT_EQ(dw.retrieve(), 3);
    // Sorted by id descending after the retrieve: 0003, 0002, 0001.
    EXPECT_EQ(units_of(dw.report_child(1, "r_units")), "丙的单位");
    EXPECT_EQ(units_of(dw.report_child(2, "r_units")), "");
    EXPECT_EQ(units_of(dw.report_child(3, "d_rep_units")), "一号单位,二号单位");
    EXPECT_EQ(dw.report_child(4, "r_units"), nullptr);
    EXPECT_EQ(dw.report_child(1, "r_nothing"), nullptr);

    dw.set_sort("id A");
    dw.sort();
    EXPECT_EQ(units_of(dw.report_child(1, "r_units")), "一号单位,二号单位");
    dw.set_filter("id <> '0001'");
    dw.filter();
    EXPECT_EQ(units_of(dw.report_child(2, "r_units")), "丙的单位");
    dw.set_filter("");
    dw.filter();
    dw.set_sort("id A");
    dw.sort();
    EXPECT_EQ(units_of(dw.report_child(1, "r_units")), "一号单位,二号单位");

    // An inserted row (a blank form) has an empty child of the report's object.
    long blank = dw.insert_row(0);
    const DataWindow* empty = dw.report_child(blank, "r_units");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->data_object(), "d_rep_units");
    EXPECT_EQ(empty->row_count(), 0);

    // A new retrieve reads them afresh; a changed row changes its child.
    db.exec("DELETE FROM unit WHERE unit_name = '二号单位'");
    ASSERT_EQ(dw.retrieve(), 3);  // sorted by id ascending now
    EXPECT_EQ(units_of(dw.report_child(1, "r_units")), "一号单位");
    dw.reset();
    EXPECT_EQ(dw.report_child(1, "r_units"), nullptr);
}
