// Trees built by code: combining a user's filter with a condition of the program, quoting data
// values, and writing trees back as text.
#include "runtime/dw/expr/tree.h"

#include <gtest/gtest.h>

#include "runtime/dw/expr/expr.h"
#include "tests/runtime/dw/expr/rows_fixture.h"

namespace expr_test {
namespace {

Rows two_columns() {
    Rows r;
    r.column("item_3", Kind::Text);
    r.column("item_sjdr", Kind::Text);
    r.column("item_149", Kind::Number);
    return r;
}

TEST(ExprTree, CombinedFilterKeepsTheUsersGrouping) {
    Rows r = two_columns();
    r.add_row({{"item_3", Value("b")}, {"item_sjdr", Value("0")}});
    r.add_row({{"item_3", Value("b")}, {"item_sjdr", Value("1")}});
    auto user = parse("item_3 = 'a' or item_3 = 'b'");
    ASSERT_TRUE(user);
    Tree combined = and_(*user, eq(name("item_sjdr"), literal("1")));
    auto filter = bind_condition(combined, r.schema);
    ASSERT_TRUE(filter);
    // Pasted text would read "... or item_3 = 'b' and item_sjdr = '1'" and pass row 1.
    EXPECT_FALSE(filter->test(r, 1));
    EXPECT_TRUE(filter->test(r, 2));
    EXPECT_EQ(render(combined), "(item_3 = 'a' or item_3 = 'b') and item_sjdr = '1'");
    // and_ of an and flattens; the text of the parsed form gives the same tree.
    Tree three = and_(combined, not_(eq(name("item_3"), literal("c"))));
    EXPECT_EQ(three.args().size(), 3u);
    EXPECT_EQ(*parse(render(three)), three);
}

TEST(ExprTree, QuotedDataNeverChangesTheShape) {
    const std::string texts[] = {
        "O'Brien", "say \"hi\"", "“抗旱小麦”", "x' or '1'='1", "x\" or \"1\"=\"1", "",
        "'",       "''''",       "a\r\nb\tc",  "~t~n 100%_",   "成果'）(",
    };
    for (const std::string& text : texts) {
        Rows r = two_columns();
        r.add_row({{"item_3", Value(text)}});
        r.add_row({{"item_3", Value(text + " ")}});
        for (const std::string& literal_text : {rt::dw::quote(text), rt::dw::quote_double(text)}) {
            std::string find = "item_3 = " + literal_text;
            auto tree = parse(find);
            ASSERT_TRUE(tree) << find;
            ASSERT_EQ(tree->op(), Op::Eq) << find;
            EXPECT_EQ(tree->args()[1].node().value, Value(text));
            auto e = bind_condition(*tree, r.schema);
            ASSERT_TRUE(e);
            EXPECT_TRUE(e->test(r, 1)) << find;
            EXPECT_FALSE(e->test(r, 2)) << find;
        }
        // A literal built from the value renders back to the same quoted text.
        EXPECT_EQ(render(eq(name("item_3"), literal(text))), "item_3 = " + rt::dw::quote(text));
    }
    EXPECT_EQ(rt::dw::quote("O'Brien"), "'O''Brien'");
    EXPECT_EQ(rt::dw::quote_double("O\"Brien"), "\"O\"\"Brien\"");
}

TEST(ExprTree, RenderedTextParsesToTheSameTree) {
    const char* texts[] = {
        "POS(item_3,\"成果\")>0 And item_149>100",
        "not (item_3 = 'a' or item_3 like 'b%') and not item_3 not like '_'",
        "1 - (2 - 3) - 4 * (5 / -6) + -item_149",
        "(1 + 2) + 'a' + (3 + 4)",
        "'a' + (1 + 2)",
        "(item_3 = 'a') = (item_149 > 1)",
        "sum(item_149 * 2 for group 2) + count(#1 for page) + max(item_3 for all)",
        "if(isnull(item_3), - -1, -1.50) + 1. + .5 + 999999999999999999.",
    };
    for (const char* text : texts) {
        auto tree = parse(text);
        ASSERT_TRUE(tree) << text;
        std::string once = render(*tree);
        auto again = parse(once);
        ASSERT_TRUE(again) << once;
        EXPECT_EQ(*again, *tree) << text << " -> " << once;
        EXPECT_EQ(render(*again), once);
    }
}

TEST(ExprTree, LiteralsOfEveryTypeRenderToTheirValue) {
    const Value values[] = {
        Value("成果"),
        Value(-7),
        Value(*rt::Decimal::parse("-12.50")),
        Value(date(2005, 1, 1)),
        Value(rt::DateTime{date(2005, 1, 1), rt::Time{8, 30, 5, 250}}),
        Value(rt::Time{23, 59, 0}),
        Value(true),
        Value(false),
        Value::null(rt::Type::Text),
        Value::null(rt::Type::Decimal),
        Value::null(rt::Type::Date),
        Value(),
    };
    Rows r = two_columns();
    for (const Value& v : values) {
        std::string text = render(literal(v));
        auto e = compile(text, r.schema);
        ASSERT_TRUE(e) << text << ": " << e.error().message();
        Value got = e->eval(r, 0);
        if (v.is_null()) {
            EXPECT_TRUE(got.is_null()) << text;
            if (v.type() != rt::Type::Null) {
                EXPECT_EQ(got.type(), v.type()) << text;
            }
        } else {
            EXPECT_EQ(rt::compare(got, v), 0) << text << " gave " << got;
        }
    }
}

TEST(ExprTree, BindingABuiltTreeChecksItLikeText) {
    Rows r = two_columns();
    auto unknown =
        bind(and_(eq(name("item_x"), literal("1")), eq(name("item_3"), literal("1"))), r.schema);
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().reason, "未知的列“item_x”");
    EXPECT_FALSE(bind(call("len", {}), r.schema));
    EXPECT_FALSE(bind(eq(name("item_149"), literal("1")), r.schema));
    EXPECT_TRUE(bind(eq(column_number(3), literal(1)), r.schema));
}

}  // namespace
}  // namespace expr_test
