// The same-name overwrite: the stored records of the same trimmed name and first completing
// unit as a loaded one go, with their child and export-log rows, whatever their year, code or
// export mark; then the package is stored. A store that fails brings them all back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/records.h"
#include "tests/vemo9/import/import_fixture.h"

namespace {

using namespace importtest;
using rt::ui::Icon;

const std::vector<std::string> record_tables = {"vemo", "cgwcdw", "cgwcr",     "jdwyhmd",
                                                "zlqk", "dcqkk",  "vemo_dmtj", "cgsanf"};

// Stored: two namesakes of 甲 (another year and code, one exported), the package's own key
// under another name 乙, a record of no loaded name, and one of an empty name.
void store_namesakes(AppRun& r) {
    vemo9test::store_records(
        r, {{.item_4 = "2009000005",
             .item_dqdm = ".",
             .item_3 = rt::Value("甲"),
             .item_sjdc = "1",
             .units = 1,
             .persons = 2,
             .batches = {"1"}},
            {.item_4 = "2012000003",
             .item_dqdm = "201",
             .item_3 = rt::Value(" 甲 "),
             .item_9 = rt::Value("第一完成单位 "),
             .members = 1,
             .patents = 1},
            {.item_4 = "2010000001", .item_dqdm = ".", .item_3 = rt::Value("乙"), .persons = 1},
            {.item_4 = "2010000002", .item_dqdm = ".", .item_3 = rt::Value("丙"), .persons = 1},
            {.item_4 = "2010000007", .item_dqdm = ".", .item_3 = rt::Value("")}});
    vemo9test::count_records(r);
}

// Two loaded records of the name 甲, one of 乙, one without a name.
Members package(const std::string& persons) {
    return {{"vemo.txt", record("2010000001", ".", "甲") + record("2010000002", ".", "乙") +
                             record("2010000003", ".", "") + record("2010000004", ".", "甲")},
            {"cgwcdw.txt", ""},
            {"cgwcr.txt", persons},
            {"jdwyhmd.txt", ""}};
}

void load(ImportRun& r, const Members& members) {
    r.choose(zip(r.scratch.mkdir("pk"), "cgsbqy.zip", members));
    r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
    r.load();
}

TEST(SameNameOverwrite, DeletesEveryStoredNamesakeThenStoresThePackage) {
    ImportRun r("2");
    store_namesakes(r);
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load(r, package(person("2010000001", ".") + person("2010000004", ".")));
        ASSERT_TRUE(w.cb_tmfg.enabled());
        r.d.at("w_sjdr_copy").click("cb_tmfg");
        EXPECT_FALSE(w.st_cc.visible());
        EXPECT_FALSE(w.st_3.visible());
        EXPECT_FALSE(w.cb_save.enabled());
        EXPECT_FALSE(w.cb_pc.enabled());
    });
    // The package's records are numbered after the highest number left, 0007.
    EXPECT_EQ(rows(r,
                   "SELECT item_4 || '|' || ifnull(item_3, 'null') AS x FROM vemo ORDER BY "
                   "item_4"),
              (std::vector<std::string>{"2010000002|丙", "2010000007|", "2010000008|甲",
                                        "2010000009|乙", "2010000010|null", "2010000011|甲"}));
    for (const char* table : {"cgwcdw", "jdwyhmd", "zlqk", "dcqkk"})
        EXPECT_EQ(rows(r, std::string("SELECT item_4 AS x FROM ") + table),
                  std::vector<std::string>{})
            << table;
    EXPECT_EQ(rows(r, "SELECT item_4 AS x FROM cgwcr ORDER BY 1"),
              (std::vector<std::string>{"2010000002", "2010000008", "2010000011"}));
    EXPECT_EQ(rows(r,
                   "SELECT year || cglb || dqdm || ':' || xh || ':' || item_4 AS x FROM "
                   "vemo_dmtj"),
              std::vector<std::string>{"20101.:6:2010000011"});
}

TEST(SameNameOverwrite, AStoreThatFailsBringsTheDeletedNamesakesBack) {
    ImportRun r("2");
    store_namesakes(r);
    const std::string before = tables(r, record_tables);
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        // Two persons of one key fail the write of the persons.
        load(r, package(person("2010000001", ".") + person("2010000001", ".")));
        r.d.expect_box({"系统提示信息",
                        "数据存盘失败!\n表 cgwcr 第 2 行未能存储：表中已有 item_4、item_dqdm、"
                        "item_187 为“2010000008”、“.”、“1”的一行，不能重复存入\n"
                        "UNIQUE constraint failed: cgwcr.item_4, cgwcr.item_dqdm, cgwcr.item_187",
                        Icon::Exclamation});
        r.d.at("w_sjdr_copy").click("cb_tmfg");
        EXPECT_EQ(tables(r, record_tables), before);
        // The package can be checked, corrected and stored again.
        EXPECT_TRUE(w.cb_tmfg.enabled());
        EXPECT_TRUE(w.cb_pc.enabled());
        EXPECT_FALSE(w.cb_save.enabled());
        EXPECT_FALSE(w.st_cc.visible());
        EXPECT_EQ(w.dw_1.row_count(), 4);
    });
}

}  // namespace
