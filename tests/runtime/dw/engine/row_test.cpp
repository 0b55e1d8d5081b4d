// A row's storage: one block filled in column order and no larger than its items, edits beside
// it that neither copy the block nor lose what the update needs (the originals); a new row's
// edits in its block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/dw/row.h"

using namespace rt::dw;
using rt::Decimal;
using rt::Value;

namespace {

ColumnType type(const char* text) {
    return *ColumnType::parse(text);
}

// One column of each kind, a long text last.
const std::vector<ColumnType> kTypes = {type("char(10)"), type("long"),   type("decimal(9,2)"),
                                        type("date"),     type("time"),   type("datetime"),
                                        type("char(3)"),  type("number"), type("long varchar")};

std::vector<Value> sample() {
    return {Value("成果"),
            Value(std::int64_t{-42}),
            Value(*Decimal::parse("12.50")),
            Value(*rt::Date::make(2005, 3, 1)),
            Value(*rt::Time::make(23, 59, 58)),
            Value(rt::DateTime{*rt::Date::make(2010, 12, 31), *rt::Time::make(8, 0, 1)}),
            Value(""),
            Value::null(rt::Type::Decimal),
            Value(std::string(20000, 'x'))};
}

// A row filled as a retrieve fills it: sized first, then item by item.
Row retrieved(const std::vector<Value>& values) {
    Row row(values.size());
    std::size_t bytes = 0;
    for (const Value& v : values)
        bytes += Row::stored_size(v);
    row.reserve_text(bytes);
    for (std::size_t c = 0; c < values.size(); ++c)
        row.set_value(c, values[c]);
    return row;
}

// The items' bytes and their ends: two bytes each in a block of up to 16 KB, else four.
std::size_t exact_size(const std::vector<Value>& values) {
    std::size_t bytes = 0;
    for (const Value& v : values)
        bytes += Row::stored_size(v);
    const std::size_t narrow = 2 * values.size() + bytes;
    return narrow <= 16383 ? narrow : 4 * values.size() + bytes;
}

void expect_items(const Row& row, const std::vector<Value>& values) {
    for (std::size_t c = 0; c < values.size(); ++c) {
        EXPECT_EQ(row.get(c, kTypes[c]), values[c]) << c;
        EXPECT_EQ(row.is_null(c), values[c].is_null()) << c;
    }
}

}  // namespace

TEST(RowStorage, AFilledRowReadsBackEveryKindInABlockOfExactlyItsItems) {
    const std::vector<Value> values = sample();
    Row row = retrieved(values);
    expect_items(row, values);
    EXPECT_EQ(row.text(0), "成果");
    EXPECT_EQ(row.heap_bytes(), exact_size(values));

    // Items left out of a fill in column order are null; the raw stores fill the same way.
    Row sparse(5);
    sparse.set_text(1, "a");
    sparse.set_long(3, 9);
    sparse.set_decimal(4, *Decimal::parse("-0.05"));
    EXPECT_TRUE(sparse.is_null(0));
    EXPECT_EQ(sparse.text(1), "a");
    EXPECT_TRUE(sparse.is_null(2));
    EXPECT_EQ(sparse.get(3, type("long")), Value(std::int64_t{9}));
    EXPECT_EQ(sparse.get(4, type("decimal(9,2)")).to_text(), "-0.05");
    sparse.set_null(1);  // a store behind the fill
    EXPECT_TRUE(sparse.is_null(1));
    EXPECT_EQ(sparse.get(3, type("long")), Value(std::int64_t{9}));

    // A reused row takes a block of its new size, not the larger one it had.
    row.reuse(2);
    row.reserve_text(3);
    row.set_text(0, "abc");
    row.set_null(1);
    EXPECT_EQ(row.heap_bytes(), 2u * 2 + 3);
    EXPECT_EQ(row.text(0), "abc");
    EXPECT_EQ(row.status, RowStatus::NotModified);
}

TEST(RowStorage, EditsKeepTheOriginalsUntilTheStatusIsReset) {
    const std::vector<Value> values = sample();
    Row row = retrieved(values);
    row.set(0, Value("改一"), true);
    row.set(0, Value("改二"), true);
    row.set(7, Value(*Decimal::parse("3")), true);
    EXPECT_EQ(row.status, RowStatus::DataModified);
    EXPECT_EQ(row.get(0, kTypes[0]), Value("改二"));
    EXPECT_EQ(row.original(0, kTypes[0]), Value("成果"));  // the first original holds
    EXPECT_TRUE(row.original(7, kTypes[7]).is_null());
    EXPECT_TRUE(row.item_modified(0));
    EXPECT_FALSE(row.item_modified(1));
    EXPECT_EQ(row.original(1, kTypes[1]), values[1]);

    // A raw store before the edit is what the edit keeps as original.
    row.set_value(2, Value(*Decimal::parse("1.00")));
    row.set(2, Value(*Decimal::parse("2.00")), true);
    EXPECT_EQ(row.original(2, kTypes[2]).to_text(), "1.00");
    // An item marked modified without a change keeps its value as original.
    row.set_item_modified(3, true);
    EXPECT_TRUE(row.item_modified(3));
    EXPECT_EQ(row.original(3, kTypes[3]), values[3]);
    row.set_item_modified(3, false);
    EXPECT_FALSE(row.item_modified(3));

    // Copies carry edits and originals.
    Row copy = row;
    EXPECT_EQ(copy.get(0, kTypes[0]), Value("改二"));
    EXPECT_EQ(copy.original(0, kTypes[0]), Value("成果"));

    row.reset_status();
    EXPECT_EQ(row.status, RowStatus::NotModified);
    for (std::size_t c = 0; c < values.size(); ++c) {
        EXPECT_FALSE(row.item_modified(c)) << c;
        EXPECT_EQ(row.original(c, kTypes[c]), row.get(c, kTypes[c])) << c;
    }
    EXPECT_EQ(row.get(0, kTypes[0]), Value("改二"));
    EXPECT_EQ(row.get(8, kTypes[8]), values[8]);

    // A new row keeps no originals: the update inserts it whole.
    row.make_new(false);
    row.set(1, Value(std::int64_t{5}), true);
    EXPECT_EQ(row.status, RowStatus::NewModified);
    EXPECT_EQ(row.original(1, kTypes[1]), Value(std::int64_t{5}));
}

TEST(RowStorage, ShortEditsOfARowOfLongTextsNeitherCopyNorGrowItsBlock) {
    const std::vector<Value> values = sample();
    Row row = retrieved(values);
    const char* long_text = row.text(8).data();
    const std::size_t block = row.heap_bytes();
    for (int i = 0; i < 1000; ++i)
        row.set(6, Value(i % 2 ? "1" : "0"), true);  // a mark set and cleared
    EXPECT_EQ(row.text(8).data(), long_text);
    EXPECT_LT(row.heap_bytes(), block + 256);
    EXPECT_EQ(row.original(6, kTypes[6]), Value(""));
    EXPECT_EQ(row.get(6, kTypes[6]), Value("1"));

    // After the update a few short edits stay beside the block; many are folded into a new
    // block of exactly the items.
    row.reset_status();
    EXPECT_EQ(row.text(8).data(), long_text);
    const std::vector<Value> now = {Value("新"),
                                    Value(std::int64_t{7}),
                                    Value(*Decimal::parse("1.25")),
                                    Value(*rt::Date::make(2020, 1, 2)),
                                    Value(*rt::Time::make(1, 2, 3)),
                                    Value::null(rt::Type::DateTime),
                                    Value("1"),
                                    Value(*Decimal::parse("3")),
                                    Value(std::string(30000, 'y'))};
    for (std::size_t c = 0; c < now.size(); ++c)
        row.set(c, now[c], true);
    row.reset_status();
    expect_items(row, now);
    EXPECT_EQ(row.heap_bytes(), exact_size(now));
}

TEST(RowStorage, ItemsCopyBetweenRowsAndWithinOne) {
    const std::vector<Value> values = sample();
    Row from = retrieved(values);
    Row to(values.size());
    for (std::size_t c = 0; c < values.size(); ++c)
        to.copy_item(c, from, c);
    expect_items(to, values);
    to.shrink_to_fit();  // filled without knowing the size first
    EXPECT_EQ(to.heap_bytes(), exact_size(values));
    // Within one row, the long text over a short one: the store may move the row's bytes.
    to.copy_item(0, to, 8);
    EXPECT_EQ(to.text(0), values[8].text());
    EXPECT_EQ(to.text(8), values[8].text());
}

TEST(RowStorage, EndsAreKeptOnlyUpToTheLastItemAndInTheLargerFormOnlyWhenNeeded) {
    std::vector<Value> values = {Value("短"), Value(std::int64_t{1}), Value::null(rt::Type::Text)};
    Row row(values.size());
    for (std::size_t c = 0; c < values.size(); ++c)
        row.set_value(c, values[c]);
    row.shrink_to_fit();
    EXPECT_EQ(row.heap_bytes(), exact_size(values));
    // The nulls after the last item take nothing; a store behind them makes room for them.
    Row sparse(10);
    sparse.reserve_text(3, 2);
    sparse.set_null(0);
    sparse.set_text(1, "abc");
    EXPECT_EQ(sparse.heap_bytes(), 2u * 2 + 3);
    EXPECT_TRUE(sparse.is_null(9));
    sparse.set_text(9, "z");
    EXPECT_TRUE(sparse.is_null(0));
    EXPECT_EQ(sparse.text(1), "abc");
    EXPECT_TRUE(sparse.is_null(5));
    EXPECT_EQ(sparse.text(9), "z");
    // A reservation for more items in a block that holds some keeps those it holds.
    Row partly(6);
    partly.reserve_text(40, 1);
    partly.set_text(0, "ab");
    partly.reserve_text(1, 6);
    partly.set_text(5, "c");
    EXPECT_EQ(partly.text(0), "ab");
    EXPECT_TRUE(partly.is_null(3));
    EXPECT_EQ(partly.text(5), "c");
    // A row moved from is left blank, and takes items again.
    Row moved = std::move(partly);
    EXPECT_EQ(moved.text(5), "c");
    partly.reuse(2);
    partly.set_text(1, "d");
    EXPECT_TRUE(partly.is_null(0));
    EXPECT_EQ(partly.text(1), "d");
    // A fill that grows past 16 KB moves the ends it has to the larger form.
    Row growing(4);
    growing.set_text(0, "a");
    growing.set_null(1);
    growing.set_text(2, std::string(16380, 'x'));
    growing.set_text(3, "z");
    growing.shrink_to_fit();
    EXPECT_EQ(growing.text(0), "a");
    EXPECT_TRUE(growing.is_null(1));
    EXPECT_EQ(growing.text(2).size(), 16380u);
    EXPECT_EQ(growing.text(3), "z");
    EXPECT_EQ(growing.heap_bytes(), 4u * 4 + 16382);
}

TEST(RowStorage, ANewRowTakesItsEditsIntoItsBlockWithTheirMarks) {
    const std::vector<Value> values = sample();
    Row row = retrieved(values);
    row.make_new(false);
    const char* long_text = row.text(8).data();
    // An item of the same length is written in place; another length makes a block of exactly
    // the items; neither leaves anything beside the block.
    row.set(0, Value("成就"), true);
    EXPECT_EQ(row.text(8).data(), long_text);
    EXPECT_EQ(row.heap_bytes(), exact_size(values));
    std::vector<Value> now = values;
    now[6] = Value("1");
    now[7] = Value(*Decimal::parse("2.5"));
    now[0] = Value("成就");
    row.set(6, now[6], true);
    row.set(7, now[7], true);
    expect_items(row, now);
    EXPECT_EQ(row.heap_bytes(), exact_size(now));
    EXPECT_EQ(row.status, RowStatus::NewModified);
    EXPECT_TRUE(row.item_modified(0));
    EXPECT_TRUE(row.item_modified(7));
    EXPECT_FALSE(row.item_modified(1));
    EXPECT_EQ(row.original(0, kTypes[0]), Value("成就"));
    // A raw store keeps the mark; a mark is set and cleared without a value, also on an item
    // behind the last one stored.
    row.set_value(0, Value("成果"));
    EXPECT_TRUE(row.item_modified(0));
    row.set_item_modified(0, false);
    EXPECT_FALSE(row.item_modified(0));
    Row short_row(3);
    short_row.make_new(false);
    short_row.set_text(0, "a");
    short_row.set_item_modified(2, true);
    EXPECT_TRUE(short_row.item_modified(2));
    EXPECT_TRUE(short_row.is_null(2));
    // After the update the row keeps its items and no marks.
    row.reset_status();
    EXPECT_EQ(row.status, RowStatus::NotModified);
    for (std::size_t c = 0; c < now.size(); ++c)
        EXPECT_FALSE(row.item_modified(c)) << c;
    now[0] = Value("成果");
    expect_items(row, now);
}
