// Sort orders as the register's windows write them, and the order of their keys.
#include "runtime/dw/expr/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tests/runtime/dw/expr/rows_fixture.h"

namespace expr_test {
namespace {

Rows sort_rows() {
    Rows r;
    for (const char* name : {"unit_code", "unit_no", "item_sjdc", "item_dqdm", "item_120", "item_3",
                             "xxdm", "dcpc", "item_4"})
        r.column(name, Kind::Text);
    r.column("item_149", Kind::Number);
    r.column("nf", Kind::Number);
    return r;
}

TEST(ExprSort, OrdersAsWritten) {
    struct {
        const char* order;
        std::vector<bool> descending;
    } cases[] = {
        {"unit_code A unit_no A", {false, false}},
        {"item_sjdc D, item_dqdm A, item_120 A", {true, false, false}},
        {"dcpc A, nf D", {false, true}},
        {"item_dqdm A,item_4 D", {false, true}},
        {"item_dqdm A item_4 A", {false, false}},
        {"item_3 a, item_149 d", {false, true}},
        {"item_3 ", {false}},
        {"upper(item_3) D, #1", {true, false}},
        {"", {}},
    };
    Rows r = sort_rows();
    for (const auto& c : cases) {
        auto keys = compile_sort(c.order, r.schema);
        ASSERT_TRUE(keys) << c.order << ": " << keys.error().message();
        std::vector<bool> got;
        for (const auto& k : *keys)
            got.push_back(k.descending);
        EXPECT_EQ(got, c.descending) << c.order;
    }
    for (const char* bad : {"0", "item_x A", "item_3 A)", "item_3 A, 'x' D"})
        EXPECT_FALSE(compile_sort(bad, r.schema)) << bad;
    EXPECT_NE(compile_sort("0", r.schema).error().reason.find("排序键"), std::string::npos);
}

// Sorts rows by a sort order and gives the values of `column` in the new order.
std::vector<std::string> sorted(Rows& r, const char* order, const char* column) {
    auto keys = compile_sort(order, r.schema);
    EXPECT_TRUE(keys) << order;
    std::vector<std::int64_t> rows(static_cast<std::size_t>(r.row_count()));
    std::iota(rows.begin(), rows.end(), 1);
    int index = r.schema.find(column)->index;
    std::vector<std::string> out;
    for (std::int64_t row : sort_rows(*keys, r, rows)) {
        const Value& v = r.column(index, row);
        out.push_back(v.is_null() ? "null" : v.to_text());
    }
    return out;
}

TEST(ExprSort, TextOrderNullsFirstAndStable) {
    Rows r = sort_rows();
    const char* codes[] = {"2", "10", "1", nullptr, "北京", "中国"};
    int n = 0;
    for (const char* code : codes)
        r.add_row({{"xxdm", code ? Value(code) : Value()},
                   {"item_149", Value(n++ % 2)},
                   {"item_3", Value(std::to_string(n))}});
    using V = std::vector<std::string>;
    EXPECT_EQ(sorted(r, "xxdm A", "xxdm"), (V{"null", "1", "10", "2", "北京", "中国"}));
    EXPECT_EQ(sorted(r, "xxdm D", "xxdm"), (V{"中国", "北京", "2", "10", "1", "null"}));
    // Equal keys keep their order: rows 1, 3, 5 have 0, rows 2, 4, 6 have 1.
    EXPECT_EQ(sorted(r, "item_149 D", "item_3"), (V{"2", "4", "6", "1", "3", "5"}));
    EXPECT_EQ(sorted(r, "item_149 A, item_3 D", "item_3"), (V{"5", "3", "1", "6", "4", "2"}));
    // After a long common prefix: 乙 (GBK D2D2) before 中 (D6D0), though their UTF-8 forms
    // differ only in the second byte and order the other way.
    EXPECT_LT(sort_compare(Value("成果成果成果乙"), Value("成果成果成果中")), 0);
    EXPECT_LT(sort_compare(Value("成果成果成果"), Value("成果成果成果乙")), 0);
    EXPECT_EQ(sort_compare(Value("成果成果成果乙"), Value("成果成果成果乙")), 0);
}

TEST(ExprSort, KeyOrderIsTotalAcrossTypes) {
    // Values of an untyped key still order consistently, so a sort can never misbehave.
    const Value values[] = {Value(),
                            Value("b"),
                            Value(2),
                            Value(*rt::Decimal::parse("1.5")),
                            Value(date(2005, 1, 1)),
                            Value(rt::DateTime{date(2004, 1, 1), rt::Time{}}),
                            Value(rt::Time{1, 0, 0}),
                            Value(true)};
    for (const Value& a : values)
        for (const Value& b : values) {
            EXPECT_EQ(sort_compare(a, b), -sort_compare(b, a)) << a << " " << b;
            for (const Value& c : values)
                if (sort_compare(a, b) <= 0 && sort_compare(b, c) <= 0) {
                    EXPECT_LE(sort_compare(a, c), 0) << a << " " << b << " " << c;
                }
        }
}

// sort_rows compares texts by collation bytes made once per row, most often by their first
// eight alone: the order must stay that of sort_compare where texts share those eight bytes,
// go on with NUL or low bytes, have no GBK form, and under a key that mixes types.
TEST(ExprSort, RowOrderIsTheOrderOfSortCompare) {
    Rows r;
    r.column("v", Kind::Any);
    r.column("n", Kind::Number);
    const Value values[] = {Value(),
                            Value("成果成果登记"),
                            Value("成果成果登记表"),
                            Value("成果成果"),
                            Value(std::string("成果成果\0", 13)),
                            Value("成果成果\x01"),
                            Value("成果成果登记甲"),
                            Value("😀"),
                            Value("한"),
                            Value("Z"),
                            Value(""),
                            Value::null(rt::Type::Text),
                            Value(2),
                            Value(dec("1.5")),
                            Value(date(2005, 1, 1)),
                            Value(true)};
    for (int copy = 0; copy < 2; ++copy)
        for (std::size_t i = 0; i < std::size(values); ++i)
            r.add_row({{"v", values[(i * 7 + static_cast<std::size_t>(copy)) % std::size(values)]},
                       {"n", Value(static_cast<int>(i % 3))}});
    std::vector<std::int64_t> rows(static_cast<std::size_t>(r.row_count()));
    std::iota(rows.begin(), rows.end(), 1);
    for (const char* order : {"v A", "v D", "v A, n D", "v D, n A"}) {
        auto keys = compile_sort(order, r.schema);
        ASSERT_TRUE(keys) << order;
        auto values_of = [&](std::int64_t row) {
            std::vector<Value> out;
            for (const auto& k : *keys)
                out.push_back(k.key.eval(r, row));
            return out;
        };
        std::vector<std::int64_t> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [&](std::int64_t a, std::int64_t b) {
            return sort_compare(*keys, values_of(a), values_of(b)) < 0;
        });
        EXPECT_EQ(sort_rows(*keys, r, rows), expected) << order;
    }
}

}  // namespace
}  // namespace expr_test
