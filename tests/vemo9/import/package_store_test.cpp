// The store of a loaded package: numbering after the stored records, the child rows moved to
// their records' new keys, patents from the record's own columns, the buttons and counters
// afterwards, and a failure or a kill at any moment leaving the database as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/sys/ini.h"
#include "tests/support/records.h"
#include "tests/vemo9/import/import_fixture.h"

namespace {

using namespace importtest;
using rt::ui::Buttons;
using rt::ui::Icon;

// The tables whose content the failure tests compare before and after a store. The list reaches
// past the record's own tables to the counters and to unit, because a completed store also changes
// those: the first test below sees a counter row of 1999 and a unit with an empty name disappear.
const std::vector<std::string> store_tables = {"vemo", "cgwcdw", "cgwcr",     "jdwyhmd",
                                               "zlqk", "cgsanf", "vemo_dmtj", "unit"};

// Returns the content of store_tables as one string, so a single comparison shows whether a failed
// or killed store left a trace in them.
std::string tables(AppRun& r) {
    return importtest::tables(r, store_tables);
}

std::string lauto(AppRun& r) {
    return rt::sys::profile_string(r.dir / "vemo9.ini", "sjdr", "lauto", "<none>").value;
}

// Runs the duplicate check, which finds no namesake and enables "存储".
void check(AppRun& r) {
    // The box is announced to the driver before the click that raises it. The same order holds for
    // the boxes in the tests below.
    r.d.expect_box({"提示信息", "请进行存储!!!"});
    r.d.at("w_sjdr_copy").click("cb_pc");
}

// Loads a completing unit's package; the co-operating units and committee members are empty
// unless given.
void load_unit_package(ImportRun& r, Members members) {
    // A test names just the members it cares about. The two optional ones are added as empty files
    // when absent, while a missing zlqk.txt stays missing, which is what the test of the record's
    // own patent columns relies on.
    for (const char* optional : {"cgwcdw.txt", "jdwyhmd.txt"}) {
        bool given = false;
        for (const auto& [name, bytes] : members)
            given = given || name == optional;
        if (!given) members.emplace_back(optional, "");
    }
    r.choose(zip(r.scratch.mkdir("pk"), "cgsbqy.zip", members));
    // The load and the duplicate check belong together here, as the check is what enables the
    // store button. A caller can click cb_save straight after this function.
    r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
    r.load();
    check(r);
}

// Returns the names of the enabled buttons among the import steps, as a set, so that a test can
// compare the state of the whole row of buttons at once.
std::set<std::string> enabled_steps(vemo9::w_sjdr_copy& w) {
    std::set<std::string> on;
    for (const char* cb : {"cb_1", "cb_dr", "cb_pc", "cb_del", "cb_save", "cb_tmfg", "cb_upyear"})
        if (w.control(cb).enabled()) on.insert(cb);
    return on;
}

TEST(PackageStore, NumbersAfterTheStoredRecordsAndMovesTheChildRowsAlong) {
    ImportRun r("2");
    vemo9test::store_records(r, {{.item_4 = "2010000123", .item_dqdm = "."}});
    // Neither this counter, whose year 1999 has no record, nor the unit with an empty name below
    // may outlast the store. The named unit must stay.
    r.sql("INSERT INTO cgsanf (nf, cgs, dqdm) VALUES ('1999', '7', '.')");
    // Numbers follow the order of the loaded keys within a year, not the order of the file. After
    // the stored 2010000123, 甲 (2010000001) becomes 2010000124 and 乙 (loaded as 2010000124)
    // becomes 2010000125, while 丙 starts 2011 at 2011000001. Were the child rows moved one record
    // after another by key alone, 甲's persons, just moved to 2010000124, could be taken for 乙's
    // and moved again. The person of 2009000999 belongs to no record of the package.
    r.sql("INSERT INTO unit (unitcode, item_9) VALUES ('1100001000', ''), ('1100002000', '甲')");
    // A's new number is B's loaded one; A's persons are the last rows of their grid.
    const Members members = {
        {"vemo.txt", record("2011000005", ".", "丙", "2", {{"item_124_1", "02"}}) +
                         record("2010000124", ".", "乙") + record("2010000001", ".", "甲")},
        {"cgwcdw.txt", co_unit("2011000005", ".")},
        {"cgwcr.txt", person("2009000999", ".") + person("2010000001", ".", "1") +
                          person("2010000001", ".", "2")},
        {"jdwyhmd.txt", member("2011000005", ".")},
        {"zlqk.txt", patent("2011000005", ".")}};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load_unit_package(r, members);
        std::vector<std::string> shown;
        // Collects the progress text at each repaint while the field is visible, so the order of
        // the store's phases can be compared below.
        r.d.on_repaint([&] {
            if (w.sle_3.visible()) shown.push_back(w.sle_3.text());
        });
        r.d.at("w_sjdr_copy").click("cb_save");
        // The callback holds references to shown and w, so it is taken off before later repaints
        // can add to the list or outlive it.
        r.d.on_repaint({});
        // Three records are stored but just the first is announced, so progress is not repainted
        // for each record. The nine trailing spaces are part of the expected text.
        EXPECT_EQ(shown,
                  (std::vector<std::string>{"正在处理第 1 条成果",
                                            "正在存储科技成果主表数据" + std::string(9, ' '),
                                            "正在存储成果完成单位数据", "正在存储成果完成人数据",
                                            "正在存储鉴定委员会人员数据"}));

        EXPECT_EQ(rows(r,
                       "SELECT item_4 || '|' || item_dqdm || '|' || item_3 || '|' || item_sjdr "
                       "AS x FROM vemo ORDER BY item_4"),
                  (std::vector<std::string>{"2010000123|.|成果|1", "2010000124|.|甲|1",
                                            "2010000125|.|乙|1", "2011000001|.|丙|1"}));
        // Both persons of 甲 arrive under the new key, and the person without a record is not
        // stored.
        EXPECT_EQ(rows(r, "SELECT item_4 || '|' || item_187 AS x FROM cgwcr ORDER BY 1"),
                  (std::vector<std::string>{"2010000124|1", "2010000124|2"}));
        for (const char* child : {"cgwcdw", "jdwyhmd", "zlqk"})
            EXPECT_EQ(rows(r, std::string("SELECT item_4 || item_dqdm AS x FROM ") + child),
                      std::vector<std::string>{"2011000001."})
                << child;
        // The conversion ran on the record, its patent summary from its loaded key.
        EXPECT_EQ(rows(r,
                       "SELECT item_124_1 || '|' || patent_type || '|' || item_51_1 AS x "
                       "FROM vemo WHERE item_4 = '2011000001'"),
                  std::vector<std::string>{"01|1;|3"});
        // The last serial of each year: 2010 ends at 125, counting on from the stored 123, and
        // 2011 at 1. The row of 1999 is gone.
        EXPECT_EQ(rows(r, "SELECT nf || '|' || cgs || '|' || dqdm AS x FROM cgsanf ORDER BY nf"),
                  (std::vector<std::string>{"2010|125|.", "2011|1|."}));
        // The key is year, item_cglb and item_dqdm run together, followed by the number of records
        // and the highest item_4. "20101.:3:2010000125" thus counts the record stored beforehand
        // with 甲 and 乙.
        EXPECT_EQ(rows(r,
                       "SELECT year || cglb || dqdm || ':' || xh || ':' || item_4 AS x FROM "
                       "vemo_dmtj ORDER BY 1"),
                  (std::vector<std::string>{"20101.:3:2010000125", "20112.:1:2011000001"}));
        EXPECT_EQ(lauto(r), "0");
        EXPECT_EQ(rows(r, "SELECT unitcode AS x FROM unit"),
                  std::vector<std::string>{"1100002000"});

        // The stored rows stay for display only.
        EXPECT_EQ(w.dw_1.get_item_string(1, "item_4").to_text(), "2010000124");
        // The main grid keeps its rows, but the child grids are emptied once their rows are in the
        // database.
        for (rt::dw::DataWindowControl* dw : {&w.dw_2, &w.dw_3, &w.dw_4, &w.dw_5})
            EXPECT_EQ(dw->row_count(), 0);
        EXPECT_FALSE(w.sle_3.visible());
        EXPECT_FALSE(w.st_save.visible());
        // After a store the one way on is to choose another package.
        EXPECT_EQ(enabled_steps(w), std::set<std::string>{"cb_1"});
        // Choosing another column for the duplicate check must not enable the check again for rows
        // that are already stored.
        r.d.at("w_sjdr_copy").choose("ddlb_pccol", 2);
        EXPECT_FALSE(w.cb_pc.enabled());
        EXPECT_EQ(w.dw_1.get_column_name(), "item_sjdr");
    });
}

// An organisation's package under the organisation's own code: each record keeps its loaded
// code, and every year and code counts apart.
TEST(PackageStore, AnOrganisationsOwnCodeKeepsTheRecordsCodes) {
    ImportRun r("1");
    r.sql("INSERT INTO userlist (unit_code, unit_name) VALUES ('110', '本机构')");
    // The two stored records show that serials are counted per code: 甲 and 乙 of code 201 continue
    // after 50 as 51 and 52, and the 77 of code 110 has no effect on them.
    vemo9test::store_records(r, {{.item_4 = "2010000050", .item_dqdm = "201"},
                                 {.item_4 = "2010000077", .item_dqdm = "110"}});
    // 甲 and 丙 share the number 2010000001 under different codes, so a child row can be matched
    // only by item_4 and item_dqdm together. The person belongs to 丙 of 202; matched by number
    // alone it could end up with 甲.
    const Members members = {
        {"vemo110.txt", record("2010000001", "201", "甲") + record("2010000002", "201", "乙") +
                            record("2010000001", "202", "丙") + record("2011000009", "201", "丁")},
        {"cgdw110.txt", ""},
        {"cgwcr110.txt", person("2010000001", "202")},
        {"jdmd110.txt", ""}};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        r.choose(zip(r.scratch.mkdir("pk"), "cgsb110.zip", members));
        r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
        r.load();
        EXPECT_EQ(w.st_jgdm.text(), "110");
        check(r);
        // Without an owning code the store is refused before it marks any row: item_sjdr still
        // reads "0", and the same window can store once the code is back.
        w.st_jgdm.text("");
        r.d.expect_box({"系统提示信息", "数据存盘失败!\n必须选择成果归属单位", Icon::Exclamation});
        r.d.at("w_sjdr_copy").click("cb_save");
        EXPECT_EQ(w.dw_1.get_item_string(1, "item_sjdr").to_text(), "0");
        w.st_jgdm.text("110");
        r.d.at("w_sjdr_copy").click("cb_save");
    });
    // Records stored beforehand bear item_sjdr '1' as well, so their name 成果 is what keeps them
    // out of this list.
    EXPECT_EQ(rows(r,
                   "SELECT item_3 || '|' || item_4 || '|' || item_dqdm AS x FROM vemo WHERE "
                   "item_sjdr = '1' AND item_3 <> '成果' ORDER BY item_3"),
              (std::vector<std::string>{"丁|2011000001|201", "丙|2010000001|202",
                                        "乙|2010000052|201", "甲|2010000051|201"}));
    EXPECT_EQ(rows(r, "SELECT item_4 || item_dqdm AS x FROM cgwcr"),
              std::vector<std::string>{"2010000001202"});
    // The counters follow the codes of the package's records, 201 and 202. No row is expected for
    // 110, though a record of that code is stored.
    EXPECT_EQ(rows(r, "SELECT nf || '|' || cgs || '|' || dqdm AS x FROM cgsanf ORDER BY 1"),
              (std::vector<std::string>{"2010|1|202", "2010|52|201", "2011|1|201"}));
}

TEST(PackageStore, WithoutAPatentMemberTheRecordsPatentBecomesAPatentRow) {
    ImportRun r("2");
    // Of the three records just 甲 meets the conditions for a patent row: item_51 is "2" and
    // item_56 holds a number. 乙 lacks the number and 丙 has another item_51. The blanks around the
    // name are there to be trimmed.
    const std::map<std::string, std::string> granted = {
        {"item_51", "2"}, {"item_52", " 一种装置 "}, {"item_56", "ZL2010"}};
    const Members members = {
        {"vemo.txt",
         record("2010000001", ".", "甲", "1", granted) +
             record("2010000002", ".", "乙", "1", {{"item_51", "2"}, {"item_56", ""}}) +
             record("2010000003", ".", "丙", "1", {{"item_51", "3"}, {"item_56", "ZL9"}})},
        {"cgwcr.txt", person("2010000001", ".")}};
    r.with_window([&](vemo9::w_sjdr_copy&) {
        load_unit_package(r, members);
        r.d.at("w_sjdr_copy").click("cb_save");
    });
    EXPECT_EQ(rows(r,
                   "SELECT item_4 || '|' || item_no || '|' || patent_no || '|' || patent_name "
                   "|| '|' || patent_ty || '|' || ifnull(patent_st, 'null') AS x FROM zlqk"),
              std::vector<std::string>{"2010000001|1|ZL2010|一种装置|2|null"});
    // The conversion changes the patent columns of 甲 alone, item_51 from 2 to 1; the other two
    // keep their loaded item_51 and get no summary.
    EXPECT_EQ(rows(r,
                   "SELECT item_3 || '|' || ifnull(item_51, '') || '|' || ifnull(item_51_1, '') "
                   "|| '|' || ifnull(item_51_3, '') AS x FROM vemo ORDER BY item_4"),
              (std::vector<std::string>{"甲|1|3|1", "乙|2||", "丙|3||"}));
}

// A failure rolls everything back and leaves the package as loaded, so that the store can run
// again once the cause is mended.
TEST(PackageStore, AFailureLeavesTheDatabaseAndThePackageAsTheyWere) {
    ImportRun r("2");
    vemo9test::store_records(r, {{.item_4 = "2010000100", .item_dqdm = "."}});
    vemo9test::count_records(r);
    // A completed store would remove this counter and the nameless unit below. Finding both
    // afterwards shows that the rollback covers the clean-up too, not just the inserted rows.
    r.sql("INSERT INTO cgsanf (nf, cgs, dqdm) VALUES ('1999', '7', '.')");
    r.sql("INSERT INTO unit (unitcode, item_9) VALUES ('1100001000', NULL)");
    const std::string before = tables(r);
    // B's two persons clash on their key.
    const Members members = {
        {"vemo.txt", record("2010000001", ".", "甲") + record("2010000002", ".", "乙")},
        {"cgwcr.txt", person("2010000001", ".") + person("2010000002", ".", "1") +
                          person("2010000002", ".", "1")}};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load_unit_package(r, members);
        // Taken after the duplicate check, when the store is possible, as this is the state a
        // failed store has to restore.
        const std::set<std::string> steps = enabled_steps(w);
        const std::string sort = w.dw_1.sort_spec();
        // The message names the new key: after the stored 2010000100, 甲 takes 101 and 乙 102. Rows
        // 1 and 2 of cgwcr go in before row 3 clashes, so there is written work to undo.
        r.d.expect_box({"系统提示信息",
                        "数据存盘失败!\n表 cgwcr 第 3 行未能存储：表中已有 item_4、item_dqdm、"
                        "item_187 为“2010000102”、“.”、“1”的一行，不能重复存入\n"
                        "UNIQUE constraint failed: cgwcr.item_4, cgwcr.item_dqdm, cgwcr.item_187",
                        Icon::Exclamation});
        r.d.at("w_sjdr_copy").click("cb_save");
        EXPECT_EQ(tables(r), before);
        EXPECT_EQ(enabled_steps(w), steps);
        EXPECT_EQ(w.dw_1.sort_spec(), sort);
        ASSERT_EQ(w.dw_1.row_count(), 2);
        ASSERT_EQ(w.dw_3.row_count(), 3);
        for (long row = 1; row <= 2; ++row) {
            // Eight characters tell the loaded keys from the new ones: 2010000001 begins with
            // 20100000, whereas the assigned 2010000101 begins with 20100001.
            EXPECT_EQ(w.dw_1.get_item_string(row, "item_4").to_text().substr(0, 8), "20100000");
            EXPECT_EQ(w.dw_1.get_item_string(row, "item_sjdr").to_text(), "0");
        }
        // The child rows have to return to their loaded keys with their records, or the next store
        // could not match them.
        EXPECT_EQ(w.dw_3.get_item_string(3, "item_4").to_text(), "2010000002");
        EXPECT_FALSE(w.st_save.visible());
        EXPECT_FALSE(w.sle_3.visible());

        // Without the clashing record the others are stored.
        long b = w.dw_1.find("item_3 = '乙'", 1, 2);
        w.dw_1.set_row(b);
        r.d.expect_box(
            {"提示信息", "是否真的删除成果 '乙' 吗？", Icon::Question, Buttons::OkCancel, 1, 2});
        r.d.at("w_sjdr_copy").click("cb_del");
        r.d.at("w_sjdr_copy").click("cb_save");
    });
    // 甲 receives 2010000101, the number it would have had in the failed attempt, so that attempt
    // used up no serial. The persons of 乙 went with their record.
    EXPECT_EQ(rows(r, "SELECT item_3 || item_4 AS x FROM vemo ORDER BY item_4"),
              (std::vector<std::string>{"成果2010000100", "甲2010000101"}));
    EXPECT_EQ(rows(r, "SELECT item_4 AS x FROM cgwcr"), std::vector<std::string>{"2010000101"});
}

// Memory that runs out while the grids are written: the box says so in the user's words, the
// unit of work is rolled back and the grids are as they were, ready for another store.
TEST(PackageStore, MemoryThatRunsOutStoresNothing) {
    ImportRun r("2");
    r.sql("INSERT INTO unit (unitcode, item_9) VALUES ('1100001000', '研究所')");
    const std::string before = tables(r);
    const Members members = {
        {"vemo.txt", record("2010000001", ".", "甲") + record("2010000002", ".", "乙")},
        {"cgwcr.txt", person("2010000001", ".") + person("2010000002", ".")}};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load_unit_package(r, members);
        const std::set<std::string> steps = enabled_steps(w);
        const std::string first = w.dw_1.get_item_string(1, "item_4").to_text();
        // The handler runs while the persons grid is being written, after the main table, so the
        // exception strikes with rows already sent inside the unit of work.
        w.dw_3.events.sqlpreview = [](const std::string&) -> int { throw std::bad_alloc(); };
        r.d.expect_script_error(rt::ui::out_of_memory_text);
        r.d.at("w_sjdr_copy").click("cb_save");
        EXPECT_EQ(tables(r), before);
        EXPECT_EQ(enabled_steps(w), steps);
        ASSERT_EQ(w.dw_1.row_count(), 2);
        EXPECT_EQ(w.dw_1.get_item_string(1, "item_4").to_text(), first);
        EXPECT_EQ(w.dw_1.get_item_string(2, "item_sjdr").to_text(), "0");
        // Column 0 asks for the status of the whole row. It must still be NewModified, which marks
        // a row not yet in the database, for the second store to insert it.
        EXPECT_EQ(w.dw_1.get_item_status(1, 0), rt::dw::RowStatus::NewModified);
        EXPECT_EQ(w.dw_3.row_count(), 2);
        EXPECT_FALSE(w.st_save.visible());

        // With the handler gone the same window stores the package, with no new load or duplicate
        // check.
        w.dw_3.events.sqlpreview = nullptr;
        r.d.at("w_sjdr_copy").click("cb_save");
    });
    EXPECT_EQ(rows(r, "SELECT item_3 AS x FROM vemo ORDER BY item_4"),
              (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(rows(r, "SELECT count(*) AS x FROM cgwcr"), std::vector<std::string>{"2"});
}

TEST(PackageStore, ASerialPastTheLastRefusesTheStore) {
    ImportRun r("2");
    // The serial 999998 leaves room for one more record, but the package brings two. The second
    // would need 1000000, which does not fit the six digits after the year, and the store is
    // refused as a whole, not just for that record.
    vemo9test::store_records(r, {{.item_4 = "2010999998", .item_dqdm = "."}});
    const std::string before = tables(r);
    const Members members = {
        {"vemo.txt", record("2010000001", ".", "甲") + record("2010000002", ".", "乙")},
        {"cgwcr.txt", person("2010000001", ".")}};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load_unit_package(r, members);
        r.d.expect_box({"系统提示信息", "数据存盘失败!\n2010年机构代码.的成果序号已达999999",
                        Icon::Exclamation});
        r.d.at("w_sjdr_copy").click("cb_save");
        EXPECT_EQ(tables(r), before);
        // The button stays enabled and the rows stay unmarked, as after any other refused store.
        EXPECT_TRUE(w.cb_save.enabled());
        EXPECT_EQ(w.dw_1.get_item_string(1, "item_sjdr").to_text(), "0");
    });
}

// The counters are rebuilt inside the store, so a flag that cannot be written is only told.
TEST(PackageStore, AFlagThatCannotBeWrittenIsToldAndTheCountersAreRight) {
    ImportRun r("2");
    const Members members = {{"vemo.txt", record("2010000001", ".", "甲")},
                             {"cgwcr.txt", person("2010000001", ".")}};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load_unit_package(r, members);
        const fs::path ini = r.dir / "vemo9.ini";
        // Written after the load, so that only the store meets the spoiled file. The byte 0xFF
        // begins no character in either GBK or UTF-8.
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << "[sjdr]\r\nlauto=\xff\r\n";
        // A trial write fetches the wording of the refusal, which the box must then repeat. The
        // assertion makes sure that writing to this file really is refused, as the test would
        // otherwise prove nothing.
        const std::string refused = rt::sys::set_profile_string(ini, "sjdr", "lauto", "1").message;
        ASSERT_FALSE(refused.empty());
        r.d.expect_box({"系统提示信息", refused, Icon::Exclamation});
        r.d.at("w_sjdr_copy").click("cb_save");
        // The store counts as done although the flag could not be written, so the button is
        // disabled as after any success.
        EXPECT_FALSE(w.cb_save.enabled());
    });
    const auto& opened = r.d.opened();
    // The window w_jsxh_prompt must not have been opened on the way.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "w_jsxh_prompt"), 0);
    EXPECT_EQ(rows(r,
                   "SELECT year || cglb || dqdm || ':' || xh || ':' || item_4 AS x FROM "
                   "vemo_dmtj"),
              std::vector<std::string>{"20101.:1:2010000001"});
}

// The store killed at each of its progress repaints in turn: the database holds the package
// whole or not at all.
TEST(PackageStore, AKillAtAnyMomentStoresAllOrNothing) {
    ImportRun r("2");
    // The stored record has the same number as the tenth of the package, so the store has to
    // renumber to succeed.
    vemo9test::store_records(r, {{.item_4 = "2010000010", .item_dqdm = "."}});
    std::string vemo, cgwcr;
    for (int i = 1; i <= 250; ++i) {
        // Pads the serial to six digits: 7 gives 2010000007 and 250 gives 2010000250.
        std::string item_4 =
            "2010" + std::string(6 - std::to_string(i).size(), '0') + std::to_string(i);
        vemo += record(item_4, ".", "成果" + std::to_string(i));
        cgwcr += person(item_4, ".");
    }
    int rolled_back = 0;
    r.with_window([&](vemo9::w_sjdr_copy&) {
        load_unit_package(r, {{"vemo.txt", vemo}, {"cgwcr.txt", cgwcr}});
        // The tables are passed as a function, so their content can be read afresh after a kill
        // and compared.
        rolled_back = kills_rolled_back(r, [&] { return tables(r); });
    });
    // Three records' progress and two grids' writes come before the commit.
    EXPECT_GE(rolled_back, 5);
    // The 250 records of the package and the one stored beforehand. A package stored twice or in
    // part would give another sum.
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo").as_long(), 251);
    EXPECT_EQ(r.value("SELECT count(*) FROM cgwcr").as_long(), 250);
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo WHERE item_sjdr = '1'").as_long(), 251);
}

}  // namespace
