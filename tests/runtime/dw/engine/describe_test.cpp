// Describe answers, Modify forms and the view's paging.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/dw/datawindow.h"

using namespace rt::dw;
using rt::Value;

namespace {

constexpr std::string_view kReport = R"yaml(
style: grid
select: SELECT item_4, item_3, item_151, item_121, item_13 FROM vemo
columns:
  - {name: item_4, type: char(10), key: true, tag: ZOTR系统登记号, heading: 登记号, width: 80}
  - {name: item_3, type: char(140), heading: 成果名称, width: 300}
  - {name: item_151, type: "numeric(9,2)"}
  - {name: item_121, type: date}
  - {name: item_13, type: long varchar}
update: {table: vemo}
objects:
  - {kind: text, name: title, band: header, text: 标题, x: 10, y: 0, width: 200, height: 20}
  - {kind: text, name: bl1_t, band: header, text: 栏一, x: 220, y: 0, width: 60, height: 20}
  - {kind: text, name: col_sort, band: header, text: 排序, x: 300, y: 0, width: 60, height: 20,
     visible: "if(item_4 = '1', 1, 0)"}
)yaml";

class Describe : public ::testing::Test {
  protected:
    DataWindow dw{dwtest::define(kReport)};
};

}  // namespace

TEST_F(Describe, AnswersWhatScriptsAskAndBangForWhatIsMissing) {
    dw.set_sort("item_4 A");
    struct Case {
        const char* path;
        const char* answer;
    } cases[] = {
        {"DataWindow.Column.Count", "5"},
        {"datawindow.column.count", "5"},
        {"#1.Name", "item_4"},
        {"#1.Tag", "ZOTR系统登记号"},
        {"#2.Tag", "?"},
        {"item_3.ColType", "char(140)"},
        {"item_151.coltype", "decimal(2)"},
        {"item_121.ColType", "date"},
        {"item_13.ColType", "char(32766)"},
        {"nosuch.ColType", "!"},
        {"#9.Name", "!"},
        {"#0.Name", "!"},
        {"title.x", "10"},
        {"title.width", "200"},
        {"bl1_t.x", "220"},
        {"bl0_t.x", "!"},
        {"item_4.x", "4"},
        {"item_4_t.text", "登记号"},
        {"item_4.key", "yes"},
        {"item_3.update", "yes"},
        {"DataWindow.Table.Filter", "?"},
        {"DataWindow.Table.Sort", "item_4 A"},
        {"datawindow.table.updatetable", "vemo"},
        {"DataWindow.nosuch", "!"},
        {"title.nosuch", "!"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dw.describe(c.path), c.answer) << c.path;
    EXPECT_EQ(dw.describe("#1.Name #2.Name  nosuch.x"), "item_4\nitem_3\n!");
    DataWindow none;
    EXPECT_EQ(none.describe("DataWindow.Column.Count"), "!");
}

TEST_F(Describe, ModifyTakesTheFormsScriptsUseAndRefusesTheRest) {
    EXPECT_EQ(dw.modify("col_sort.Visible=0"), "");
    EXPECT_EQ(dw.describe("col_sort.visible"), "0");  // the expression is gone for good
    EXPECT_EQ(dw.modify("title.width=\"500\" DataWindow.Print.Orientation=1"), "");
    EXPECT_EQ(dw.describe("title.width"), "500");
    EXPECT_EQ(dw.describe("datawindow.print.orientation"), "1");
    EXPECT_EQ(dw.modify("datawindow.print.preview=Yes"), "");
    EXPECT_EQ(dw.describe("datawindow.print.preview"), "yes");
    EXPECT_EQ(dw.modify("datawindow.print.preview.zoom = 150"), "");
    EXPECT_EQ(dw.describe("datawindow.print.preview.zoom"), "150");
    for (const char* ignored :
         {"datawindow.print.preview.zoom = 5", "datawindow.print.preview.zoom = 1001",
          "datawindow.print.preview.zoom = abc"}) {
        EXPECT_EQ(dw.modify(ignored), "") << ignored;
        EXPECT_EQ(dw.describe("datawindow.print.preview.zoom"), "150") << ignored;
    }
    EXPECT_EQ(dw.modify("datawindow.print.filename='c:\\a b.prn' datawindow.print.copies=2 "
                        "datawindow.print.page.range='1-3' datawindow.print.collate=no "
                        "datawindow.print.page.rangeinclude=2"),
              "");
    const PrintSettings& p = dw.print_settings();
    EXPECT_EQ(p.filename, "c:\\a b.prn");
    EXPECT_EQ(p.copies, 2);
    EXPECT_EQ(p.page_range, "1-3");
    EXPECT_FALSE(p.collate);
    EXPECT_EQ(p.page_range_include, 2);
    EXPECT_EQ(dw.modify("destroy col_sort"), "");
    EXPECT_EQ(dw.describe("col_sort.x"), "!");
    EXPECT_EQ(dw.modify("destroy item_3"), "");  // the display object goes, the column stays
    EXPECT_EQ(dw.describe("item_3.x"), "!");
    EXPECT_EQ(dw.describe("item_3.coltype"), "char(140)");
    EXPECT_EQ(dw.column_count(), 5);
    // A statement that is refused changes nothing, not even the statements before it.
    for (const char* bad : {"title.width=10 title.text='x'", "title.width=10 nosuch.visible=0",
                            "title.width=10 title.visible=2", "title.width=10 destroy nosuch",
                            "title.width=10 datawindow.print.orientation=7",
                            "title.width=10 datawindow.print.filename='open", "title.width"}) {
        EXPECT_NE(dw.modify(bad), "") << bad;
        EXPECT_EQ(dw.describe("title.width"), "500") << bad;
    }
}

TEST_F(Describe, TypedSettersChangeTheLoadedObjectOnly) {
    EXPECT_EQ(dw.set_object_text("title", "任意'\"文字~t"), 1);
    EXPECT_EQ(dw.describe("title.text"), "任意'\"文字~t");
    EXPECT_EQ(dw.set_object_text("item_4", "x"), -1);  // not a text object
    EXPECT_EQ(dw.set_object_visible("bl1_t", false), 1);
    EXPECT_EQ(dw.set_object_width("bl1_t", 99), 1);
    EXPECT_EQ(dw.describe("bl1_t.visible bl1_t.width"), "0\n99");
    EXPECT_EQ(dw.destroy_object("bl1_t"), 1);
    EXPECT_EQ(dw.destroy_object("bl1_t"), -1);
    DataWindow fresh{dwtest::define(kReport)};
    EXPECT_EQ(fresh.describe("title.text"), "标题");
}

TEST_F(Describe, PagingAnswersTheRowsShown) {
    for (int i = 0; i < 25; ++i)
        dw.insert_row(0);
    dw.set_rows_per_page(10);
    EXPECT_EQ(dw.describe("DataWindow.FirstRowOnPage"), "1");
    EXPECT_EQ(dw.describe("DataWindow.LastRowOnPage"), "10");
    EXPECT_EQ(dw.scroll_next_page(), 11);
    EXPECT_EQ(dw.get_row(), 11);
    EXPECT_EQ(dw.scroll_next_page(), 21);
    EXPECT_EQ(dw.describe("DataWindow.LastRowOnPage"), "25");
    EXPECT_EQ(dw.scroll_next_page(), 21);  // at the end: unchanged
    EXPECT_EQ(dw.scroll_prior_page(), 11);
    EXPECT_EQ(dw.scroll_prior_page(), 1);
    EXPECT_EQ(dw.scroll_prior_page(), 1);
    EXPECT_EQ(dw.scroll_to_row(25), 1);
    EXPECT_EQ(dw.describe("DataWindow.LastRowOnPage"), "25");
    EXPECT_EQ(dw.get_row(), 25);
}

TEST_F(Describe, APageIsFilledFromAboveWhenTheViewTellsItsRows) {
    for (int i = 0; i < 25; ++i)
        dw.insert_row(0);
    dw.set_rows_per_page(10);
    dw.scroll_next_page();
    EXPECT_EQ(dw.scroll_next_page(), 21);
    dw.set_rows_per_page(10);  // the view shows the page: no room is left empty below row 25
    EXPECT_EQ(dw.describe("DataWindow.FirstRowOnPage DataWindow.LastRowOnPage"), "16\n25");
    for (int i = 0; i < 10; ++i)
        dw.delete_row(dw.row_count());
    dw.set_rows_per_page(10);
    EXPECT_EQ(dw.describe("DataWindow.FirstRowOnPage"), "6");
    dw.set_rows_per_page(20);  // all rows fit
    EXPECT_EQ(dw.describe("DataWindow.FirstRowOnPage"), "1");
}

TEST(Layout, AttributeExpressionsAndComputedFieldsFollowTheirRow) {
    DataWindow dw(dwtest::define(R"yaml(
columns:
  - {name: unit_level, type: char(1)}
  - {name: unit_code, type: char(3), x: 130, y: 8, width: 40, heading: 单位代码：,
     visible: 'if(unit_level = "1", 1, 0)', protect: "if(isnull(amount), 0, 1)",
     color: 'if(unit_code = "000", rgb(255, 0, 0), 0)',
     validation: "len(trim(gettext())) = 3",
     message_expr: "'“' + gettext() + '”不是三位代码'", tab: 10}
  - {name: dcpc, type: char(4)}
  - {name: amount, type: "numeric(9,2)"}
groups:
  - {by: [dcpc], trailer: {height: 20}}
computes:
  - {name: group_total, expression: "sum(amount)", band: trailer.1, x: 0, y: 0, width: 60}
  - {name: grand_total, expression: "sum(amount for all)"}
  - {name: line_no, expression: "getrow()"}
  - {name: label, expression: "'第' + string(getrow()) + '行'"}
)yaml"));
    struct Data {
        const char* level;
        const char* dcpc;
        int amount;
    } data[] = {{"1", "A", 1}, {"2", "A", 2}, {"1", "B", 4}};
    for (const auto& d : data) {
        long r = dw.insert_row(0);
        dw.set_item(r, "unit_level", Value(d.level));
        dw.set_item(r, "dcpc", Value(d.dcpc));
        dw.set_item(r, "amount", Value(d.amount));
    }
    int code = dw.definition().object_index("unit_code");
    EXPECT_TRUE(dw.object_visible(code, 1));
    EXPECT_FALSE(dw.object_visible(code, 2));
    dw.set_item(1, "unit_level", Value("2"));  // a write is seen at once
    EXPECT_FALSE(dw.object_visible(code, 1));
    EXPECT_TRUE(dw.column_protected(1, 1));
    dw.set_item(1, "amount", Value());
    EXPECT_FALSE(dw.column_protected(1, 1));
    dw.set_item(1, "unit_code", Value("000"));
    const auto& obj = dw.definition().objects[static_cast<std::size_t>(code)];
    EXPECT_EQ(dw.attribute(obj.color, 1).to_text(), "255");
    EXPECT_EQ(dw.get_item_number(2, "group_total").to_text(), "2.00");  // its group: A
    EXPECT_EQ(dw.get_item_number(3, "group_total").to_text(), "4.00");
    EXPECT_EQ(dw.get_item_number(1, "grand_total").to_text(), "6.00");
    EXPECT_EQ(dw.get_item_number(3, "line_no").to_text(), "3");
    EXPECT_EQ(dw.get_item_string(2, "label"), Value("第2行"));
    EXPECT_EQ(dw.describe("grand_total.coltype label.coltype"), "number\nchar(32766)");
    dwtest::Reports reports;
    dw.reporter = reports.reporter();
    dw.set_row(3);
    dw.set_column("unit_code");
    dw.edit_changed("12");
    EXPECT_EQ(dw.accept_text(), -1);
    EXPECT_EQ(reports.texts(), std::vector<std::string>{"“12”不是三位代码"});
}
