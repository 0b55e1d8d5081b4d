/*
 * Drives the row and item functions of a DataWindow without a database: inserting, writing,
 * reading, deleting and the status kept for each row and item. Rows begin as new, a write makes
 * them pending, and reset_update() stands in for a retrieve by making the present values the
 * originals. Writes that cannot be done answer -1, whereas reads of something absent throw. The
 * last test assigns registered definitions by name and needs no shared fixture.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/registry.h"

using namespace rt::dw;
using rt::Value;

namespace {

// There are seven columns; doubled is a computed field with no column number, so 8 is already out
// of range. The char lengths and numeric(9,2) set the limits that the refused writes step over.
constexpr std::string_view kItems = R"yaml(
select: SELECT code, name, qty, price, day, flag, ' ' AS mark FROM t
columns:
  - {name: code, type: char(3), key: true, tab: 10, x: 1, y: 1, width: 30}
  - {name: name, type: char(10), tab: 20, x: 1, y: 30, width: 90}
  - {name: qty, type: integer, initial: "0"}
  - {name: price, type: "numeric(9,2)"}
  - {name: day, type: date}
  - {name: flag, type: char(1), edit: {style: checkbox, on: "1", off: "0"}}
  - {name: mark, type: char(1), computed: true}
computes:
  - {name: doubled, expression: "qty * 2"}
update: {table: t}
)yaml";

// Dereferences the parse result unchecked, so pass only valid number texts.
rt::Decimal dec(const char* s) {
    return *rt::Decimal::parse(s);
}

class Items : public ::testing::Test {
  protected:
    DataWindow dw{dwtest::define(kItems)};
};

}  // namespace

TEST_F(Items, NewRowsAreNewUntilWrittenThenPending) {
    EXPECT_EQ(dw.insert_row(0), 1);
    EXPECT_EQ(dw.insert_row(0), 2);
    // The earlier rows move down: the row numbers used below are those after this insert.
    EXPECT_EQ(dw.insert_row(1), 1);  // before row 1
    EXPECT_EQ(dw.insert_row(4), 4);  // row_count()+1 appends too
    // With four rows only 0 to 5 are valid positions, so 9 is refused and adds nothing.
    EXPECT_EQ(dw.insert_row(9), -1);
    EXPECT_EQ(dw.row_count(), 4);
    EXPECT_EQ(dw.get_item_number(1, "qty"), Value(dec("0")));  // the initial value
    // Filling in the initial value is not a write, so the row stays New and is not counted as
    // modified.
    EXPECT_EQ(dw.get_item_status(1, 0), RowStatus::New);
    EXPECT_EQ(dw.modified_count(), 0);
    EXPECT_EQ(dw.set_item(2, "name", Value("甲")), 1);
    EXPECT_EQ(dw.get_item_status(2, 0), RowStatus::NewModified);
    EXPECT_EQ(dw.get_item_status(2, "name"), RowStatus::DataModified);
    EXPECT_EQ(dw.get_item_status(2, "code"), RowStatus::NotModified);
    EXPECT_EQ(dw.modified_count(), 1);
    EXPECT_EQ(dw.get_row(), 1);  // the first row became current
}

TEST_F(Items, WritesAndReadsEveryTypeByNameAndNumber) {
    dw.insert_row(0);
    // The Chinese character takes two bytes and the letter one, which exactly fills the column.
    EXPECT_EQ(dw.set_item(1, "code", Value("中a")), 1);  // 3 GBK bytes in char(3)
    EXPECT_EQ(dw.set_item(1, 3, Value(7)), 1);
    EXPECT_EQ(dw.set_item(1, "price", Value(12)), 1);
    EXPECT_EQ(dw.set_item(1, "day", Value(*rt::Date::make(2005, 3, 1))), 1);
    EXPECT_EQ(dw.set_item(1, "mark", Value("x")), 1);  // computed select columns are writable
    // "#1" addresses a column by number in text form; the next line shows that names ignore case.
    EXPECT_EQ(dw.get_item_string(1, "#1"), Value("中a"));
    EXPECT_EQ(dw.get_item_number(1, "QTY"), Value(dec("7")));
    EXPECT_EQ(dw.get_item_decimal(1, 4).to_text(), "12.00");  // kept at the column's scale
    EXPECT_EQ(dw.get_item_date(1, "day").to_text(), "2005-03-01");
    // An untyped null is accepted and reads back as a null of the column's own type.
    EXPECT_EQ(dw.set_item(1, "price", Value()), 1);
    EXPECT_EQ(dw.get_item_number(1, "price"), Value::null(rt::Type::Decimal));
    EXPECT_EQ(dw.get_item_string(1, "name"), Value::null(rt::Type::Text));
}

TEST_F(Items, RefusedWritesReturnMinusOneAndChangeNothing) {
    dw.insert_row(0);
    dw.set_item(1, "name", Value("原值"));
    // Covers a bad row, an unknown or computed target, a wrong type and a value that does not fit.
    // Six Chinese characters need 12 bytes in char(10), the emoji has no GBK code, and 12345678
    // has eight whole digits where numeric(9,2) leaves 9 - 2 = 7.
    struct Case {
        long row;
        Col col;
        Value value;
    } cases[] = {
        {0, "name", Value("x")},
        {2, "name", Value("x")},
        {1, "nosuch", Value("x")},
        {1, 99, Value("x")},
        {1, "doubled", Value(1)},
        {1, "name", Value(5)},
        {1, "qty", Value("5")},
        {1, "name", Value("一二三四五六")},  // 12 bytes
        {1, "name", Value("😀")},
        {1, "qty", Value(dec("1.5"))},
        {1, "price", Value(dec("12345678"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dw.set_item(c.row, c.col, c.value), -1) << c.col.text() << " " << c.value;
        // Row 1 is read again after each case, so a write that landed despite its -1 would show.
        EXPECT_EQ(dw.get_item_string(1, "name"), Value("原值"));
    }
}

TEST_F(Items, ReadingWhatDoesNotExistIsAScriptError) {
    dw.insert_row(0);
    EXPECT_THROW(dw.get_item_string(0, "name"), rt::ScriptError);
    EXPECT_THROW(dw.get_item_string(2, "name"), rt::ScriptError);
    EXPECT_THROW(dw.get_item_string(1, "nosuch"), rt::ScriptError);
    EXPECT_THROW(dw.get_item_string(1, 8), rt::ScriptError);
    EXPECT_THROW(dw.get_item_number(1, "name"), rt::ScriptError);  // a text is not a number
    // The row exists in the primary buffer, but nothing has been deleted, so the delete buffer has
    // no row 1.
    EXPECT_THROW(dw.get_item_string(1, "name", Buffer::Delete), rt::ScriptError);
    EXPECT_THROW(dw.get_item_status(3, 0), rt::ScriptError);
    DataWindow none;
    // Without a definition the same split applies: reading throws, writing and inserting answer
    // -1.
    EXPECT_THROW(none.get_item_string(1, 1), rt::ScriptError);
    EXPECT_EQ(none.set_item(1, 1, Value("x")), -1);
    EXPECT_EQ(none.insert_row(0), -1);
}

TEST_F(Items, ComputedFieldsAreReadByName) {
    dw.insert_row(0);
    dw.set_item(1, "qty", Value(21));
    EXPECT_EQ(dw.get_item_number(1, "doubled"), Value(dec("42")));
    // A number computed by an expression can also be read as text, unlike a text column read as a
    // number above.
    EXPECT_EQ(dw.get_item_string(1, "doubled"), Value("42"));
}

TEST_F(Items, DeletedRowsWaitInTheDeleteBufferAndNewOnesCountForNothing) {
    for (int i = 0; i < 3; ++i)
        dw.insert_row(0);
    dw.set_item(1, "code", Value("001"));
    dw.set_item(2, "code", Value("002"));
    dw.set_item(3, "code", Value("003"));
    // Without this the three rows would still be new, and deleting one would not count as a
    // pending DELETE.
    dw.reset_update();  // as if retrieved
    dw.insert_row(0);
    dw.set_item(4, "code", Value("004"));
    dw.set_row(2);
    // Row 0 means the current row, here 002. The rows behind it move up, so the new row 004 is
    // number 3 when the next call deletes it.
    EXPECT_EQ(dw.delete_row(0), 1);  // the current row
    EXPECT_EQ(dw.delete_row(3), 1);  // the new row
    EXPECT_EQ(dw.delete_row(5), -1);
    EXPECT_EQ(dw.row_count(), 2);
    EXPECT_EQ(dw.row_count(Buffer::Delete), 2);
    EXPECT_EQ(dw.deleted_count(), 1);  // only 002 needs a DELETE
    EXPECT_EQ(dw.get_item_string(1, "code", Buffer::Delete), Value("002"));
    // Row 2 is now 003, which moved into the place of the deleted current row.
    EXPECT_EQ(dw.get_row(), 2);
    EXPECT_EQ(dw.reset(), 1);
    EXPECT_EQ(dw.row_count() + dw.row_count(Buffer::Delete), 0);
    EXPECT_EQ(dw.get_row(), 0);
}

TEST_F(Items, AnItemRemembersItsValueAtRetrieve) {
    dw.insert_row(0);
    dw.set_item(1, "name", Value("旧名"));
    dw.reset_update();
    dw.set_item(1, "name", Value("新名"));
    dw.set_item(1, "name", Value("更新的名字"));
    // The last argument asks for the original value. It is the one from reset_update(), not the
    // first of the two later writes.
    EXPECT_EQ(dw.get_item_string(1, "name", Buffer::Primary, true), Value("旧名"));
    EXPECT_EQ(dw.get_item_status(1, 0), RowStatus::DataModified);
    // Many writes make the row's texts move; what was retrieved stays readable.
    for (int i = 0; i < 300; ++i) {
        // The loop stops at 299, so every number fits char(3) and no write is refused.
        dw.set_item(1, "code", Value(std::to_string(i % 1000)));
        dw.set_item(1, "name", Value("名" + std::to_string(i)));
    }
    EXPECT_EQ(dw.get_item_string(1, "name"), Value("名299"));
    EXPECT_EQ(dw.get_item_string(1, "code"), Value("299"));
    EXPECT_EQ(dw.get_item_string(1, "name", Buffer::Primary, true), Value("旧名"));
    // code was still null at reset_update(), so its original is null rather than the first value
    // written.
    EXPECT_TRUE(dw.get_item_string(1, "code", Buffer::Primary, true).is_null());
    // The row's status follows its items: it stays modified while one of them is, and falls back
    // once the last is cleared.
    dw.set_item_status(1, "name", Buffer::Primary, RowStatus::NotModified);
    EXPECT_EQ(dw.get_item_status(1, 0), RowStatus::DataModified);  // code still is
    dw.set_item_status(1, "code", Buffer::Primary, RowStatus::NotModified);
    EXPECT_EQ(dw.get_item_status(1, 0), RowStatus::NotModified);
    // Column 0 sets the status of the row itself, which alone makes it count as modified.
    dw.set_item_status(1, 0, Buffer::Primary, RowStatus::NewModified);
    EXPECT_EQ(dw.modified_count(), 1);
}

TEST(Object, AssigningAnObjectByNameEmptiesTheControlAndShowsExternalRows) {
    add_definition("d_items_codes", R"yaml(
columns:
  - {name: dm, type: char(2)}
  - {name: mc, type: char(20)}
rows: [["1", 应用技术], ["2", 软科学]]
sort: "dm D"
)yaml");
    DataWindow dw;
    EXPECT_FALSE(dw.has_object());
    // The trailing spaces are dropped from the name, as data_object() shows.
    dw.set_data_object("d_items_codes  ");
    ASSERT_TRUE(dw.has_object());
    EXPECT_EQ(dw.data_object(), "d_items_codes");
    EXPECT_EQ(dw.row_count(), 2);
    // Rows given in the definition count as unmodified, like retrieved ones.
    EXPECT_EQ(dw.get_item_status(1, 0), RowStatus::NotModified);
    EXPECT_EQ(dw.sort_spec(), "dm D");
    dw.set_sort("dm A");
    dw.insert_row(0);
    // Assigning the same name again is not skipped: the inserted row goes and the changed sort is
    // replaced.
    dw.set_data_object("d_items_codes");
    EXPECT_EQ(dw.row_count(), 2);
    EXPECT_EQ(dw.sort_spec(), "dm D");  // the definition's again
    dw.reset();
    EXPECT_EQ(dw.row_count(), 0);
    dw.set_data_object("");
    EXPECT_FALSE(dw.has_object());
    EXPECT_EQ(dw.data_object(), "");
    // An unknown name does not throw; it leaves the control without an object.
    dw.set_data_object("d_no_such_object");
    EXPECT_FALSE(dw.has_object());
}
