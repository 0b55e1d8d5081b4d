// The record tables against their definition: names, column order, declared types, not-null,
// primary keys and the six indexes of vemo, read from SQLite's catalogue; and the initialisation's
// use of the file, which drops the seven tables and runs it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "schema_fixture.h"

namespace schema_test {
namespace {

struct Expected {
    const char* table;
    std::vector<Column> columns;
};

Column col(const char* name, const char* type, bool not_null, int pk) {
    return {name, type, not_null, pk, false};
}

// The seven record tables as the register defines them, in their order of creation.
const std::vector<Expected>& expected_tables() {
    static const std::vector<Expected> tables = [] {
        struct Row {
            const char* name;
            const char* type;
            bool not_null;
            int pk;
        };
        struct Def {
            const char* table;
            std::vector<Row> rows;
        };
        const std::vector<Def> defs = {
            {"vemo",
             {{"item_1", "char(1)", false, 0},
              {"item_110", "char(1)", false, 0},
              {"item_12", "char(12)", false, 0},
              {"item_12_1", "char(12)", false, 0},
              {"item_120", "char(30)", false, 0},
              {"item_121", "date", false, 0},
              {"item_123", "char(2)", false, 0},
              {"item_124_1", "char(15)", false, 0},
              {"item_125", "char(15)", false, 0},
              {"item_125_1", "char(7)", false, 0},
              {"item_126", "char(50)", false, 0},
              {"item_13", "long varchar", false, 0},
              {"item_13_1", "long varchar", false, 0},
              {"item_13_2", "long varchar", false, 0},
              {"item_13_3", "long varchar", false, 0},
              {"item_14", "char(200)", false, 0},
              {"item_16", "char(1)", false, 0},
              {"item_2", "char(1)", false, 0},
              {"item_200", "char(15)", false, 0},
              {"item_210", "char(1)", false, 0},
              {"item_3", "char(140)", false, 0},
              {"item_33", "char(1)", false, 0},
              {"item_4", "char(10)", true, 1},
              {"item_420", "char(20)", false, 0},
              {"item_8", "char(22)", false, 0},
              {"item_127", "char(80)", false, 0},
              {"item_201", "char(1)", false, 0},
              {"item_37", "char(100)", false, 0},
              {"item_38", "char(6)", false, 0},
              {"item_39", "char(50)", false, 0},
              {"item_40", "char(30)", false, 0},
              {"item_41", "char(50)", false, 0},
              {"item_41_1", "char(20)", false, 0},
              {"item_41_2", "char(50)", false, 0},
              {"item_41_3", "char(2)", false, 0},
              {"item_60", "char(100)", false, 0},
              {"item_61", "char(80)", false, 0},
              {"item_62", "char(1)", false, 0},
              {"item_63", "char(3)", false, 0},
              {"item_64", "char(3)", false, 0},
              {"item_9", "char(140)", false, 0},
              {"item_32", "char(3)", false, 0},
              {"item_32_1", "char(10)", false, 0},
              {"item_34", "char(14)", false, 0},
              {"item_45", "integer", false, 0},
              {"item_46", "char(2)", false, 0},
              {"item_47", "char(2)", false, 0},
              {"item_300", "char(1)", false, 0},
              {"item_301", "char(80)", false, 0},
              {"item_302", "char(14)", false, 0},
              {"item_303", "long varchar", false, 0},
              {"item_304", "char(1)", false, 0},
              {"item_305", "char(1)", false, 0},
              {"item_306", "char(14)", false, 0},
              {"item_160", "char(30)", false, 0},
              {"item_161", "char(10)", false, 0},
              {"item_163", "char(4)", false, 0},
              {"item_151", "numeric(9,2)", false, 0},
              {"item_152", "numeric(9,2)", false, 0},
              {"item_153", "numeric(9,2)", false, 0},
              {"item_150", "numeric(5,0)", false, 0},
              {"item_140", "char(1)", false, 0},
              {"item_142", "numeric(9,2)", false, 0},
              {"item_143", "numeric(9,2)", false, 0},
              {"item_141", "numeric(9,2)", false, 0},
              {"item_162", "numeric(9,2)", false, 0},
              {"item_130", "char(80)", false, 0},
              {"item_133", "long varchar", false, 0},
              {"item_21", "char(1)", false, 0},
              {"item_22", "char(50)", false, 0},
              {"item_131", "char(1)", false, 0},
              {"item_51", "char(20)", false, 0},
              {"item_52", "char(80)", false, 0},
              {"item_53", "char(30)", false, 0},
              {"item_56", "char(30)", false, 0},
              {"item_sjdr", "char(1)", false, 0},
              {"item_sjdc", "char(1)", false, 0},
              {"item_dqdm", "char(3)", true, 2},
              {"item_cglb", "char(1)", false, 0},
              {"item_144", "numeric(9,2)", false, 0},
              {"item_145", "numeric(9,2)", false, 0},
              {"item_149", "numeric(9,2)", false, 0},
              {"item_154", "numeric(9,2)", false, 0},
              {"item_128", "char(80)", false, 0},
              {"item_15", "char(10)", false, 0},
              {"item_15_1", "char(10)", false, 0},
              {"item_142_1", "numeric(9,2)", false, 0},
              {"item_142_2", "numeric(9,2)", false, 0},
              {"item_142_3", "numeric(9,2)", false, 0},
              {"item_xh", "numeric(6,0)", false, 0},
              {"item_148", "numeric(9,2)", false, 0},
              {"item_243", "numeric(9,2)", false, 0},
              {"item_244", "numeric(9,2)", false, 0},
              {"item_51_1", "char(1)", false, 0},
              {"item_51_2", "numeric(4,0)", false, 0},
              {"item_51_3", "numeric(4,0)", false, 0},
              {"item_151_1", "numeric(9,2)", false, 0},
              {"item_152_1", "numeric(9,2)", false, 0},
              {"item_127_1", "char(140)", false, 0},
              {"item_check_status", "char(1)", false, 0},
              {"outcomebelong", "char(10)", false, 0},
              {"patent_type", "char(6)", false, 0},
              {"TLinkMan", "char(50)", false, 0},
              {"TLinkManTel", "char(50)", false, 0},
              {"TLinkManEmail", "char(80)", false, 0},
              {"cgtxxs_qt_sm_yy", "char(40)", false, 0},
              {"cgtxxs_qt_sm_rj", "char(40)", false, 0},
              {"zlxxxcy", "char(1)", false, 0},
              {"gjkjjh", "char(2)", false, 0},
              {"yjxs_qt_sm", "char(40)", false, 0},
              {"gjkjjh_qt_sm", "char(40)", false, 0},
              {"ktly_qt_sm", "char(40)", false, 0},
              {"zscqxs_qt_sm", "char(40)", false, 0},
              {"tyyyfl", "char(1)", false, 0},
              {"tyyyfl2", "char(2)", false, 0},
              {"dwsx_qt_sm", "char(40)", false, 0},
              {"hzzhfs_qt_sm", "char(40)", false, 0},
              {"hzzhfs", "char(10)", false, 0},
              {"zwzhxyzsr", "numeric(9,2)", false, 0},
              {"hzzhsr", "numeric(9,2)", false, 0},
              {"jirgzj", "numeric(9,2)", false, 0},
              {"ktlydw", "char(140)", false, 0},
              {"zhxqyx", "char(1)", false, 0},
              {"ncqzhfs", "char(1)", false, 0},
              {"ncqzhfs_qt", "char(50)", false, 0},
              {"item_52_a", "char(80)", false, 0},
              {"item_52_b", "char(80)", false, 0},
              {"item_53_a", "char(30)", false, 0},
              {"item_53_b", "char(30)", false, 0},
              {"yyxg", "char(12)", false, 0},
              {"zytj", "char(12)", false, 0},
              {"zytj_qt_sm", "char(40)", false, 0},
              {"zhzfzc", "char(20)", false, 0},
              {"dwzhzczc", "char(20)", false, 0},
              {"zhjlbc", "char(1)", false, 0},
              {"yfryzt", "char(1)", false, 0},
              {"tyshxydm", "char(36)", false, 0}}},
            {"cgwcr",
             {{"item_4", "char(10)", true, 1},
              {"item_dqdm", "char(3)", true, 2},
              {"item_187", "integer", true, 3},
              {"item_180", "char(30)", false, 0},
              {"item_181", "char(1)", false, 0},
              {"item_182", "char(14)", false, 0},
              {"item_183", "char(1)", false, 0},
              {"item_184", "char(1)", false, 0},
              {"item_185", "char(80)", false, 0},
              {"item_186", "char(160)", false, 0},
              {"item_188", "char(1)", false, 0}}},
            {"jdwyhmd",
             {{"item_4", "char(10)", true, 1},
              {"item_dqdm", "char(3)", true, 2},
              {"item_190", "integer", true, 3},
              {"item_191", "char(20)", false, 0},
              {"item_192", "char(20)", false, 0},
              {"item_193", "char(1)", false, 0},
              {"item_194", "char(14)", false, 0},
              {"item_195", "char(80)", false, 0},
              {"item_196", "char(30)", false, 0},
              {"item_197", "char(30)", false, 0},
              {"item_198", "char(1)", false, 0},
              {"item_199", "char(16)", false, 0}}},
            {"cgwcdw",
             {{"item_4", "char(10)", true, 1},
              {"item_dqdm", "char(3)", true, 2},
              {"item_176", "integer", true, 3},
              {"item_170", "char(80)", false, 0},
              {"item_171", "char(80)", false, 0},
              {"item_172", "char(6)", false, 0},
              {"item_173", "char(20)", false, 0},
              {"item_174", "char(30)", false, 0},
              {"item_175", "char(80)", false, 0}}},
            {"zlqk",
             {{"item_4", "char(10)", true, 1},
              {"item_dqdm", "char(3)", true, 2},
              {"item_no", "integer", true, 3},
              {"patent_no", "char(80)", false, 0},
              {"patent_name", "char(140)", false, 0},
              {"patent_st", "char(1)", false, 0},
              {"patent_ty", "char(1)", false, 0}}},
            {"dcqkk",
             {{"dcpc", "char(4)", true, 1},
              {"nf", "char(4)", true, 2},
              {"sj", "date", false, 0},
              {"item_4", "char(10)", true, 3},
              {"item_3", "char(140)", false, 0},
              {"item_dqdm", "char(3)", true, 4},
              {"item_120", "char(30)", false, 0},
              {"sfdc", "char(1)", false, 0}}},
            {"vemo_dmtj",
             {{"year", "char(4)", true, 1},
              {"cglb", "char(1)", true, 2},
              {"dqdm", "char(3)", true, 3},
              {"xh", "numeric(5,0)", false, 0},
              {"item_4", "char(10)", false, 0}}},
        };
        std::vector<Expected> out;
        for (const auto& d : defs) {
            Expected e{d.table, {}};
            for (const auto& r : d.rows)
                e.columns.push_back(col(r.name, r.type, r.not_null, r.pk));
            out.push_back(e);
        }
        return out;
    }();
    return tables;
}

std::vector<Index> expected_vemo_indexes() {
    return {
        {"sqlite_autoindex_vemo_1", true, "pk", {"item_4", "item_dqdm"}},
        {"vemo_cglb", false, "c", {"item_cglb"}},
        {"vemo_dqdm", false, "c", {"item_dqdm"}},
        {"vemo_item_3", false, "c", {"item_3"}},
        {"vemo_item_4", false, "c", {"item_4"}},
        {"vemo_same_name", false, "c", {"<null>", "<null>"}},  // expressions
        {"vemo_sjdc", false, "c", {"item_sjdc"}},
    };
}

// The catalogue of the seven tables: their columns and indexes.
struct Catalogue {
    std::vector<std::vector<Column>> columns;
    std::vector<std::vector<Index>> indexes;
    bool operator==(const Catalogue&) const = default;
};

Catalogue catalogue(Db& db) {
    Catalogue c;
    for (const auto& t : expected_tables()) {
        c.columns.push_back(db.columns(t.table));
        c.indexes.push_back(db.indexes(t.table));
    }
    return c;
}

void expect_record_tables(Db& db) {
    for (const auto& t : expected_tables()) {
        SCOPED_TRACE(t.table);
        auto got = db.columns(t.table);
        ASSERT_EQ(got.size(), t.columns.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i], t.columns[i]) << "column " << i + 1 << " " << t.columns[i].name;
        }
        if (std::string(t.table) == "vemo") {
            EXPECT_EQ(db.indexes(t.table), expected_vemo_indexes());
            // The same-name look-ups use this expression as it stands.
            EXPECT_EQ(db.texts("SELECT sql FROM sqlite_master WHERE name = 'vemo_same_name'"),
                      std::vector<std::string>{
                          "CREATE INDEX vemo_same_name ON vemo (trim(item_3), trim(item_9))"});
        } else if (std::string(t.table) == "dcqkk") {
            EXPECT_EQ(db.indexes(t.table),
                      (std::vector<Index>{{"dcqkk_record", false, "c", {"item_4", "item_dqdm"}},
                                          {"sqlite_autoindex_dcqkk_1",
                                           true,
                                           "pk",
                                           {"dcpc", "nf", "item_4", "item_dqdm"}}}));
        } else {
            // The primary key alone: no unique constraint, no further index.
            auto ix = db.indexes(t.table);
            ASSERT_EQ(ix.size(), 1u);
            EXPECT_EQ(ix[0].origin, "pk");
        }
    }
}

TEST(RecordTables, MatchTheirDefinition) {
    Db db;
    ASSERT_EQ(db.run(resource("record_tables.sql")), "");
    ASSERT_EQ(expected_tables().front().columns.size(), 137u);
    expect_record_tables(db);
    std::vector<std::string> names;
    for (const auto& t : expected_tables())
        names.push_back(t.table);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(db.tables(), names) << "the file creates the record tables and nothing else";
}

TEST(RecordTables, FileIsOneCreatePerStatement) {
    // The initialisation runs the file statement by statement, each ended by ";".
    const std::string sql = resource("record_tables.sql");
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t p; (p = sql.find(';', start)) != std::string::npos; start = p + 1) {
        pieces.push_back(sql.substr(start, p + 1 - start));
    }
    EXPECT_EQ(sql.find_first_not_of(" \r\n", start), std::string::npos) << "text after the last ;";
    ASSERT_EQ(pieces.size(), 14u);  // vemo, its six indexes, six more tables, dcqkk_record
    Db db;
    for (const auto& piece : pieces) {
        auto first = piece.find_first_not_of(" \r\n");
        EXPECT_EQ(piece.compare(first, 7, "CREATE "), 0) << piece;
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.handle(), piece.c_str(), -1, &st, &tail), SQLITE_OK)
            << piece << sqlite3_errmsg(db.handle());
        EXPECT_EQ(std::string(tail), "") << "more than one statement in " << piece;
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    expect_record_tables(db);
}

TEST(RecordTables, InitialisationRecreatesTheSameEmptyTables) {
    Db db;
    ASSERT_EQ(db.load_schema(), "");
    const Catalogue before = catalogue(db);
    ASSERT_EQ(
        db.run("insert into vemo (item_4, item_dqdm, item_3) values ('2004000001', '035', 'a');"
               "insert into cgwcr (item_4, item_dqdm, item_187) values ('2004000001', '035', 1);"
               "insert into vemo_dmtj (year, cglb, dqdm, xh) values ('2004', '1', '035', 1);"),
        "");
    ASSERT_EQ(db.run("drop table vemo; drop table cgwcdw; drop table cgwcr; drop table jdwyhmd;"
                     "drop table zlqk; drop table dcqkk; drop table vemo_dmtj;"),
              "");
    ASSERT_EQ(db.run(resource("record_tables.sql")), "");
    EXPECT_EQ(catalogue(db), before);
    expect_record_tables(db);
    EXPECT_EQ(db.count("select count(*) from vemo"), 0);
    EXPECT_EQ(db.count("select count(*) from cgwcr"), 0);
    EXPECT_EQ(db.count("select count(*) from vemo_dmtj"), 0);
    // The view over the record table serves the new table as it did the old one.
    auto as_view = db.columns("vemo");
    for (auto& c : as_view)
        c.not_null = false, c.pk = 0;
    EXPECT_EQ(db.columns("vemo_query"), as_view);
}

TEST(RecordTables, KeysRefuseNullAndColumnNamesIgnoreCase) {
    Db db;
    ASSERT_EQ(db.run(resource("record_tables.sql")), "");
    const char* refused[] = {
        "insert into vemo (item_4) values ('2004000001')",
        "insert into vemo (item_dqdm) values ('035')",
        "insert into cgwcr (item_4, item_dqdm) values ('2004000001', '035')",
        "insert into jdwyhmd (item_4, item_190) values ('2004000001', 1)",
        "insert into cgwcdw (item_dqdm, item_176) values ('035', 1)",
        "insert into zlqk (item_4, item_dqdm) values ('2004000001', '035')",
        "insert into dcqkk (dcpc, nf, item_4) values ('0001', '2004', '2004000001')",
        "insert into vemo_dmtj (year, cglb) values ('2004', '1')",
    };
    for (const char* sql : refused)
        EXPECT_NE(db.run(sql), "") << sql;
    EXPECT_EQ(
        db.run("insert into vemo (item_4, item_dqdm, tlinkman) values ('2004000001', '035', 'x');"
               "insert into vemo (item_4, item_dqdm) values ('2004000001', '036')"),
        "");
    EXPECT_EQ(db.texts("select TLinkMan from vemo where item_dqdm = '035'"),
              std::vector<std::string>{"x"});
    EXPECT_NE(db.run("insert into vemo (item_4, item_dqdm) values ('2004000001', '035')"), "")
        << "duplicate key";
}

}  // namespace
}  // namespace schema_test
