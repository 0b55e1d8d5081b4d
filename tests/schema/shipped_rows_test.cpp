// The shipped rows that the system's logic relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "schema_fixture.h"

namespace schema_test {
namespace {

// Checks the shipped rows against the codes, keys and statements that the program's logic depends
// on. The fixture loads the schema into a new database before each test, and the tests then query
// that database and compare whole lists, so an extra row usually fails as surely as a missing one.
// The check of the code tables, code_table_faults, takes its database as a parameter. It therefore
// runs on the shipped rows, where it must return nothing, and on databases broken on purpose,
// where it must return exactly the expected faults. named_row_codes supplies both the codes it
// requires and the small template those broken databases start from.
class ShippedRows : public testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no test reports missing rows when
    // the real trouble is a schema that did not load.
    void SetUp() override { ASSERT_EQ(db.load_schema(), ""); }
    // The codes come in the order of the sort column, not by code value. The list name is pasted
    // into the SQL text, so it must hold no quote. An unknown list gives an empty vector, not an
    // error.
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

// The comparison covers order as well as content: item_32 must come out as 1, 4, 5, 2, 3, so
// renumbering its sort column fails here even when no code changes.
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
        // A code starting with "2" needs exactly one row "2" in item_32_1. A count of 0 means the
        // category is missing, 2 that it is ambiguous.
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
        // The size must be asserted fatally before help[0] is read, because a key without a row
        // gives an empty vector.
        auto help = db.texts("select help from window_h_t where windowname = '" + k + "'");
        ASSERT_EQ(help.size(), 1u) << k;
        EXPECT_GT(help[0].size(), 40u) << k;
        EXPECT_EQ(db.count("select count(*) from window_h_t where windowname = '" + k +
                           "' and title is not null"),
                  1)
            << k;
    }
    // Each key was found exactly once above, so an equal total proves that the table holds no help
    // text for a window outside the list. A new help row therefore needs its key added here.
    EXPECT_EQ(db.count("select count(*) from window_h_t"), static_cast<long long>(keys.size()));
}

TEST_F(ShippedRows, RequiredFieldsNameColumnsOfTheirForms) {
    const struct {
        const char* form;
        const char* table;
        std::vector<std::string> fields;  // in checking order
    } forms[] = {{"d_userid", "userid", {"unit_name", "unit_level", "unit_code"}},
                 {"d_userlist", "userlist", {"unit_code", "unit_name"}}};
    // Ordering by xh makes this a check of the sequence too: d_userlist must ask for unit_code
    // before unit_name.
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
    // The null test stands apart because trim(null) = '' yields null in SQL, which would not count
    // the row.
    EXPECT_EQ(db.count("select count(*) from cgbtb where trim(fdmc) = '' or fdmc is null"), 0);
}

TEST_F(ShippedRows, SearchStatementsCompleteWithLike) {
    // The sample records go into a second database, so the fixture's own stays as shipped. The
    // statements are read from db and run on probe, which has the same schema.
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
        // A shipped statement has to end with the expression to be searched, since the operator
        // and its one parameter are appended here. Any trailing clause would make the prepare
        // below fail.
        const std::string full = sql + " like ?";
        ASSERT_EQ(sqlite3_prepare_v2(probe.handle(), full.c_str(), -1, &st, nullptr), SQLITE_OK)
            << full << ": " << sqlite3_errmsg(probe.handle());
        ASSERT_EQ(sqlite3_column_count(st), 2) << full;
        EXPECT_STREQ(sqlite3_column_name(st, 0), "item_4");
        EXPECT_STREQ(sqlite3_column_name(st, 1), "item_dqdm");
        // The pattern matches 新型材料 but not 工艺, so a search on item_3 finds the first record alone.
        // For the other columns the result is not compared; they only have to prepare and return
        // the two expected columns.
        sqlite3_bind_text(st, 1, "%材料%", -1, SQLITE_TRANSIENT);
        std::vector<std::string> found;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The pointer from sqlite3_column_text is valid only until the next step, so the text
            // is copied into the vector at once.
            found.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        if (c == "item_3") {
            EXPECT_EQ(found, std::vector<std::string>{"2004000001"});
        }
    }
}

// For gxjs, the join with item_124_1 has to match on code and name together. A tree row whose name
// differs from the list's drops out of the join and makes its count smaller than the table's.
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

// The row codes that the statistics computation names one by one.
std::vector<std::string> named_row_codes() {
    std::vector<std::string> named = {"CRY021", "CRY036", "CJB01", "CLB01"};
    // Yields CRY011 to CRY016 and CSP01 to CSP06. The loops below add CJB011 to CJB017 and CJD01
    // to CJD03, which makes 26 codes with the four above.
    for (int i = 1; i <= 6; ++i) {
        named.push_back("CRY01" + std::to_string(i));
        named.push_back("CSP0" + std::to_string(i));
    }
    for (int i = 1; i <= 7; ++i)
        named.push_back("CJB01" + std::to_string(i));
    for (int i = 1; i <= 3; ++i)
        named.push_back("CJD0" + std::to_string(i));
    return named;
}

// What the readers of the code tables rely on, as a list of the rows that break it (empty when
// all hold): the trees' levels, ancestors and open marks, the report template's keys and row
// codes, and the audit rules' grammar.
std::vector<std::string> code_table_faults(Db& db) {
    std::vector<std::string> faults;
    // Turns each text a select returns into one fault, such as "xkfl orphan: 99901", so every
    // select passed here must pick the rows that break its rule.
    auto each = [&](const std::string& what, const std::string& select) {
        for (const auto& row : db.texts(select))
            faults.push_back(what + ": " + row);
    };
    each("item_191 name twice",
         "select xxmc from zdxx where zddm = 'item_191' group by xxmc having count(*) > 1");
    // A level 3 node is checked twice: dm1 against the nodes of level 1 and dm2 against those of
    // level 2. A null ancestor matches nothing and is reported as an orphan. The endlevel select
    // compares two truth values, so it reports a node marked open without children as well as one
    // with children that is not marked.
    for (const std::string t : {"xkfl", "ztflh"}) {
        each(t + " level", "select xxdm from " + t + " where level not in ('1','2','3','4')");
        // A node of level k names its ancestors on the levels 1 to k-1, each a node there.
        for (int k = 2; k <= 4; ++k) {
            for (int j = 1; j < k; ++j) {
                const std::string dm = "dm" + std::to_string(j);
                each(t + " orphan", "select n.xxdm from " + t + " n where n.level = '" +
                                        std::to_string(k) + "' and not exists (select 1 from " + t +
                                        " a where a.level = '" + std::to_string(j) +
                                        "' and trim(a.xxdm) = trim(n." + dm + "))");
            }
        }
        // endlevel 1 exactly on the nodes that have children.
        each(t + " endlevel",
             "select p.xxdm from " + t + " p where (ifnull(p.endlevel, 0) = 1) <> exists (" +
                 "select 1 from " + t +
                 " c where c.level = cast(p.level + 1 as text) and "
                 "trim(case p.level when '1' then c.dm1 when '2' then c.dm2 else c.dm3 end) = "
                 "trim(p.xxdm))");
    }
    each("vemo_report xh twice", "select xh from vemo_report group by xh having count(*) > 1");
    for (const auto& key : db.texts("select trim(tjtj) from vemo_report where trim(ifnull(tjtj, "
                                    "'')) <> ''")) {
        // Accepts a column name alone or with a value, such as item_51 or item_51=3. The whole key
        // must match, so the blank in "item 51=3" is enough to refuse it.
        static const std::regex forms("[a-z][a-z0-9_]*(=([0-9A-Za-z]+|HJ))?");
        if (!std::regex_match(key, forms)) faults.push_back("vemo_report tjtj: " + key);
    }
    // With an empty template there are no row codes to compare with. The named codes are then not
    // demanded, and operands outside "H" rules only have to be something other than a comparison
    // sign.
    const bool template_ships = db.count("select count(*) from vemo_report") > 0;
    std::set<std::string> codes;
    for (const auto& bh : db.texts("select trim(bh) from vemo_report where bh is not null"))
        codes.insert(bh);
    if (template_ships) {
        const auto named = named_row_codes();
        for (const auto& code : named)
            if (!codes.count(code)) faults.push_back("vemo_report lacks " + code);
    }
    // A rule is operands joined by signs around one comparison ("*": sums on both sides of
    // "="); an operand is a number column in "H" rules, a row code otherwise.
    static const std::set<std::string> columns = {"hj",     "dlkyjg", "dzyx", "qy",
                                                  "kyzzqy", "yljg",   "qt"};
    static const std::set<std::string> comparisons = {"=", ">=", "<=", ">", "<", "<>"};
    for (const auto& rule : db.texts("select lb || '|' || tj from shdmb where shbmc = "
                                     "'vemo_report'")) {
        // The select joined both columns with '|', and the first one splits them again, so lb must
        // not contain that character itself.
        const std::string lb = rule.substr(0, rule.find('|'));
        std::vector<std::string> tokens;
        std::istringstream in(rule.substr(rule.find('|') + 1));
        // Tokens are split at white space alone, so "hj>=qy" would be a single token and fail the
        // minimum of three.
        for (std::string t; in >> t;)
            tokens.push_back(t);
        auto operand = [&](const std::string& t) {
            return lb == "H"         ? columns.count(t) > 0
                   : !template_ships ? !t.empty() && !comparisons.count(t)
                                     : codes.count(t) > 0;
        };
        // Operands sit at the even positions and signs between them, so a valid rule has an odd
        // number of tokens. "hj >= qy +" has four and is refused before the loop.
        bool good =
            (lb == "H" || lb == "Z" || lb == "*") && tokens.size() >= 3 && tokens.size() % 2 == 1;
        int compared = 0;
        for (std::size_t i = 0; good && i < tokens.size(); ++i) {
            if (i % 2 == 0) {
                good = operand(tokens[i]);
            } else if (comparisons.count(tokens[i])) {
                ++compared;
                // In "H" and "Z" rules the comparison must be the second token, leaving one
                // operand on the left. A "*" rule may have its "=" at any sign position, as in
                // "CRY011 + CRY012 = CRY013 - CJD01", where it is token 3 counted from 0.
                good = lb == "*" ? tokens[i] == "=" : i == 1;
            } else {
                good = tokens[i] == "+" || tokens[i] == "-";
            }
        }
        // The count also catches rules without a comparison: "hj + qy" passes every step of the
        // loop but leaves compared at 0.
        if (!good || compared != 1) faults.push_back("shdmb rule: " + rule);
    }
    return faults;
}

TEST_F(ShippedRows, EveryCodeListTheFormsSelectShips) {
    const std::vector<std::string> lists = {
        "dwzhzczc", "hzzhfs",    "item_1",   "item_123",  "item_124_1", "item_125",   "item_125_1",
        "item_126", "item_16",   "item_161", "item_181",  "item_183",   "item_184",   "item_188",
        "item_191", "item_198",  "item_2",   "item_200",  "item_201",   "item_21",    "item_21_l",
        "item_210", "item_300",  "item_304", "item_305",  "item_305_l", "item_32",    "item_32_1",
        "item_33",  "item_46",   "item_47",  "item_51",   "item_51_1",  "item_51_l",  "item_53",
        "item_62",  "item_cglb", "ncqzhfs",  "patent_st", "patent_ty",  "unit_level", "yfryzt",
        "yyxg",     "zhjlbc",    "zhxqyx",   "zhzfzc",    "zlxxxcy",    "zytj"};
    for (const auto& list : lists)
        EXPECT_FALSE(codes(list).empty()) << list;
    EXPECT_EQ(code_table_faults(db), std::vector<std::string>{});
}

// Proves that the check can fail. The last case mixes in two rows that must stay unreported: a
// valid "*" rule, and a malformed rule under another shbmc, which the check does not read.
TEST_F(ShippedRows, TheCodeTableCheckFindsBrokenRows) {
    const struct {
        const char* rows;
        std::vector<std::string> faults;
    } cases[] = {
        {"insert into xkfl (level, xxdm, xxmc, dm1, endlevel) values ('2', '99901', '孤', '999', "
         "0)",
         {"xkfl orphan: 99901"}},
        {"insert into ztflh (level, xxdm, xxmc, endlevel) values ('1', 'Q9', '无子', 1)",
         {"ztflh endlevel: Q9"}},
        {"insert into ztflh (level, xxdm, xxmc) values ('5', 'Q8', '五级')", {"ztflh level: Q8"}},
        {"insert into zdxx (zddm, xxdm, xxmc) values ('item_191', '8', '委员')",
         {"item_191 name twice: 委员"}},
        {"insert into vemo_report (xh, bh, tjtj) values ('900', 'X1', 'item 51=3')",
         {"vemo_report tjtj: item 51=3"}},
        {"delete from vemo_report where bh = 'CSP06'", {"vemo_report lacks CSP06"}},
        {"insert into shdmb (shbmc, tj, lb) values ('vemo_report', 'hj >= qy +', 'H'),"
         "('vemo_report', 'hj = xx', 'H'), ('vemo_report', 'a = b = c', 'Z'),"
         "('other', 'not a rule', 'H'), ('vemo_report', 'CRY011 + CRY012 = CRY013 - CJD01', '*')",
         {"shdmb rule: H|hj = xx", "shdmb rule: H|hj >= qy +", "shdmb rule: Z|a = b = c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Each case gets its own database, so the damage of one cannot show up among the faults of
        // the next.
        Db broken;
        ASSERT_EQ(broken.load_schema(), "");
        // A template that carries every row code the computation names, keyed as it keys them,
        // in place of the shipped one, and no rules but the case's.
        ASSERT_EQ(broken.run("delete from vemo_report"), "");
        // Shipped rules may name row codes that the small template lacks, and those would be
        // reported beside the case's own faults.
        ASSERT_EQ(broken.run("delete from shdmb"), "");
        const auto named = named_row_codes();
        // The xh values run from 100 to 125, clear of the 900 that a case inserts. The keys
        // alternate between the two forms: i = 0 gives item_51=HJ, i = 13 gives item_51=3.
        for (std::size_t i = 0; i < named.size(); ++i) {
            ASSERT_EQ(
                broken.run("insert into vemo_report (xh, bh, tjtj) values ('" +
                           std::to_string(100 + i) + "', '" + named[i] + "', '" +
                           (i % 2 ? "item_51=" + std::to_string(i % 10) : "item_51=HJ") + "')"),
                "");
        }
        // Has to come after the template is filled: the deletion of CSP06 needs a row to remove,
        // and rules inserted earlier would have been deleted.
        ASSERT_EQ(broken.run(c.rows), "");
        auto faults = code_table_faults(broken);
        // The selects behind the faults have no fixed order, so both sides are compared sorted.
        // The expected lists must be written in that order.
        std::sort(faults.begin(), faults.end());
        EXPECT_EQ(faults, c.faults);
    }
}

// Whatever the schema files put into these tables would be the same in every new database, so both
// must be empty after loading.
TEST_F(ShippedRows, NoPasswordIsShipped) {
    EXPECT_EQ(db.count("select count(*) from vemoadm"), 0);
    EXPECT_EQ(db.count("select count(*) from inipw"), 0);
}

}  // namespace
}  // namespace schema_test
