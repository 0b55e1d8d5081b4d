// Retrieve and Update on a real SQLite database.
#include <gtest/gtest.h>

#include "database.h"
#include "engine_fixture.h"
#include "runtime/db/scope.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/registry.h"

using namespace rt::dw;
using rt::Value;
using Lines = std::vector<std::string>;

namespace {

constexpr const char* kSchema = R"sql(
create table unit (code char(3) not null primary key, name char(20), addr char(40),
                   zip char(10), no integer, amount numeric(9,2), since date);
insert into unit values ('001', '甲', '北京', '100000', 1, 1.5, '2005-01-02');
insert into unit values ('002', '乙', '上海', '200000', 2, null, null);
insert into unit values ('003', '丙', '广州', '510000', 3, 3, null);
create table seq (n integer primary key, label char(10), kept char(10));
insert into seq values (5, 'five', 'k5');
insert into seq values (2, 'two', 'k2');
insert into seq values (9, 'nine', 'k9');
create table province (id char(3) not null primary key, name char(20));
insert into province values ('11', '北京'), ('31', '上海');
)sql";

constexpr std::string_view kUnits = R"yaml(
select: SELECT code, name, zip, no, amount, since FROM unit WHERE code LIKE :pattern ORDER BY code
arguments:
  - {name: pattern}
columns:
  - {name: code, type: char(3), key: true}
  - {name: name, type: char(20)}
  - {name: zip, type: char(10), update: false}
  - {name: no, type: integer}
  - {name: amount, type: "numeric(9,2)"}
  - {name: since, type: date}
update: {table: unit}
)yaml";

constexpr std::string_view kSeq = R"yaml(
select: SELECT n, label FROM seq ORDER BY n
columns:
  - {name: n, type: integer, key: true}
  - {name: label, type: char(10)}
update: {table: seq}
)yaml";

class Update : public ::testing::Test {
  protected:
    void SetUp() override {
        for (DataWindow* w : {&units, &seqs}) {
            w->set_trans_object(db.sqlca);
            w->reporter = reports.reporter();
            w->events.sqlpreview = [this](const std::string& sql) {
                sql_log.push_back(sql);
                return 0;
            };
        }
        ASSERT_EQ(units.retrieve("%"), 3);
        ASSERT_EQ(seqs.retrieve(), 3);
        sql_log.clear();
    }

    dwtest::Database db{kSchema};
    DataWindow units{dwtest::define(kUnits)};
    DataWindow seqs{dwtest::define(kSeq)};
    dwtest::Reports reports;
    Lines sql_log;
};

}  // namespace

TEST_F(Update, RetrieveBindsItsArgumentsAndRaisesItsEvents) {
    EXPECT_EQ(units.retrieve("00%"), 3);
    EXPECT_EQ(units.retrieve("002", "surplus", 7), 1);  // surplus arguments are ignored
    EXPECT_EQ(units.get_item_string(1, "name"), Value("乙"));
    EXPECT_EQ(units.retrieve(Value()), 0);  // a null argument finds nothing
    EXPECT_EQ(units.retrieve(), -1);        // a missing one fails
    EXPECT_EQ(units.retrieve("'; drop table unit; --"), 0);
    EXPECT_EQ(db.dump("unit").size(), 3u);
    Lines events;
    units.events.retrievestart = [&] {
        events.push_back("start");
        return 0;
    };
    units.events.retrieverow = [&](long row) {
        events.push_back("row " + std::to_string(row));
        return row == 2 ? 1 : 0;  // stop after row 2; it stays
    };
    units.events.retrieveend = [&](long rows) { events.push_back("end " + std::to_string(rows)); };
    EXPECT_EQ(units.retrieve("%"), 2);
    EXPECT_EQ(events, (Lines{"start", "row 1", "row 2", "end 2"}));
    EXPECT_EQ(units.get_item_decimal(1, "amount").to_text(), "1.50");
    EXPECT_EQ(units.get_item_date(1, "since").to_text(), "2005-01-02");
    EXPECT_EQ(units.get_item_status(1, 0), RowStatus::NotModified);
    EXPECT_EQ(units.get_row(), 1);
}

TEST_F(Update, AListArgumentTakesOneParameterPerValue) {
    DataWindow dw(dwtest::define(R"yaml(
select: SELECT code, :tag AS tag FROM unit WHERE code IN (:codes) ORDER BY code
arguments:
  - {name: codes, list: true}
  - {name: tag}
columns:
  - {name: code, type: char(3)}
  - {name: tag, type: char(5), computed: true}
)yaml"));
    dw.set_trans_object(db.sqlca);
    EXPECT_EQ(dw.retrieve(std::vector<Value>{Value("003"), Value("001"), Value("009")}, "甲"), 2);
    EXPECT_EQ(dw.get_item_string(1, "code"), Value("001"));
    EXPECT_EQ(dw.get_item_string(2, "tag"), Value("甲"));  // an argument as a select value
    EXPECT_EQ(dw.retrieve(std::vector<Value>{}, "x"), 0);
    EXPECT_EQ(units.retrieve(std::vector<Value>{Value("0%")}), -1);  // not a list argument
}

TEST_F(Update, ValuesWrittenWhileRetrievingAreWrittenByTheNextUpdate) {
    units.events.retrieverow = [&](long row) {
        units.set_item(row, "no", Value(row * 10));
        return 0;
    };
    ASSERT_EQ(units.retrieve("%"), 3);
    EXPECT_EQ(units.modified_count(), 3);
    ASSERT_EQ(units.update(), 1);
    EXPECT_EQ(sql_log[0], "UPDATE unit SET no = ?1 WHERE code = ?2");
    EXPECT_EQ(db.dump("unit")[2], "003|丙|广州|510000|30|3.00|~");
}

TEST_F(Update, SetsOnlyTheChangedUpdatableColumnsAndFindsTheRowByItsKey) {
    // Someone else changes another column after the retrieve; it must survive.
    ASSERT_EQ(db.other().execute("update unit set no = 42, addr = '深圳' where code = '002'"), 0);
    units.set_item(2, "name", Value("乙改"));
    units.set_item(2, "zip", Value("999999"));  // not updatable: never written
    ASSERT_EQ(units.update(), 1);
    EXPECT_EQ(sql_log, Lines{"UPDATE unit SET name = ?1 WHERE code = ?2"});
    EXPECT_EQ(db.dump("unit")[1], "002|乙改|深圳|200000|42|~|~");
    EXPECT_EQ(units.modified_count(), 0);
    EXPECT_EQ(units.get_item_status(2, "name"), RowStatus::NotModified);
    sql_log.clear();
    units.set_item(1, "zip", Value("1"));  // a change no statement writes
    EXPECT_EQ(units.update(), 1);
    EXPECT_TRUE(sql_log.empty());
    EXPECT_EQ(units.modified_count(), 0);
}

TEST_F(Update, DeletesComeFirstThenRowsInOrderAndANewRowDeletedMakesNoSql) {
    long r = units.insert_row(0);
    units.set_item(r, "code", Value("009"));
    units.set_item(r, "name", Value("新"));
    long gone = units.insert_row(0);
    units.set_item(gone, "code", Value("008"));
    units.delete_row(gone);  // new and deleted: nothing to write
    units.set_item(1, "amount", Value(7));
    units.delete_row(2);
    ASSERT_EQ(units.update(), 1) << reports.texts().front();
    EXPECT_EQ(sql_log, (Lines{"DELETE FROM unit WHERE code = ?1",
                              "UPDATE unit SET amount = ?1 WHERE code = ?2",
                              "INSERT INTO unit (code, name, no, amount, since) VALUES (?1, ?2, "
                              "?3, ?4, ?5)"}));
    EXPECT_EQ(db.dump("unit"), (Lines{"001|甲|北京|100000|1|7.00|2005-01-02",
                                      "003|丙|广州|510000|3|3.00|~", "009|新|~|~|~|~|~"}));
    EXPECT_EQ(units.row_count(Buffer::Delete), 0);
    EXPECT_EQ(units.get_item_status(3, 0), RowStatus::NotModified);
}

TEST_F(Update, KeysSwapAndRenumberWithoutCollisionKeepingTheOtherColumns) {
    units.set_item(1, "code", Value("002"));
    units.set_item(2, "code", Value("001"));
    ASSERT_EQ(units.update(), 1) << reports.texts().front();
    EXPECT_EQ(db.dump("unit"),
              (Lines{"001|乙|上海|200000|2|~|~", "002|甲|北京|100000|1|1.50|2005-01-02",
                     "003|丙|广州|510000|3|3.00|~"}));
    // 9, 5, 2 (shown in descending order) become 1, 2, 3: row 2 takes the key 2 that row 3
    // still holds, so a row-by-row update would collide.
    ASSERT_EQ(seqs.set_sort("n D"), 1);
    seqs.sort();
    seqs.set_item(1, "n", Value(1));
    seqs.set_item(2, "n", Value(2));
    seqs.set_item(3, "n", Value(3));
    ASSERT_EQ(seqs.update(), 1) << reports.texts().front();
    EXPECT_EQ(db.dump("seq"), (Lines{"1|nine|k9", "2|five|k5", "3|two|k2"}));
    // And the new key is the one found after a successful update.
    seqs.set_item(1, "label", Value("一"));
    ASSERT_EQ(seqs.update(), 1);
    EXPECT_EQ(db.dump("seq")[0], "1|一|k9");
}

TEST_F(Update, AFailureLeavesTheDatabaseAndTheBuffersAsTheyWereAndARetryWritesThem) {
    auto before = db.dump("unit");
    units.delete_row(3);
    units.set_item(1, "name", Value("甲改"));
    long r = units.insert_row(0);
    units.set_item(r, "code", Value("001"));  // the third statement collides with row 1's key
    EXPECT_EQ(units.update(), -1);
    EXPECT_EQ(db.dump("unit"), before);
    ASSERT_EQ(reports.items.size(), 1u);
    EXPECT_EQ(reports.items[0].kind, Report::Kind::DbError);
    EXPECT_NE(reports.items[0].text.find("UNIQUE"), std::string::npos) << reports.items[0].text;
    EXPECT_EQ(units.modified_count(), 2);
    EXPECT_EQ(units.deleted_count(), 1);
    EXPECT_EQ(units.get_item_status(1, "name"), RowStatus::DataModified);
    units.set_item(r, "code", Value("004"));
    sql_log.clear();
    ASSERT_EQ(units.update(), 1);
    EXPECT_EQ(sql_log.size(), 3u);  // the delete and the change are written again
    EXPECT_EQ(db.dump("unit"), (Lines{"001|甲改|北京|100000|1|1.50|2005-01-02",
                                      "002|乙|上海|200000|2|~|~", "004|~|~|~|~|~|~"}));
}

TEST_F(Update, ARowSomeoneElseDeletedMakesTheUpdateFail) {
    units.set_item(1, "name", Value("甲改"));
    units.set_item(2, "name", Value("乙改"));
    ASSERT_EQ(db.other().execute("delete from unit where code = '002'"), 0);
    struct Seen {
        std::string text, sql;
        Buffer buffer;
        long row;
    };
    std::vector<Seen> seen;
    units.events.dberror = [&](long, const std::string& text, const std::string& sql, Buffer b,
                               long row) {
        seen.push_back({text, sql, b, row});
        return 1;  // no default message
    };
    EXPECT_EQ(units.update(), -1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("已没有这一行"), std::string::npos) << seen[0].text;
    EXPECT_EQ(seen[0].sql, "UPDATE unit SET name = ?1 WHERE code = ?2");
    EXPECT_EQ(seen[0].buffer, Buffer::Primary);
    EXPECT_EQ(seen[0].row, 2);
    EXPECT_TRUE(reports.items.empty());
    EXPECT_EQ(db.dump("unit")[0], "001|甲|北京|100000|1|1.50|2005-01-02");  // undone
    units.set_item(1, "no", Value(5));
    ASSERT_EQ(db.other().execute("delete from unit where code = '001'"), 0);
    units.delete_row(1);  // deleting a row that is gone fails the same way
    units.delete_row(1);
    EXPECT_EQ(units.update(), -1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].sql, "DELETE FROM unit WHERE code = ?1");
    EXPECT_EQ(seen[1].buffer, Buffer::Delete);
}

TEST_F(Update, RowsHiddenByAFilterAreWrittenToo) {
    units.set_item(3, "name", Value("丙改"));
    ASSERT_EQ(units.set_filter("code = '001'"), 1);
    units.filter();
    ASSERT_EQ(units.row_count(), 1);
    ASSERT_EQ(units.update(), 1);
    EXPECT_EQ(db.dump("unit")[2], "003|丙改|广州|510000|3|3.00|~");
    EXPECT_EQ(units.modified_count(), 0);
}

TEST_F(Update, AnOverwideValueIsRefusedNamingTheColumnBeforeAnyStatement) {
    DataWindow wide(
        dwtest::define("columns:\n  - {name: c, type: char(10)}\n  - {name: n, type: char(40)}\n"));
    wide.insert_row(0);
    wide.set_item(1, "c", Value("010"));
    wide.set_item(1, "n", Value("一个超过二十个字节的很长的单位名称"));
    ASSERT_EQ(wide.rows_copy(1, 1, Buffer::Primary, units, 0, Buffer::Primary), 1);
    units.set_item(1, "name", Value("甲改"));
    EXPECT_EQ(units.update(), -1);
    EXPECT_TRUE(sql_log.empty());
    ASSERT_EQ(reports.items.size(), 1u);
    EXPECT_NE(reports.items[0].text.find("（name）"), std::string::npos);
    EXPECT_NE(reports.items[0].text.find("超过 20 个字节"), std::string::npos);
}

TEST_F(Update, InsideAnOpenUnitOfWorkTheUpdateIsASavepoint) {
    {
        rt::db::Scope outer(db.sqlca);
        ASSERT_TRUE(outer.ok());
        units.set_item(1, "name", Value("甲改"));
        ASSERT_EQ(units.update(), 1);
        seqs.set_item(1, "n", Value(9));  // the key of row 3: refused
        EXPECT_EQ(seqs.update(), -1);
        EXPECT_TRUE(outer.active());
        outer.rollback();  // the script's unit is undone, the update with it
    }
    EXPECT_EQ(db.dump("unit")[0], "001|甲|北京|100000|1|1.50|2005-01-02");
}

TEST_F(Update, DropDownChildrenAreRetrievedWithTheirParent) {
    add_definition("d_update_province", R"yaml(
select: SELECT id, name FROM province ORDER BY id
columns:
  - {name: id, type: char(3)}
  - {name: name, type: char(20)}
)yaml");
    DataWindow form(dwtest::define(R"yaml(
select: SELECT code, name FROM unit
columns:
  - {name: code, type: char(3), edit: {style: dddw, child: d_update_province, display: name, data: id}}
  - {name: name, type: char(20)}
)yaml"));
    form.set_trans_object(db.sqlca);
    form.insert_row(0);  // a form opened empty shows its lists as well
    DataWindow* child = form.get_child("code");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->row_count(), 2);
    form.set_item(1, "code", Value("31"));
    EXPECT_EQ(form.display_text(1, "code"), "上海");
    child->reset();
    child->insert_row(0);  // a script filled it: the parent leaves it alone
    ASSERT_EQ(form.retrieve(), 3);
    EXPECT_EQ(child->row_count(), 1);
}

TEST_F(Update, ColumnsOfOneChildObjectShareOneReadUntilAScriptTakesItsOwn) {
    add_definition("d_update_cities", R"yaml(
select: SELECT id, name FROM province ORDER BY id
columns:
  - {name: id, type: char(3)}
  - {name: name, type: char(20)}
)yaml");
    DataWindow form(dwtest::define(R"yaml(
select: SELECT code, code AS code2, name FROM unit
columns:
  - {name: code, type: char(3), edit: {style: dddw, child: d_update_cities, display: name, data: id}}
  - {name: code2, type: char(3), computed: true,
     edit: {style: dddw, child: D_UPDATE_CITIES, display: name, data: id}}
  - {name: name, type: char(20)}
)yaml"));
    int reads = 0;
    form.drop_down("code")->events.retrievestart = [&] {
        ++reads;
        return 0;
    };
    EXPECT_EQ(form.drop_down("code"), form.drop_down("code2"));
    form.set_trans_object(db.sqlca);
    ASSERT_EQ(form.retrieve(), 3);
    EXPECT_EQ(reads, 1);
    form.set_item(1, "code", Value("31"));
    form.set_item(1, "code2", Value("11"));
    EXPECT_EQ(form.display_text(1, "code"), "上海");
    EXPECT_EQ(form.display_text(1, "code2"), "北京");
    // A script's child is the column's own: filtering it leaves the other column's list whole.
    DataWindow* own = form.get_child("code2");
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, form.drop_down("code"));
    EXPECT_EQ(own, form.drop_down("code2"));
    EXPECT_EQ(own->row_count(), 2);
    own->set_filter("id = '31'");
    own->filter();
    EXPECT_EQ(form.display_text(1, "code2"), "11");
    EXPECT_EQ(form.display_text(1, "code"), "上海");
    EXPECT_EQ(form.get_child("code")->row_count(), 2);
    EXPECT_EQ(form.get_child("code2"), own);
}

TEST_F(Update, WithoutTransactionOrObjectNothingIsReadOrWritten) {
    DataWindow none;
    EXPECT_EQ(none.retrieve(), -1);
    EXPECT_EQ(none.update(), -1);
    DataWindow loose(dwtest::define(kUnits));
    EXPECT_EQ(loose.retrieve("%"), -1);
    loose.set_trans_object(db.sqlca);
    loose.set_data_object("d_no_such_object");  // drops the transaction with the object
    EXPECT_EQ(loose.retrieve("%"), -1);
}
