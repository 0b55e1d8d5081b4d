// The whole shipped schema: every file loads in manifest order on a new database, every table the
// system uses is there, keys refuse null, and all text is storable in GBK.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "runtime/base/gbk.h"
#include "runtime/sys/resources.h"
#include "schema_fixture.h"

namespace schema_test {
namespace {

namespace fs = std::filesystem;

const fs::path kSchemaDir = fs::path(TEST_SOURCE_DIR) / ".." / ".." / "schema";

std::vector<std::string> manifest() {
    std::ifstream in(kSchemaDir / "manifest.txt");
    std::vector<std::string> files;
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') files.push_back(line);
    }
    return files;
}

TEST(Schema, LoadsOnANewDatabaseInManifestOrder) {
    const auto files = manifest();
    ASSERT_FALSE(files.empty());
    std::vector<std::string> embedded;
    for (const auto& r : rt::sys::resources("schema"))
        embedded.emplace_back(r.name);
    EXPECT_EQ(embedded, files);
    EXPECT_EQ(files.front(), "record_tables.sql");

    std::set<std::string> listed(files.begin(), files.end());
    for (const auto& e : fs::recursive_directory_iterator(kSchemaDir)) {
        if (e.path().extension() != ".sql") continue;
        auto rel = fs::relative(e.path(), kSchemaDir).generic_string();
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in the manifest";
    }

    Db db;
    EXPECT_EQ(db.load_schema(), "");
}

TEST(Schema, HasEveryTableTheSystemUses) {
    Db db;
    ASSERT_EQ(db.load_schema(), "");
    const std::vector<std::string> expected = {
        // record tables
        "cgwcdw", "cgwcr", "dcqkk", "jdwyhmd", "vemo", "vemo_dmtj", "zlqk",
        // shell and registration
        "inipw", "province", "userid", "userlist", "vemoadm", "window_h_t",
        // record list, units
        "cgbtb", "gxjs", "unit", "unitexpert", "userlist_lr",
        // code tables and plan classes
        "dfjhzdxx", "ktly_gjjh", "lsbw", "shdmb", "vemo_report", "xkfl", "zdxx", "ztflh",
        // record package import
        "cgsanf", "s_sql", "unit_ready", "unitcode2max", "unitexpertmax", "vemo_pc",
        // query workbench and its outputs, statistics
        "djh_max", "dwsx_qyjjlx", "gbitem", "ktly_gjjh_new", "tjzdxx", "vemo_cxtj", "vemodbf",
        "zbmc", "vemo_report_result"};
    auto tables = db.tables();
    std::set<std::string> have(tables.begin(), tables.end());
    for (const auto& t : expected)
        EXPECT_TRUE(have.count(t)) << t;
    EXPECT_EQ(tables.size(), expected.size()) << "a table nobody uses";
    EXPECT_EQ(db.texts("select type from sqlite_master where name = 'vemo_query'"),
              std::vector<std::string>{"view"});
    EXPECT_EQ(db.texts("select name from sqlite_master where type = 'index' and "
                       "tbl_name = 'vemo_report_result'"),
              std::vector<std::string>{"vemo_report_x"});
}

TEST(Schema, KeyColumnsRefuseNull) {
    // SQLite lets a NULL into a primary key column that is not declared NOT NULL.
    Db db;
    ASSERT_EQ(db.load_schema(), "");
    for (const auto& t : db.tables()) {
        for (const auto& c : db.columns(t)) {
            if (c.pk) {
                EXPECT_TRUE(c.not_null) << t << "." << c.name;
            }
            EXPECT_FALSE(c.has_default) << t << "." << c.name;
        }
    }
}

TEST(Schema, EveryTextHasAGbkForm) {
    for (const auto& r : rt::sys::resources("schema")) {
        EXPECT_TRUE(rt::gbk::encodable(r.data)) << r.name << ": " << *rt::gbk::refusal(r.data);
    }
}

TEST(Schema, ShippedValuesFitTheirColumns) {
    // char(n) holds n GBK bytes; numbers are numbers. The runtime refuses anything else, so a
    // shipped row that breaks this could never be edited or exported.
    Db db;
    ASSERT_EQ(db.load_schema(), "");
    const std::regex text_type(R"((?:var)?char\((\d+)\))", std::regex::icase);
    const std::regex number_type(R"(numeric\(\d+,\d+\)|integer)", std::regex::icase);
    long long checked = 0;
    for (const auto& t : db.tables()) {
        for (const auto& c : db.columns(t)) {
            std::smatch m;
            const std::string select = "select \"" + c.name + "\" from \"" + t + "\"";
            if (std::regex_match(c.type, m, text_type)) {
                const auto n = std::stoul(m[1]);
                for (const auto& v : db.texts(select + " where \"" + c.name + "\" is not null")) {
                    EXPECT_TRUE(rt::gbk::fits(v, n))
                        << t << "." << c.name << " " << c.type << ": " << v;
                    ++checked;
                }
            } else if (std::regex_match(c.type, number_type)) {
                EXPECT_EQ(db.count("select count(*) from \"" + t + "\" where typeof(\"" + c.name +
                                   "\") not in ('integer', 'real', 'null')"),
                          0)
                    << t << "." << c.name;
            }
        }
    }
    EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace schema_test
