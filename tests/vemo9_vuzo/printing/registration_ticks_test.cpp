// The printed check boxes: which boxes a stored value ticks on which page, the title rewrite
// of the person and committee pages, the pages and rows that change nothing, and every box
// column the handler names existing on its page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/vemo9_vuzo/printing/printing_fixture.h"
#include "vemo9_vuzo/printing/registration_ticks.h"

using namespace printingtest;
using rt::Value;

namespace {

// The columns of row 1 that hold "√".
std::set<std::string> ticked(const rt::dw::DataWindow& dw) {
    std::set<std::string> out;
    if (dw.row_count() < 1) return out;
    for (int c = 1; c <= dw.column_count(); ++c) {
        // get_item counts columns from 1 and column() from 0, so c = 1 reads the value that
        // belongs to the name in column(0).
        Value v = dw.get_item(1, c);
        if (!v.is_null() && v.type() == rt::Type::Text && v.text() == "√")
            out.insert(dw.column(c - 1).name);
    }
    return out;
}

// Replaces the whole table with one category 1 record, so a tick seen afterwards comes from the
// column under test. The column name is concatenated because a placeholder binds values, not
// identifiers; it must not repeat one of the three columns already listed.
void store_bare(Pages& p, const std::string& column, const std::string& value) {
    p.sql("DELETE FROM vemo");
    p.sql("INSERT INTO vemo (item_4, item_dqdm, item_cglb, " + column + ") VALUES (?, ?, '1', ?)",
          {applied, dqdm, value});
}

}  // namespace

TEST(RegistrationTicks, StoredValuesTickTheirBoxesOnTheirPagesOnly) {
    struct Case {
        const char* page;
        const char* column;
        const char* value;
        std::set<std::string> boxes;
    };
    // Columns differ in how they read a value. item_125 takes "01;10;" as two codes and ticks
    // hydm1 and hydm10, while item_123 goes by character: "1A" ticks cgxs1 and cgxsa, but a small
    // "a" nothing. item_32 is matched whole, since "12" ticks neither 1 nor 2, and tolerates
    // blanks around " 2 "; tyyyfl does not accept "2 ". A box number need not equal its code: 9 in
    // zytj ticks zytj4.
    const Case cases[] = {
        {"d_djbnew_pr2", "item_125", "01;10;", {"hydm1", "hydm10"}},
        {"d_djbnew_pr2_jcll", "item_125", "01;10;", {"hydm1", "hydm10"}},
        {"d_djbnew_pr2", "item_125", "06;", {}},
        {"d_djbnew_pr2", "item_125", "11;", {}},
        {"d_djbnew_pr2", "item_126", "05;19;", {"ktly5", "ktly19"}},
        {"d_djbnew_pr2", "item_124_1", "11;", {"gxjsdm11"}},
        {"d_djbnew_pr2", "item_123", "1A", {"cgxs1", "cgxsa"}},
        {"d_djbnew_pr2", "item_123", "a", {}},
        {"d_djbnew_pr2", "item_200", "01;", {}},
        {"d_djbnew_pr2_jcll", "item_200", "01;13;", {"shjjmb1", "shjjmb13"}},
        {"d_djbnew_pr2_jcll", "item_124_1", "01;", {}},
        {"d_djbnew_pr2_jcll", "item_123", "1", {}},
        {"d_djbnew_pr3", "item_32", " 2 ", {"yyzt2"}},
        {"d_djbnew_pr3", "item_32", "12", {}},
        {"d_djbnew_pr3", "tyyyfl", "2 ", {}},
        {"d_djbnew_pr3", "tyyyfl", "2", {"nouse2_2"}},
        {"d_djbnew_pr3", "item_161", "16", {"tgxs1", "tgxs6"}},
        {"d_djbnew_pr3", "zytj", "1;9;", {"zytj1", "zytj4"}},
        {"d_djbnew_pr3", "item_32_1", "2;5;", {"nouse2", "nouse5"}},
        {"d_djbnew_pr3", "patent_type", "3;", {"zlxs3"}},
        {"d_djbnew_pr3", "zhjlbc", "3", {"zhjlbc3"}},
        {"d_djbnew_pr3", "item_51", "", {}},
        {"d_djbnew_pr1", "item_125", "01;", {}},
        {"d_djbnew_pr8", "item_125", "01;", {}},
        {"d_djbnew_pr4", "item_125", "01;", {}},
    };
    Pages p;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.column + " \"" + c.value + "\"");
        store_bare(p, c.column, c.value);
        auto dw = p.page(c.page, applied);
        // This has to stop the test: ticked() answers an empty set for a page without rows, which
        // would satisfy the cases that expect no box.
        ASSERT_EQ(dw->row_count(), 1);
        EXPECT_EQ(ticked(*dw), c.boxes);
    }
}

TEST(RegistrationTicks, TheAcademicianTitlesBecomeTheirCodes) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Of these titles only the exact "b" changes. "1b" must not grow to "11b", and "B" shows that
    // the match is case-sensitive.
    const Case cases[] = {{"b", "1b"}, {"1b", "1b"}, {"B", "B"}, {"", ""}, {"d", "d"}};
    Pages p;
    p.sql("INSERT INTO vemo (item_4, item_dqdm, item_cglb) VALUES (?, ?, '1')", {applied, dqdm});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both child tables are emptied first so that the new title is in row 1, the row read
        // below.
        p.sql("DELETE FROM cgwcr");
        p.sql("DELETE FROM jdwyhmd");
        p.sql("INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_183) VALUES (?, ?, 1, ?)",
              {applied, dqdm, c.stored});
        p.sql("INSERT INTO jdwyhmd (item_4, item_dqdm, item_190, item_198) VALUES (?, ?, 1, ?)",
              {applied, dqdm, c.stored});
        for (const char* page : {"d_djbnew_pr6", "d_djbnew_pr5_jcll"})
            EXPECT_EQ(p.page(page, applied)->get_item_string(1, "item_183").to_text(), c.shown);
        for (const char* page : {"d_djbnew_pr7", "d_djbnew_pr6_jcll"})
            EXPECT_EQ(p.page(page, applied)->get_item_string(1, "item_198").to_text(), c.shown);
    }
    // A null title stays null.
    p.sql("UPDATE cgwcr SET item_183 = NULL");
    EXPECT_TRUE(p.page("d_djbnew_pr6", applied)->get_item_string(1, "item_183").is_null());
}

TEST(RegistrationTicks, ARowOutsideTheBufferAndAnInsertedRowGetNothing) {
    Pages p;
    store_bare(p, "item_125", "01;");
    auto dw = p.page("d_djbnew_pr2", applied);
    // Two blanks overwrite the tick that retrieval set. item_125 still holds "01;", so a call
    // below that worked on row 1 after all would turn them back into "√" and fail the check after
    // the loop.
    dw->set_item(1, "hydm1", Value("  "));
    for (long row : {0L, -1L, 2L})
        EXPECT_EQ(vemo9_vuzo::registration_ticks(*dw, row), 0);
    EXPECT_EQ(dw->get_item_string(1, "hydm1").to_text(), "  ");
    // A blank form's row is inserted, not retrieved: no retrieverow, its boxes stay blank.
    auto blank = p.blank("d_djbnew_pr2");
    EXPECT_TRUE(ticked(*blank).empty());
}

TEST(RegistrationTicks, EveryBoxTheHandlerNamesExistsOnItsPageAndTakesATick) {
    struct Case {
        const char* page;
        std::vector<std::pair<const char*, const char*>> values;
        std::size_t boxes;
    };
    // These 25 codes, 01 to 13 and 19 to 30, serve several columns, and each uses its own part of
    // them: item_125 ticks 20 boxes, item_126 10, item_124_1 and item_200 13 each. Codes without a
    // box, such as 06 in item_125, add nothing.
    const std::string all2 =
        "01;02;03;04;05;06;07;08;09;10;11;12;13;19;20;21;22;23;24;25;26;27;28;"
        "29;30;";
    // The terms of each sum follow the order of the source columns, giving 56, 43 and 45 boxes. A
    // box column missing from its page would leave the count short.
    const Case cases[] = {
        {"d_djbnew_pr2",
         {{"item_125", all2.c_str()},
          {"item_126", all2.c_str()},
          {"item_124_1", all2.c_str()},
          {"item_123", "12345679ABCDE"}},
         20 + 10 + 13 + 13},
        {"d_djbnew_pr2_jcll",
         {{"item_125", all2.c_str()}, {"item_126", all2.c_str()}, {"item_200", all2.c_str()}},
         20 + 10 + 13},
        {"d_djbnew_pr3",
         {{"patent_type", "1;2;3;"},
          {"item_51", "3569"},
          {"hzzhfs", "1234"},
          {"yyxg", "1234"},
          {"zytj", "1239"},
          {"zhzfzc", "12345"},
          {"dwzhzczc", "1234"},
          {"zhjlbc", "123"},
          {"yfryzt", "1234"},
          {"item_32_1", "1;2;3;4;5;"},
          {"tyyyfl", "4"},
          {"item_161", "167"},
          {"item_32", "5"}},
         3 + 4 + 4 + 4 + 4 + 5 + 4 + 3 + 4 + 5 + 1 + 3 + 1},
    };
    Pages p;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        p.sql("DELETE FROM vemo");
        p.sql("INSERT INTO vemo (item_4, item_dqdm, item_cglb) VALUES (?, ?, '1')",
              {applied, dqdm});
        // Filling the columns one by one in the same record lets their ticks add up in one row;
        // the UPDATE needs no WHERE while vemo holds a single record.
        for (const auto& [column, value] : c.values)
            p.sql(std::string("UPDATE vemo SET ") + column + " = ?", {value});
        EXPECT_EQ(ticked(*p.page(c.page, applied)).size(), c.boxes);
    }
    // Defined and not placed: their ticks do not print.
    rt::dw::DataWindow pr2("d_djbnew_pr2"), pr3("d_djbnew_pr3");
    // ticked() reads columns, not layout objects, so the counts above cannot tell a placed box
    // from a merely defined one. A negative object_index is what shows that the box has no place
    // in the layout.
    for (const char* box : {"gxjsdm2", "gxjsdm4"}) {
        EXPECT_GE(pr2.column_index(box), 0) << box;
        EXPECT_LT(pr2.definition().object_index(box), 0) << box;
    }
    for (const char* box : {"zxcqxs5", "zxcqxs6"}) {
        EXPECT_GE(pr3.column_index(box), 0) << box;
        EXPECT_LT(pr3.definition().object_index(box), 0) << box;
    }
}
