// Rows moved, copied and discarded; shared data; drop-down children.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/registry.h"

using namespace rt::dw;
using rt::Value;

namespace {

constexpr std::string_view kPair = R"yaml(
columns:
  - {name: code, type: char(3)}
  - {name: name, type: char(20)}
)yaml";

void fill(DataWindow& dw, std::initializer_list<const char*> codes, bool retrieved = true) {
    for (const char* c : codes) {
        long r = dw.insert_row(0);
        dw.set_item(r, "code", Value(c));
        dw.set_item(r, "name", Value(std::string("名") + c));
    }
    if (retrieved) dw.reset_update();
}

std::string codes(const DataWindow& dw, Buffer b = Buffer::Primary) {
    std::string out;
    for (long r = 1; r <= dw.row_count(b); ++r)
        out += (out.empty() ? "" : ",") + dw.get_item_string(r, "code", b).to_text();
    return out;
}

}  // namespace

TEST(RowsCopy, CopiesAreNewModifiedAndRangesAreClamped) {
    DataWindow from(dwtest::define(kPair)), to(dwtest::define(kPair));
    fill(from, {"a", "b", "c"});
    fill(to, {"x"});
    EXPECT_EQ(from.rows_copy(2, 99, Buffer::Primary, to, 1, Buffer::Primary), 1);
    EXPECT_EQ(codes(to), "b,c,x");
    EXPECT_EQ(to.get_item_status(1, 0), RowStatus::NewModified);
    EXPECT_EQ(to.get_item_status(3, 0), RowStatus::NotModified);
    EXPECT_EQ(codes(from), "a,b,c");  // the source keeps its rows
    EXPECT_EQ(from.rows_copy(85, 200, Buffer::Primary, to, 0, Buffer::Primary), 1);  // nothing
    EXPECT_EQ(to.row_count(), 3);
    EXPECT_EQ(from.rows_copy(3, 2, Buffer::Primary, to, 0, Buffer::Primary), -1);
    EXPECT_EQ(from.rows_discard(1, 5, Buffer::Delete), 1);  // an empty delete buffer
    EXPECT_EQ(from.rows_discard(2, 1, Buffer::Primary), -1);
    EXPECT_EQ(from.rows_discard(2, 9, Buffer::Primary), 1);
    EXPECT_EQ(codes(from), "a");
}

TEST(RowsCopy, ColumnsGoByPositionAndTypesMustAgree) {
    DataWindow from(dwtest::define(kPair));
    DataWindow wide(dwtest::define(R"yaml(
columns:
  - {name: dm, type: char(1)}
  - {name: mc, type: long varchar}
  - {name: extra, type: integer}
)yaml"));
    DataWindow numbers(dwtest::define("columns:\n  - {name: n, type: integer}\n"));
    fill(from, {"abc"});
    EXPECT_EQ(from.rows_copy(1, 1, Buffer::Primary, wide, 0, Buffer::Primary), 1);
    EXPECT_EQ(wide.get_item_string(1, "dm"), Value("abc"));  // wider text: the update refuses it
    EXPECT_EQ(wide.get_item_string(1, "mc"), Value("名abc"));
    EXPECT_TRUE(wide.get_item_number(1, "extra").is_null());
    EXPECT_EQ(from.rows_copy(1, 1, Buffer::Primary, numbers, 0, Buffer::Primary), -1);
    EXPECT_EQ(numbers.row_count(), 0);
}

TEST(RowsMove, MovesBetweenBuffersAndWindowsAndClearsTheMarks) {
    DataWindow a(dwtest::define(kPair)), b(dwtest::define(kPair));
    fill(a, {"1", "2", "3", "4"});
    a.select_row(0, true);
    // Into its own delete buffer: the rows keep their status (an update deletes them).
    EXPECT_EQ(a.rows_move(1, 1, Buffer::Primary, a, 1, Buffer::Delete), 1);
    EXPECT_EQ(codes(a, Buffer::Delete), "1");
    EXPECT_EQ(a.deleted_count(), 1);
    // To another DataWindow: new rows there, gone here.
    EXPECT_EQ(a.rows_move(2, 3, Buffer::Primary, b, 0, Buffer::Primary), 1);
    EXPECT_EQ(codes(a), "2");
    EXPECT_EQ(codes(b), "3,4");
    EXPECT_EQ(b.get_item_status(1, 0), RowStatus::NewModified);
    EXPECT_FALSE(b.is_selected(1));
    EXPECT_TRUE(a.is_selected(1));
    // Within one buffer, `before` counts the rows as they were.
    fill(b, {"5", "6"});
    EXPECT_EQ(b.rows_move(1, 2, Buffer::Primary, b, 4, Buffer::Primary), 1);
    EXPECT_EQ(codes(b), "5,3,4,6");
    EXPECT_EQ(b.rows_move(4, 4, Buffer::Primary, b, 1, Buffer::Primary), 1);
    EXPECT_EQ(codes(b), "6,5,3,4");
    // Back from the delete buffer.
    EXPECT_EQ(a.rows_move(1, 1, Buffer::Delete, a, 1, Buffer::Primary), 1);
    EXPECT_EQ(codes(a), "1,2");
    EXPECT_EQ(a.deleted_count(), 0);
}

TEST(ShareData, SecondariesShowAndEditThePrimarysRows) {
    DataWindow primary(dwtest::define(kPair));
    auto secondary = std::make_unique<DataWindow>(dwtest::define(R"yaml(
style: grid
columns:
  - {name: dm, type: char(3), heading: 代码, width: 40}
  - {name: mc, type: char(20), heading: 名称, width: 100}
)yaml"));
    DataWindow other(dwtest::define("columns:\n  - {name: n, type: integer}\n"));
    fill(primary, {"a", "b"});
    EXPECT_EQ(primary.share_data(other), -1);  // another result set
    ASSERT_EQ(primary.share_data(*secondary), 1);
    EXPECT_EQ(secondary->row_count(), 2);
    EXPECT_EQ(secondary->set_item(2, "mc", Value("改")), 1);
    EXPECT_EQ(primary.get_item_string(2, "name"), Value("改"));
    EXPECT_EQ(primary.modified_count(), 1);
    primary.insert_row(0);
    EXPECT_EQ(secondary->row_count(), 3);
    secondary->set_row(3);
    EXPECT_EQ(primary.get_row(), 1);  // each keeps its own current row
    secondary.reset();                // a secondary may go first
    EXPECT_EQ(primary.row_count(), 3);
    DataWindow again(dwtest::define(kPair));
    ASSERT_EQ(primary.share_data(again), 1);
    EXPECT_EQ(primary.share_data_off(), 1);
    EXPECT_EQ(again.row_count(), 0);
    EXPECT_EQ(primary.row_count(), 3);
}

TEST(GetChild, ADropDownColumnHasItsChildAndShowsItsDisplayColumn) {
    add_definition("d_rows_province", R"yaml(
columns:
  - {name: province_id, type: char(3)}
  - {name: province_name, type: char(40)}
rows: [["11", 北京], ["31", 上海]]
)yaml");
    DataWindow dw(dwtest::define(R"yaml(
columns:
  - {name: unit_city, type: char(3),
     edit: {style: dddw, child: d_rows_province, display: province_name, data: province_id}}
  - {name: sex, type: char(1), edit: {style: dropdownlist, codes: [[男, "0"], [女, "1"]]}}
  - {name: n, type: "numeric(9,2)", format: "#,##0.00"}
  - {name: d, type: date, format: "yyyy年mm月dd日"}
)yaml"));
    DataWindow* child = dw.get_child("unit_city");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->row_count(), 2);
    EXPECT_EQ(dw.get_child("sex"), nullptr);
    EXPECT_EQ(dw.get_child("nosuch"), nullptr);
    dw.insert_row(0);
    dw.set_item(1, "unit_city", Value("31"));
    dw.set_item(1, "sex", Value("1"));
    dw.set_item(1, "n", Value(*rt::Decimal::parse("-1234567.5")));
    dw.set_item(1, "d", Value(*rt::Date::make(2005, 3, 1)));
    EXPECT_EQ(dw.display_text(1, "unit_city"), "上海");
    EXPECT_EQ(dw.display_text(1, "sex"), "女");
    EXPECT_EQ(dw.display_text(1, "n"), "-1,234,567.50");
    EXPECT_EQ(dw.display_text(1, "d"), "2005年03月01日");
    dw.set_item(1, "unit_city", Value("99"));
    dw.set_item(1, "sex", Value("2"));
    EXPECT_EQ(dw.display_text(1, "unit_city"), "99");  // no match: shown raw
    EXPECT_EQ(dw.display_text(1, "sex"), "2");
}

TEST(GetChild, AListWithoutALayoutIsShownAsOneGridRowOfItsDisplayColumn) {
    add_definition("d_rows_codes", R"yaml(
columns:
  - {name: zddm, type: char(12)}
  - {name: xxdm, type: char(2)}
  - {name: xxmc, type: char(40)}
rows: [[item_1, "1", 公开], [item_1, "2", 秘密]]
)yaml");
    add_definition("d_rows_laid_out", R"yaml(
style: grid
columns:
  - {name: xxdm, type: char(2), heading: 代码, width: 40}
  - {name: xxmc, type: char(40), heading: 名称, width: 240}
rows: [["1", 公开]]
)yaml");
    DataWindow dw(dwtest::define(R"yaml(
columns:
  - {name: item_1, type: char(1), edit: {style: dddw, child: d_rows_codes, display: xxmc, data: xxdm}}
  - {name: item_2, type: char(1), edit: {style: dddw, child: d_rows_laid_out, display: xxmc, data: xxdm}}
)yaml"));
    for (bool own : {false, true}) {  // the shared child, then a script's own copy
        const DataWindow* list = own ? dw.get_child("item_1") : dw.drop_down("item_1");
        ASSERT_NE(list, nullptr);
        const Definition& d = list->definition();
        ASSERT_EQ(d.objects.size(), 1u);
        EXPECT_EQ(d.objects[0].name, "xxmc");
        EXPECT_EQ(d.objects[0].band, "detail");
        EXPECT_EQ(d.style, Definition::Style::Grid);
        EXPECT_GE(d.detail.height, 16);         // a line of 9-point text
        EXPECT_GE(d.objects[0].width, 40 * 6);  // the longest name the column holds
        EXPECT_EQ(list->row_count(), 2);
    }
    // A list with a layout of its own keeps it.
    const Definition& own = dw.drop_down("item_2")->definition();
    EXPECT_EQ(own.objects.size(), 4u);  // two headings, two columns
    EXPECT_EQ(own.objects[own.object_index("xxmc")].width, 240);
}
