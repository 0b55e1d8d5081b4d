// The codes of a field for one source row, and the first rows that place them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/base/datetime.h"
#include "runtime/dw/definition_reader.h"
#include "vemo9_vuzo/query/field_codes.h"

namespace {

using vemo9_vuzo::FieldCode;
using vemo9_vuzo::FieldCodes;

// The tests build small in-memory grids from inline definitions, so no database is involved. For
// the code cases, put_row fills a row of this grid, codes_of runs FieldCodes over it and flattens
// the codes handed to the callback into one string, and the test compares that string with the
// expected one. A second test interleaves two FieldCodes on the same grid, and a third looks codes
// up through FirstRows. A column a case does not set stays null, and several cases depend on that.
rt::dw::DataWindow source_grid() {
    return rt::dw::DataWindow(rt::dw::read_definition(R"yaml(
columns:
  - {name: item_62, type: char(2)}
  - {name: item_41_3, type: char(4)}
  - {name: item_163, type: char(2)}
  - {name: item_126, type: char(60)}
  - {name: item_140, type: char(4)}
  - {name: gjkjjh, type: char(4)}
  - {name: hzzhfs, type: char(60)}
  - {name: item_2, type: char(20)}
  - {name: item_121, type: date}
  - {name: item_182, type: char(14)}
  - {name: item_183, type: char(1)}
  - {name: item_187, type: integer}
)yaml",
                                                      "d_source", "d_source.yaml"));
}

// A row of the source grid holding `values` (every other column null).
long put_row(rt::dw::DataWindow& dw, const std::map<std::string, rt::Value>& values) {
    // insert_row(0) appends, and the row number it returns is what callers read by.
    const long row = dw.insert_row(0);
    // set_item answers 1 on success, so a value that was not stored fails here instead of passing
    // as a null that a case may expect.
    for (const auto& [column, value] : values)
        EXPECT_EQ(dw.set_item(row, column, value), 1) << column;
    return row;
}

// The codes in the order handed over; a null code reads "<null>".
std::string codes_of(const rt::dw::DataWindow& dw, long row, const std::string& field,
                     FieldCodes::Options options) {
    std::string out;
    bool first = true;
    // Brackets keep an empty code apart from a missing one: an empty text reads "[]", a null
    // "<null>". They also show where a code ends when it holds a semicolon, as in "[a;b]".
    FieldCodes(dw, field, options).each(row, [&](const FieldCode& c) {
        out += (first ? "" : ",") + (c ? "[" + *c + "]" : std::string("<null>"));
        first = false;
    });
    return out;
}

rt::Value text(const char* t) {
    return rt::Value(t);
}

TEST(CrossTabCodes, OfOneSourceRow) {
    // Ages are counted to this date: birth 1985 gives 20 and code 1, 1984 gives 21 and code 2.
    // Likewise 1945 gives 60 and code 5, 1944 gives 61 and code 6, so the cases stand on both
    // sides of a band's edge.
    const rt::Value in2005(*rt::Date::make(2005, 6, 1));
    // With persons alone, place 3 stays "3". With place as well it is padded to "03", and from 16
    // on all places share "16", as 27 and 100 show.
    const FieldCodes::Options persons{.persons = true}, place{.persons = true, .place = true};
    // values names just the columns that are not null. codes is the complete output, so a code too
    // many, one missing or a changed order fails the case.
    struct Case {
        const char* name;
        std::string field;
        std::map<std::string, rt::Value> values;
        FieldCodes::Options options;
        std::string codes;
    };
    // Codes of a group build on one another. Unit kind 3 with ministry 05 gives 3, then 305, then
    // 300 for flag 1 or 000 for flag 2 or none; kind 2 ends after its own code. Plan list "02;01;"
    // gives 02 and 01, and because 01 is among them, 01 joined with item_140 = 7 gives 017. In a
    // list a semicolon closes a code: "01;;02;" holds an empty one in the middle, and a last
    // semicolon adds nothing.
    const Case cases[] = {
        {"unit kind 3 goes on to the ministry and the flag",
         "item_62",
         {{"item_62", text("3")}, {"item_41_3", text("05")}, {"item_163", text("1")}},
         {},
         "[3],[305],[300]"},
        {"the flag field reads as its group",
         "item_163",
         {{"item_62", text("3")}, {"item_41_3", text("05")}, {"item_163", text("2")}},
         {},
         "[3],[305],[000]"},
        {"unit kind 2 stops",
         "item_62",
         {{"item_62", text("2")}, {"item_41_3", text("05")}},
         {},
         "[2]"},
        {"no unit kind goes on", "item_62", {{"item_41_3", text("05")}}, {}, "<null>,[305],[000]"},
        {"plan 01 goes on to the national plan",
         "item_126",
         {{"item_126", text("02;01;")}, {"item_140", text("7")}},
         {},
         "[02],[01],[017]"},
        {"no plan 01 stops",
         "item_140",
         {{"item_126", text("02;03")}, {"item_140", text("7")}},
         {},
         "[02],[03]"},
        {"the national plan group reads gjkjjh",
         "item_126_n",
         {{"item_126", text("01;")}, {"item_140", text("7")}, {"gjkjjh", text("12")}},
         {},
         "[01],[0112]"},
        {"two semicolons give an empty code",
         "hzzhfs",
         {{"hzzhfs", text("01;;02;")}},
         {},
         "[01],[],[02]"},
        {"a single semicolon", "hzzhfs", {{"hzzhfs", text(";")}}, {}, "[]"},
        {"no last semicolon", "hzzhfs", {{"hzzhfs", text("01;02")}}, {}, "[01],[02]"},
        {"an empty multi-choice value", "hzzhfs", {{"hzzhfs", text("")}}, {}, "[]"},
        {"a null multi-choice value", "hzzhfs", {}, {}, "<null>"},
        {"a one-code field is taken whole", "item_2", {{"item_2", text("a;b")}}, {}, "[a;b]"},
        {"a code with a quote", "item_2", {{"item_2", text("x'\"y")}}, {}, "[x'\"y]"},
        {"age 45",
         "item_182",
         {{"item_182", text("196003")}, {"item_121", in2005}},
         persons,
         "[4]"},
        {"age 20", "item_182", {{"item_182", text("1985")}, {"item_121", in2005}}, persons, "[1]"},
        {"age 21", "item_182", {{"item_182", text("1984")}, {"item_121", in2005}}, persons, "[2]"},
        {"age 60", "item_182", {{"item_182", text("1945")}, {"item_121", in2005}}, persons, "[5]"},
        {"age 61", "item_182", {{"item_182", text("1944")}, {"item_121", in2005}}, persons, "[6]"},
        {"a birth text that is no year",
         "item_182",
         {{"item_182", text("abcd")}, {"item_121", in2005}},
         persons,
         "[abcd]"},
        {"a birth without the record's date",
         "item_182",
         {{"item_182", text("1960")}},
         persons,
         "[1960]"},
        {"records keep the birth as it is",
         "item_182",
         {{"item_182", text("1960")}, {"item_121", in2005}},
         {},
         "[1960]"},
        {"title b", "item_183", {{"item_183", text("b")}}, persons, "[1b]"},
        {"title d", "item_183", {{"item_183", text("d")}}, persons, "[d]"},
        {"place 3", "item_187", {{"item_187", rt::Value(std::int64_t{3})}}, place, "[03]"},
        {"place 15", "item_187", {{"item_187", rt::Value(std::int64_t{15})}}, place, "[15]"},
        {"place 16", "item_187", {{"item_187", rt::Value(std::int64_t{16})}}, place, "[16]"},
        {"place 27", "item_187", {{"item_187", rt::Value(std::int64_t{27})}}, place, "[16]"},
        {"place 100", "item_187", {{"item_187", rt::Value(std::int64_t{100})}}, place, "[16]"},
        {"no place", "item_187", {}, place, "<null>"},
        {"place as text, unconverted",
         "item_187",
         {{"item_187", rt::Value(std::int64_t{3})}},
         persons,
         "[3]"},
    };
    for (const Case& c : cases) {
        // Puts the case's name into a failure message, since all cases share the one comparison
        // below.
        SCOPED_TRACE(c.name);
        rt::dw::DataWindow dw = source_grid();
        // Makes the row under test the second one, so code that read row 1 regardless would give
        // the wrong result.
        put_row(dw, {{"item_2", text("other row")}});
        const long row = put_row(dw, c.values);
        EXPECT_EQ(codes_of(dw, row, c.field, c.options), c.codes);
    }
}

// With item_126_n as row field and item_126 as column field, each reads its own second column
// on every source row.
TEST(CrossTabCodes, TwoFieldsOfOneGroupStayApart) {
    rt::dw::DataWindow dw = source_grid();
    for (int i = 0; i < 2; ++i)
        put_row(dw, {{"item_126", text("01;")}, {"item_140", text("7")}, {"gjkjjh", text("12")}});
    // Both are built once and then used for each row in turn, so anything one of them carried over
    // from the other or from the row before would show in the list.
    const FieldCodes row_field(dw, "item_126_n", {}), column_field(dw, "item_126", {});
    std::vector<std::string> seen;
    for (long r = 1; r <= 2; ++r) {
        row_field.each(r, [&](const FieldCode& c) { seen.push_back("row " + *c); });
        column_field.each(r, [&](const FieldCode& c) { seen.push_back("column " + *c); });
    }
    // item_126_n joins 01 with gjkjjh = 12 to 0112, item_126 joins it with item_140 = 7 to 017.
    // The two source rows are alike, so the second half repeats the first.
    const std::vector<std::string> expected = {"row 01", "row 0112", "column 01", "column 017",
                                               "row 01", "row 0112", "column 01", "column 017"};
    EXPECT_EQ(seen, expected);
}

// The first row of a code wins; a null code, and a row whose code is null, find nothing.
TEST(CrossTabCodes, FirstRowsByExactText) {
    rt::dw::DataWindow list(rt::dw::read_definition(
        "columns:\n  - {name: xxdm, type: char(10)}\n  - {name: xxmc, type: char(10)}\n", "d_list",
        "d_list.yaml"));
    // Row 3 repeats the code of row 1, and row 4 differs from it by a trailing blank only.
    for (const char* code : {"1", "a'b", "1", "1 "})
        list.set_item(list.insert_row(0), "xxdm", text(code));
    // Row 5 keeps a null code, which gives the last two lookups a row they could wrongly hit.
    list.insert_row(0);
    const vemo9_vuzo::FirstRows rows(list, "xxdm");
    EXPECT_EQ(rows.find("1"), 1);
    EXPECT_EQ(rows.find("a'b"), 2);
    // Not 1: the trailing blank counts, so codes are not trimmed before they are compared.
    EXPECT_EQ(rows.find("1 "), 4);
    // 0 means no row. The null in row 5 does not pass for an empty text.
    EXPECT_EQ(rows.find(""), 0);
    EXPECT_EQ(rows.find(std::nullopt), 0);
}

}  // namespace
