#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/dw/datawindow.h"

using namespace rt::dw;
using rt::Value;

namespace {

constexpr std::string_view kList = R"yaml(
columns:
  - {name: name, type: char(20)}
  - {name: code, type: char(4)}
  - {name: n, type: "numeric(9,2)"}
  - {name: seq, type: integer}
)yaml";

struct Entry {
    const char* name;  // nullptr: null
    const char* code;
    const char* n;
};

void fill(DataWindow& dw, std::initializer_list<Entry> entries) {
    long seq = 0;
    for (const auto& e : entries) {
        long r = dw.insert_row(0);
        dw.set_item(r, "name", e.name ? Value(e.name) : Value());
        dw.set_item(r, "code", e.code ? Value(e.code) : Value());
        dw.set_item(r, "n", e.n ? Value(*rt::Decimal::parse(e.n)) : Value());
        dw.set_item(r, "seq", Value(++seq));
    }
}

std::string column(DataWindow& dw, const char* col) {
    std::string out;
    for (long r = 1; r <= dw.row_count(); ++r) {
        Value v = dw.get_item(r, col);
        out += (out.empty() ? "" : ",") + (v.is_null() ? std::string("null") : v.to_text());
    }
    return out;
}

}  // namespace

TEST(Sort, OrdersByGbkStablyWithNullsFirstAscendingAndLastDescending) {
    struct Case {
        const char* order;
        const char* column;
        const char* expected;
    } cases[] = {
        {"name A", "name", "null,abc,北京,上海,中国,中国"},  // GBK order: 北 B1, 上 C9, 中 D6
        {"name D", "name", "中国,中国,上海,北京,abc,null"},
        {"name a, seq d", "seq", "5,4,3,6,2,1"},  // lower-case directions, ties by seq
        {"name A", "seq", "5,4,3,6,1,2"},         // equal names keep their order
        {"code", "code", "null,null,1,10,2,9"},   // no direction: ascending; digits as text
        {"code D name A", "name", "中国,null,中国,北京,abc,上海"},  // blanks separate items
        {"n A", "n", "null,-1.50,0.50,2.00,2.50,10.00"},
        {"#3 D", "n", "10.00,2.50,2.00,0.50,-1.50,null"},
    };
    for (const auto& c : cases) {
        DataWindow dw(dwtest::define(kList));
        fill(dw, {{"中国", "10", "2"},
                  {"中国", "9", "10"},
                  {"北京", "1", "-1.5"},
                  {"abc", nullptr, "0.5"},
                  {nullptr, "2", nullptr},
                  {"上海", nullptr, "2.50"}});
        ASSERT_EQ(dw.set_sort(c.order), 1) << c.order;
        ASSERT_EQ(dw.sort(), 1);
        EXPECT_EQ(column(dw, c.column), c.expected) << c.order;
    }
}

TEST(Sort, ARefusedSpecLeavesTheSortAsItWas) {
    DataWindow dw(dwtest::define(kList));
    fill(dw, {{"b", "2", "1"}, {"a", "1", "2"}});
    ASSERT_EQ(dw.set_sort("code A"), 1);
    for (const char* bad : {"0", "nosuch A", "#9 A", "code A, #0"}) {
        EXPECT_EQ(dw.set_sort(bad), -1) << bad;
        EXPECT_EQ(dw.sort_spec(), "code A");
    }
    dw.sort();
    EXPECT_EQ(column(dw, "code"), "1,2");
    EXPECT_EQ(dw.set_sort(""), 1);  // no sort: rows stay as they are
    dw.sort();
    EXPECT_EQ(column(dw, "code"), "1,2");
}

TEST(Sort, SelectedMarksAndStatusesTravelWithTheirRows) {
    DataWindow dw(dwtest::define(kList));
    fill(dw, {{"b", "2", "1"}, {"a", "1", "2"}, {"c", "3", "3"}});
    dw.reset_update();
    dw.select_row(1, true);
    dw.set_item(3, "n", Value(9));
    dw.set_sort("name A");
    dw.sort();
    EXPECT_EQ(column(dw, "name"), "a,b,c");
    EXPECT_TRUE(dw.is_selected(2));
    EXPECT_EQ(dw.get_selected_row(0), 2);
    EXPECT_EQ(dw.get_selected_row(2), 0);
    EXPECT_EQ(dw.get_item_status(3, 0), RowStatus::DataModified);
}

TEST(FilterFind, FilteredRowsKeepTheirValuesStatusesAndMarksAndComeBack) {
    DataWindow dw(dwtest::define(kList));
    fill(dw, {{"a", "1", "1"}, {"b", "2", "2"}, {"c", "3", "3"}, {"d", "2", nullptr}});
    dw.reset_update();
    dw.set_item(1, "name", Value("a2"));
    dw.select_row(1, true);
    ASSERT_EQ(dw.set_filter("n > 1"), 1);
    ASSERT_EQ(dw.filter(), 1);
    EXPECT_EQ(column(dw, "name"), "b,c");
    EXPECT_EQ(dw.row_count(), 2);
    EXPECT_EQ(dw.filtered_count(), 2);
    EXPECT_EQ(dw.modified_count(), 1);  // the hidden change still counts
    EXPECT_EQ(dw.filter_text(), "n > 1");
    EXPECT_EQ(dw.set_filter("no such expression"), -1);
    EXPECT_EQ(dw.filter_text(), "n > 1");  // the old filter stays
    ASSERT_EQ(dw.set_filter(""), 1);
    dw.filter();
    EXPECT_EQ(dw.row_count(), 4);
    EXPECT_EQ(dw.filtered_count(), 0);
    for (long r = 1; r <= 4; ++r) {
        if (dw.get_item_string(r, "name") == Value("a2")) {
            EXPECT_TRUE(dw.is_selected(r));
            EXPECT_EQ(dw.get_item_status(r, 0), RowStatus::DataModified);
        }
    }
}

TEST(FilterFind, ASortInForceOrdersTheRowsThatComeBack) {
    DataWindow dw(dwtest::define(kList));
    fill(dw, {{"c", "3", "3"}, {"a", "1", "1"}, {"b", "2", "2"}});
    dw.set_sort("name A");
    dw.set_filter("n > 1");
    dw.filter();
    EXPECT_EQ(column(dw, "name"), "b,c");
    dw.set_filter("");
    dw.filter();
    EXPECT_EQ(column(dw, "name"), "a,b,c");
}

TEST(FilterFind, FindSearchesForwardBackwardAndClampsTheEnd) {
    DataWindow dw(dwtest::define(kList));
    fill(dw, {{"a", "2", "1"}, {"b", "1", "1"}, {"c", "2", "1"}, {"d", "1", "1"}, {"e", "2", "1"}});
    struct Case {
        long start, end, expected;
    } cases[] = {
        {1, 5, 1},  {2, 5, 3}, {4, 99, 5}, {5, 1, 5}, {4, 1, 3},
        {99, 2, 5}, {2, 2, 0}, {6, 9, 0},  {0, 1, 1}, {4, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dw.find("code = '2'", c.start, c.end), c.expected) << c.start << ".." << c.end;
    EXPECT_EQ(dw.find("a refused expression", 1, 5), -1);
    DataWindow empty(dwtest::define(kList));
    EXPECT_EQ(empty.find("code = '2'", 1, 1), 0);
}
