// The shipped rows that the system's logic relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "schema_fixture.h"

namespace schema_test {
namespace {

class ShippedRows : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(db.load_schema(), ""); }
    std::vector<std::string> codes(const std::string& list) {
        return db.texts("select xxdm from zdxx where zddm = '" + list + "' order by sort");
    }
    Db db;
};

TEST_F(ShippedRows, RegistrationTypesAreTheTwoTheLogicTests) {
    EXPECT_EQ(
        db.texts("select xxdm || '=' || xxmc from zdxx where zddm = 'unit_level' order by xxdm"),
        (std::vector<std::string>{"1=管理机构", "2=成果完成单位"}));
}

TEST_F(ShippedRows, CodeListsHoldTheCodesTheRulesName) {
    struct Case {
        const char* list;
        std::vector<std::string> codes;  // in list order
    };
    const Case cases[] = {
        {"item_cglb", {"1", "2", "3"}},
        {"item_62", {"1", "2", "3", "4", "9"}},
        {"item_32", {"1", "4", "5", "2", "3"}},
        {"item_161", {"1", "6", "7"}},
        {"item_51", {"1", "3", "9"}},
        {"item_51_1", {"1", "2", "3"}},
        {"patent_st", {"1", "2"}},
        {"patent_ty", {"1", "2", "3"}},
        {"zhxqyx", {"0", "1"}},
        {"item_126", {"01", "02", "03", "05", "06", "07", "08", "09", "10", "19"}},
        {"item_33", {"2", "3", "4", "5"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(c.list), c.codes) << c.list;
    // "9" means other where a form shows an explanation field beside the choice.
    for (const char* list : {"item_123", "ncqzhfs", "zytj"}) {
        auto got = codes(list);
        EXPECT_NE(std::find(got.begin(), got.end(), "9"), got.end()) << list;
    }
    EXPECT_EQ(db.texts("select xxmc from zdxx where zddm = 'item_183' and xxdm = '1'"),
              std::vector<std::string>{"院士"});
    // The reason codes' first digit is their category, a code of item_32_1.
    for (const auto& code : codes("item_160")) {
        EXPECT_EQ(db.count("select count(*) from zdxx where zddm = 'item_32_1' and xxdm = '" +
                           code.substr(0, 1) + "'"),
                  1)
            << code;
    }
}

TEST_F(ShippedRows, EveryHelpKeyHasAText) {
    const std::vector<std::string> keys = {
        "w_main",           "w_ini",          "w_glrz",         "w_vuzo",       "w_vuzo_yy_cggk",
        "w_vuzo_rj_cggk",   "w_vuzo_lxpj",    "w_vuzo_rj_lxpj", "w_vuzo_zscq",  "w_vuzo_dywcdw_yy",
        "w_vuzo_dywcdw_rj", "w_vuzo_jdwyh",   "w_vuzo_hzwcdw",  "w_vuzo_cgwcr", "w_vuzo_zlqk",
        "w_vuzo_pjnr",      "w_find",         "w_unit",         "w_sjdc",       "w_sjdr_copy",
        "w_query",          "w_query_detail", "w_tjbb",         "w_tjbb_sb",    "w_vemo_printzs",
        "w_query_tj",       "w_sjbf",         "w_sjhf"};
    for (const auto& k : keys) {
        auto help = db.texts("select help from window_h_t where windowname = '" + k + "'");
        ASSERT_EQ(help.size(), 1u) << k;
        EXPECT_GT(help[0].size(), 40u) << k;
        EXPECT_EQ(db.count("select count(*) from window_h_t where windowname = '" + k +
                           "' and title is not null"),
                  1)
            << k;
    }
    EXPECT_EQ(db.count("select count(*) from window_h_t"), static_cast<long long>(keys.size()));
}

TEST_F(ShippedRows, RequiredFieldsNameColumnsOfTheirForms) {
    const struct {
        const char* form;
        const char* table;
        std::vector<std::string> fields;  // in checking order
    } forms[] = {{"d_userid", "userid", {"unit_name", "unit_level", "unit_code"}},
                 {"d_userlist", "userlist", {"unit_code", "unit_name"}}};
    for (const auto& f : forms) {
        EXPECT_EQ(db.texts(std::string("select fddm from cgbtb where dwname = '") + f.form +
                           "' order by xh"),
                  f.fields)
            << f.form;
        std::set<std::string> columns;
        for (const auto& c : db.columns(f.table))
            columns.insert(c.name);
        for (const auto& name : f.fields)
            EXPECT_TRUE(columns.count(name)) << f.form << " " << name;
        // Both keys are required, so that a save never meets the database's refusal of a null key.
        for (const auto& c : db.columns(f.table)) {
            if (c.pk) {
                EXPECT_NE(std::find(f.fields.begin(), f.fields.end(), c.name), f.fields.end());
            }
        }
    }
    EXPECT_EQ(db.count("select count(*) from cgbtb where trim(fdmc) = '' or fdmc is null"), 0);
}

TEST_F(ShippedRows, SearchStatementsCompleteWithLike) {
    Db probe;
    ASSERT_EQ(probe.load_schema(), "");
    ASSERT_EQ(probe.run("insert into vemo (item_4, item_dqdm, item_3, item_9) values "
                        "('2004000001', '035', '新型材料', '甲单位'),"
                        "('2004000002', '035', '工艺', '乙单位')"),
              "");
    const auto columns = db.texts("select column_name from s_sql order by column_name");
    EXPECT_EQ(columns.size(), 8u);
    for (const auto& c : columns) {
        const auto sql = db.texts("select s_sql from s_sql where column_name = '" + c + "'").at(0);
        sqlite3_stmt* st = nullptr;
        const std::string full = sql + " like ?";
        ASSERT_EQ(sqlite3_prepare_v2(probe.handle(), full.c_str(), -1, &st, nullptr), SQLITE_OK)
            << full << ": " << sqlite3_errmsg(probe.handle());
        ASSERT_EQ(sqlite3_column_count(st), 2) << full;
        EXPECT_STREQ(sqlite3_column_name(st, 0), "item_4");
        EXPECT_STREQ(sqlite3_column_name(st, 1), "item_dqdm");
        sqlite3_bind_text(st, 1, "%材料%", -1, SQLITE_TRANSIENT);
        std::vector<std::string> found;
        while (sqlite3_step(st) == SQLITE_ROW) {
            found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        if (c == "item_3") {
            EXPECT_EQ(found, std::vector<std::string>{"2004000001"});
        }
    }
}

TEST_F(ShippedRows, ClassificationTreesAndProvinces) {
    for (const char* t : {"xkfl", "ztflh", "gxjs"}) {
        SCOPED_TRACE(t);
        EXPECT_GT(db.count(std::string("select count(*) from ") + t), 10);
        // Only the first level is shipped: no node offers children it does not have.
        EXPECT_EQ(db.count(std::string("select count(*) from ") + t +
                           " where level <> '1' or endlevel <> 0 or dm1 is not null"),
                  0);
    }
    EXPECT_EQ(db.count("select count(*) from province"), 34);
    EXPECT_EQ(db.count("select count(*) from province where length(province_id) <> 3 or "
                       "trim(province_name) = ''"),
              0);
    EXPECT_EQ(db.texts("select province_name from province where province_id = '110'"),
              std::vector<std::string>{"北京市"});
    // The high-tech tree is the list the records code their high-tech fields with.
    EXPECT_EQ(db.count("select count(*) from gxjs g join zdxx z on z.zddm = 'item_124_1' and "
                       "z.xxdm = g.xxdm and z.xxmc = g.xxmc"),
              db.count("select count(*) from gxjs"));
}

TEST_F(ShippedRows, NoPasswordIsShipped) {
    EXPECT_EQ(db.count("select count(*) from vemoadm"), 0);
    EXPECT_EQ(db.count("select count(*) from inipw"), 0);
}

}  // namespace
}  // namespace schema_test
