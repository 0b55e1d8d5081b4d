// The two certificate layouts retrieved by themselves: what their computed fields make of
// nulls, empty texts, quotation marks and the text sequence number.
#include <gtest/gtest.h>

#include <string>

#include "runtime/base/datetime.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"
#include "tests/support/app_fixture.h"

namespace {

// Keeps one row of cgwcr, rank 2, in a fresh database with the clock stopped. Members are
// destroyed in reverse order: the DataWindow goes before the transaction it was given, and both go
// before the AppRun whose directory the database was opened in.
class CertificateLayouts : public testing::Test {
  protected:
    void SetUp() override {
        // The layouts' date fields read this clock, so "day" is 7 on any run; TearDown releases it
        // again for later tests.
        rt::set_fixed_now(*rt::DateTime::parse("2024-05-07 09:00:00"));
        sqlca.dbms = "SQLite";
        sqlca.database = "vemo9.db";
        ASSERT_EQ(sqlca.connect(r.dir), 0) << sqlca.sqlerrtext();
        // The doubled quote is SQL for a single one, so the stored name is 王'五; the work unit
        // carries Chinese quotation marks.
        r.sql(
            "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180, item_185) "
            "VALUES ('2017000001', '110', 2, '王''五', '“某”研究所')");
    }
    void TearDown() override {
        sqlca.disconnect();
        rt::clear_fixed_now();
    }
    // d_cgzs2 retrieved for sequence number `rank` and approved number `number`.
    rt::dw::DataWindow& person(const std::string& rank, const rt::Value& number) {
        dw.set_data_object("d_cgzs2");
        dw.set_trans_object(sqlca);
        // The blanks around 北京市, 王'五 and 3 are there on purpose: the tests expect these texts back
        // trimmed.
        dw.retrieve("2017000001", "110", " 北京市 ", number, "成果", "单位", "机关", " 王'五 ",
                    rank, " 3 ");
        return dw;
    }
    vemo9test::AppRun r;
    rt::db::Transaction sqlca;
    rt::dw::DataWindow dw;
};

TEST_F(CertificateLayouts, PersonFoundByTextSequenceNumber) {
    // The text "2" meets the integer 2; the empty text finds no person.
    ASSERT_EQ(person("2", rt::Value()).row_count(), 1);
    EXPECT_EQ(dw.get_item_string(1, "item_185").to_text(), "“某”研究所");
    EXPECT_EQ(dw.get_item_string(1, "vitem_180").to_text(), "王'五");
    EXPECT_EQ(dw.get_item_string(1, "vcity").to_text(), "北京市");
    EXPECT_EQ(dw.get_item_string(1, "vmax").to_text(), "3");
    // A null approved number prints as 16 blanks, while the empty text passed further down stays
    // empty.
    EXPECT_EQ(dw.get_item_string(1, "vitem_120").to_text(), std::string(16, ' '));
    EXPECT_EQ(dw.get_item_number(1, "day").as_long(), 7);
    EXPECT_EQ(person("", rt::Value()).row_count(), 0);
    ASSERT_EQ(person("2", rt::Value("")).row_count(), 1);
    EXPECT_EQ(dw.get_item_string(1, "vitem_120").to_text(), "");
}

TEST_F(CertificateLayouts, NullAchievementNameGivesNullSentence) {
    r.sql(
        "INSERT INTO vemo (item_4, item_dqdm, item_cglb, item_120) "
        "VALUES ('2017000001', '110', '1', '')");
    // The stored row names no achievement, so the null spreads through the whole sentence of
    // vtitle. Its item_120 is an empty text, not null, and therefore gives no 16 blanks.
    dw.set_data_object("d_cgzs1_a");
    dw.set_trans_object(sqlca);
    ASSERT_EQ(dw.retrieve("2017000001", "110", "甲", "", "", "", "", "", "机关", "北京市"), 1);
    EXPECT_TRUE(dw.get_item_string(1, "vtitle").is_null());
    EXPECT_EQ(dw.get_item_string(1, "vitem_120").to_text(), "");
    EXPECT_EQ(dw.get_item_string(1, "jhwcdw1").to_text(), "甲");
}

}  // namespace
