#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/dw/definition_reader.h"
#include "runtime/dw/registry.h"
#include "runtime/sys/resources.h"

using namespace rt::dw;

namespace {

Definition read(std::string_view yaml) {
    return read_definition(yaml, "d_test", "d_test.yaml");
}

const LayoutObject& object(const Definition& d, std::string_view name) {
    int i = d.object_index(name);
    EXPECT_GE(i, 0) << name;
    return d.objects.at(static_cast<std::size_t>(i < 0 ? 0 : i));
}

// The last ```yaml block of the format document: its complete example.
std::string format_example() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../../../../dataobjects/FORMAT.md");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string doc = ss.str();
    auto open = doc.rfind("```yaml\n");
    auto close = doc.find("```", open + 8);
    return doc.substr(open + 8, close - open - 8);
}

}  // namespace

TEST(ColumnType, ParsesTheDeclaredTypesAndAnswersColTypeAsThePlatformDid) {
    struct Case {
        const char* declared;
        const char* coltype;
        rt::Type value;
    } cases[] = {
        {"char(3)", "char(3)", rt::Type::Text},
        {"CHAR (150)", "char(150)", rt::Type::Text},
        {"long varchar", "char(32766)", rt::Type::Text},
        {"integer", "long", rt::Type::Long},
        {"numeric(9,2)", "decimal(2)", rt::Type::Decimal},
        {"decimal(5, 0)", "decimal(0)", rt::Type::Decimal},
        {"number", "number", rt::Type::Decimal},
        {"date", "date", rt::Type::Date},
    };
    for (const auto& c : cases) {
        auto t = ColumnType::parse(c.declared);
        ASSERT_TRUE(t) << c.declared;
        EXPECT_EQ(t->describe(), c.coltype) << c.declared;
        EXPECT_EQ(t->value_type(), c.value) << c.declared;
    }
    for (const char* bad : {"char(0)", "numeric(3,4)", "float", "char(x)", "numeric(19,2)"})
        EXPECT_FALSE(ColumnType::parse(bad)) << bad;
}

TEST(ColumnType, ConformsValuesToTheColumn) {
    auto c3 = *ColumnType::parse("char(3)");
    auto n92 = *ColumnType::parse("numeric(9,2)");
    auto lng = *ColumnType::parse("integer");
    rt::Value out;
    EXPECT_FALSE(conform(c3, rt::Value("中a"), out));  // 3 GBK bytes
    EXPECT_TRUE(conform(c3, rt::Value("中文"), out));  // 4 bytes
    EXPECT_TRUE(conform(c3, rt::Value("😀"), out));     // no GBK form
    EXPECT_TRUE(conform(c3, rt::Value(1), out));       // not a text
    EXPECT_FALSE(conform(n92, rt::Value(12), out));
    EXPECT_EQ(out.to_text(), "12.00");
    EXPECT_FALSE(conform(n92, rt::Value(*rt::Decimal::parse("1.005")), out));
    EXPECT_EQ(out.to_text(), "1.01");
    EXPECT_TRUE(conform(n92, rt::Value(*rt::Decimal::parse("10000000")), out));
    EXPECT_TRUE(conform(lng, rt::Value(*rt::Decimal::parse("2.5")), out));
    EXPECT_FALSE(conform(lng, rt::Value::null(rt::Type::Text), out));
    EXPECT_EQ(out, rt::Value::null(rt::Type::Long));

    EXPECT_EQ(parse_typed(n92, "")->is_null(), true);
    EXPECT_EQ(parse_typed(c3, "")->text(), "");
    EXPECT_FALSE(parse_typed(n92, "12a"));
    EXPECT_EQ(parse_typed(*ColumnType::parse("date"), "2005.3.1")->to_text(), "2005-03-01");
}

TEST(Definition, TheFormatDocumentsCompleteExampleReadsAsAGrid) {
    Definition d = read(format_example());
    EXPECT_EQ(d.style, Definition::Style::Grid);
    ASSERT_EQ(d.columns.size(), 9u);
    EXPECT_EQ(d.columns[0].edit.limit, 3);  // char(3) limits typing to its width
    EXPECT_EQ(d.columns[0].validation_message, "'单位代码必须为三位！！！'");
    EXPECT_EQ(d.update.table, "userlist");
    EXPECT_EQ(d.update.key, std::vector<int>{0});
    EXPECT_EQ(d.update.columns.size(), 9u);
    const auto& lrbz = d.columns[7].edit;
    EXPECT_EQ(lrbz.kind, EditStyle::Kind::CheckBox);
    EXPECT_EQ(lrbz.on_value, "1");
    // Shown columns run left to right; headings sit over them in the header band.
    const auto& code = object(d, "unit_code");
    const auto& name = object(d, "unit_name");
    EXPECT_EQ(name.x, code.x + code.width + 2);
    const auto& heading = object(d, "unit_name_t");
    EXPECT_EQ(heading.band, "header");
    EXPECT_EQ(heading.x, name.x);
    EXPECT_EQ(heading.width, name.width);
    EXPECT_GT(d.header.height, 0);
    EXPECT_EQ(d.heading(1), "下属单位名称");     // the text of unit_name_t
    EXPECT_EQ(d.heading(2), "unit_addr");        // no heading: the column's name
    EXPECT_EQ(d.object_index("unit_addr"), -1);  // fetched, not shown
}

TEST(Definition, ReadsEveryFeatureOfAForm) {
    Definition d = read(R"yaml(
style: freeform
select: SELECT a.item_4, a.item_dqdm, a.item_3, b.unit_code, '  ' AS item_9a
        FROM vemo a LEFT OUTER JOIN userlist_lr b ON a.item_dqdm = b.unit_code
        WHERE a.item_4 LIKE :yy AND a.item_cglb = :cglb
arguments:
  - {name: yy}
  - {name: cglb, type: string}
  - {name: batch, type: string, list: true}
columns:
  - {name: item_4, type: char(10), key: true, tag: ZOTR系统登记号}
  - {name: item_dqdm, type: char(3), key: true, x: 130, y: 8, width: 40, heading: 单位码：,
     protect: 'if(item_dqdm <> unit_code, 1, 0)', tab: 10,
     edit: {style: dddw, child: d_cdxx_dqdm_lr, display: xxdm, data: xxdm, width_percent: 150,
            show_arrow: true}}
  - {name: item_3, type: char(140), x: 130, width: 300, tab: 20, visible: 0,
     validation: "len(gettext()) > 0", message: "必填项，不能为空!"}
  - {name: unit_code, type: char(3), update: false}
  - {name: item_9a, type: char(2), computed: true}
computes:
  - {name: xh, expression: "getrow()", format: "0"}
update: {table: vemo}
sort: "item_dqdm A, #1 d"
bands: {detail: {height: 200}}
objects:
  - {kind: text, name: t_title, band: header, text: 登记表, x: 0, y: 0, width: 100, height: 20,
     color: "#FF0000", font: {size: 14, bold: true}}
  - {kind: line, x: 0, y: 30, width: 600}
  - {kind: compute, name: c_page, band: footer, expression: "page()", x: 1, y: 1, width: 9, height: 9}
  - {kind: report, name: r_1, report: d_child, arguments: [item_4, item_dqdm]}
print: {orientation: landscape, margins: {left: 10}, zoom: 90}
)yaml");
    ASSERT_EQ(d.arguments.size(), 3u);
    EXPECT_TRUE(d.arguments[0].type.is_text());
    EXPECT_TRUE(d.arguments[2].list);
    EXPECT_EQ(d.columns[0].tag, "ZOTR系统登记号");
    EXPECT_EQ(d.update.key, (std::vector<int>{0, 1}));
    EXPECT_EQ(d.update.columns, (std::vector<int>{0, 1, 2}));  // not the join, not the computed
    EXPECT_EQ(d.columns[1].edit.kind, EditStyle::Kind::DropDownDW);
    EXPECT_EQ(d.columns[1].edit.width_percent, 150);
    EXPECT_TRUE(d.columns[1].edit.show_arrow);
    EXPECT_FALSE(d.columns[2].edit.show_arrow);
    EXPECT_EQ(d.columns[1].protect.expression, "if(item_dqdm <> unit_code, 1, 0)");
    EXPECT_EQ(d.columns[2].validation_message, "'必填项，不能为空!'");
    // A form field without y goes below the one before; a plain heading left of its field.
    const auto& f1 = object(d, "item_dqdm");
    const auto& f2 = object(d, "item_3");
    EXPECT_EQ(f2.y, f1.y + f1.height + 8);
    EXPECT_EQ(f2.visible.constant, "0");
    const auto& h = object(d, "item_dqdm_t");
    EXPECT_EQ(h.x + h.width + 4, f1.x);
    EXPECT_EQ(h.align, LayoutObject::Align::Right);
    EXPECT_EQ(object(d, "t_title").color.constant, "255");  // #FF0000 is red = 255
    EXPECT_TRUE(object(d, "t_title").font.bold);
    EXPECT_EQ(object(d, "line_2").kind, LayoutObject::Kind::Line);
    EXPECT_GE(d.compute_index("c_page"), 0);  // a compute object is a computed field too
    EXPECT_EQ(object(d, "r_1").report_arguments.size(), 2u);
    EXPECT_EQ(d.print.orientation, 1);
    EXPECT_EQ(d.print.margin_left, 10);
    EXPECT_EQ(d.detail.height, 200);
}

TEST(Definition, ExternalRowsTakeTheColumnTypes) {
    Definition d = read(R"yaml(
columns:
  - {name: code, type: char(2)}
  - {name: n, type: "numeric(5,1)"}
  - {name: d, type: date}
rows:
  - ["01", "2.5", "2005-01-02"]
  - ["02"]
  - [~, ~, ~]
)yaml");
    ASSERT_EQ(d.rows.size(), 3u);
    EXPECT_EQ(d.rows[0][1].to_text(), "2.5");
    EXPECT_EQ(d.rows[0][2].to_text(), "2005-01-02");
    EXPECT_TRUE(d.rows[1][2].is_null());
    EXPECT_TRUE(d.rows[2][0].is_null());
    EXPECT_TRUE(d.external());
}

TEST(Definition, MistakesAreErrorsNamingTheFileAndLine) {
    struct Case {
        const char* yaml;
        const char* message;  // part of the error text
    } cases[] = {
        {"columns:\n  - {name: a, type: char(1), colour: 1}\n", "d_test.yaml:2: 未知的键: colour"},
        {"columns:\n  - {name: a, type: float}\n", "d_test.yaml:2: 未知的类型"},
        {"columns:\n  - {name: a}\n", "缺少 type"},
        {"columns:\n  - {name: a, type: char(1)}\n  - {name: A, type: char(1)}\n", "名称重复: A"},
        {"columns:\n  - {name: a, type: char(1)}\nupdate: {table: t, key: [b]}\n", "列不存在: b"},
        {"columns:\n  - {name: a, type: char(1)}\nupdate: {table: t}\n", "需要键列"},
        {"columns:\n  - {name: a, type: char(1)}\nsort: \"b A\"\n",
         "d_test.yaml:3: 排序条件“b A”无法使用：第 1 个字符处：未知的列“b”"},
        {"columns:\n  - {name: a, type: char(1)}\n  - {name: b, type: char(1), validation: "
         "\"len(a\"}\n",
         "d_test.yaml:3: 表达式“len(a”无法使用"},
        {"columns:\n  - {name: a, type: char(1), x: 1, visible: \"if(x = 1, 1, 0)\"}\n",
         "未知的列“x”"},
        {"columns:\n  - {name: a, type: char(1), visible: 0}\n", "没有位置"},
        {"columns:\n  - {name: a, type: char(1)}\nfilter: \"a + 'x'\"\n", "d_test.yaml:3:"},
        {"columns:\n  - {name: a, type: char(1)}\ncomputes:\n  - {name: c, expression: \"a - "
         "1\"}\n",
         "d_test.yaml:4:"},
        {"columns:\n  - {name: a, type: char(1), edit: {style: dddw, child: d_x}}\n",
         "需要 child、display 和 data"},
        {"columns:\n  - {name: a, type: char(1), edit: {style: dropdownlist}}\n", "需要 codes"},
        {"select: SELECT a FROM t\ncolumns:\n  - {name: a, type: char(1)}\nrows: [[x]]\n",
         "只有外部数据源"},
        {"columns:\n  - {name: a, type: char(1)}\nrows: [[abc]]\n", "值不符合列 a"},
        {"columns:\n  - {name: a, type: char(1)}\nobjects:\n  - {kind: column, column: b}\n",
         "d_test.yaml:4: 列不存在: b"},
        {"columns: [\n", "d_test.yaml:"},
        {"columns: []\n", "至少需要一列"},
    };
    for (const auto& c : cases) {
        try {
            read(c.yaml);
            ADD_FAILURE() << "accepted: " << c.yaml;
        } catch (const DefinitionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\n  expected: " << c.message;
        }
    }
}

TEST(Registry, FindsObjectsByTrimmedCaseInsensitiveName) {
    add_definition("d_registry_probe", "columns:\n  - {name: a, type: char(1)}\n");
    ASSERT_TRUE(find_definition("d_registry_probe"));
    EXPECT_EQ(find_definition("D_Registry_Probe  "), find_definition("d_registry_probe"));
    EXPECT_EQ(find_definition("d_registry_probe")->name, "d_registry_probe");
    EXPECT_FALSE(find_definition(""));
    EXPECT_FALSE(find_definition("   "));
    EXPECT_FALSE(find_definition("d_no_such_object"));
    EXPECT_THROW(add_definition("d_bad", "columns: 1\n"), DefinitionError);
}

TEST(Registry, LibraryVemo9IsSearchedFirstAndANameDefinedTwiceIsReported) {
    // Registered in the other order, as two libraries may load.
    rt::sys::register_resource("dataobjects", "vemo9_vuzo/d_rank_probe.yaml",
                               "description: vuzo\ncolumns:\n  - {name: b, type: char(1)}\n");
    rt::sys::register_resource("dataobjects", "vemo9/d_rank_probe.yaml",
                               "description: vemo9\ncolumns:\n  - {name: a, type: char(1)}\n");
    auto d = find_definition("d_rank_probe");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->columns[0].name, "a");
    EXPECT_EQ(d->source, "vemo9/d_rank_probe.yaml");
    auto dups = duplicate_definitions();
    ASSERT_EQ(dups.size(), 1u);
    EXPECT_EQ(dups[0], "d_rank_probe: vemo9/d_rank_probe.yaml, vemo9_vuzo/d_rank_probe.yaml");
}
