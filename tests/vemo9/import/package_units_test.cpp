// The units and experts of a package stored at a management organisation with the own code
// 345: numbering after the registry, the match by name, the experts' serials, an empty
// registry, the limits and clashes that fail the store, a completing unit that stores none,
// and a kill at any moment storing all or nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vemo9/import/import_fixture.h"

namespace {

using namespace importtest;
using rt::ui::Icon;

const std::vector<std::string> unit_tables = {
    "unit", "unitexpert", "unit_ready", "unitcode2max", "unitexpertmax", "vemo", "cgwcr", "cgsanf"};

// A management organisation whose own code is 345.
struct OrganisationRun : ImportRun {
    OrganisationRun() : ImportRun("1") { sql("UPDATE userid SET unit_code = '345'"); }
};

// Registered units, each "code|name|level".
void register_units(AppRun& r, const std::vector<std::string>& units) {
    for (const std::string& u : units) {
        auto first = u.find('|');
        auto second = u.find('|', first + 1);
        r.sql("INSERT INTO unit (unitcode, item_9, unitlevel) VALUES (?1, ?2, ?3)",
              {u.substr(0, first), u.substr(first + 1, second - first - 1), u.substr(second + 1)});
    }
}

void register_expert(AppRun& r, const std::string& code, int item_187, const std::string& name) {
    r.sql("INSERT INTO unitexpert (unitcode, item_187, item_180) VALUES (?1, ?2, ?3)",
          {code, item_187, name});
}

// Loads a completing unit's package, stored under `under` (the own code unless told), and runs
// the duplicate check, which enables "存储".
void load(ImportRun& r, vemo9::w_sjdr_copy& w, Members members, const std::string& under = "") {
    for (const char* optional : {"cgwcdw.txt", "jdwyhmd.txt"})
        members.emplace_back(optional, "");
    bool has_persons = false;
    for (const auto& [name, bytes] : members)
        has_persons = has_persons || name == "cgwcr.txt";
    if (!has_persons) members.emplace_back("cgwcr.txt", person("2010000001", "."));
    r.choose(zip(r.scratch.mkdir("pk"), "cgsbqy.zip", members));
    r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
    r.load();
    ASSERT_EQ(w.st_wcdw.text(), "345");
    if (!under.empty()) w.st_wcdw.text(under);
    r.d.expect_box({"提示信息", "请进行存储!!!"});
    r.d.at("w_sjdr_copy").click("cb_pc");
}

std::vector<std::string> units(AppRun& r) {
    return rows(r,
                "SELECT unitcode || '|' || ifnull(item_9, 'null') || '|' || ifnull(upunitcode, "
                "'') AS x FROM unit ORDER BY unitcode");
}

std::vector<std::string> experts(AppRun& r) {
    return rows(r,
                "SELECT unitcode || '|' || item_187 || '|' || item_180 AS x FROM unitexpert "
                "ORDER BY unitcode, item_187");
}

std::vector<std::string> owners(AppRun& r) {
    return rows(r,
                "SELECT item_3 || '|' || item_dqdm || '|' || ifnull(outcomebelong, '') AS x "
                "FROM vemo ORDER BY item_3");
}

TEST(PackageUnits, NewUnitsAndSubUnitsAreNumberedAfterTheOwnCodesHighestSerial) {
    OrganisationRun r;
    register_units(r, {"3450001000|甲所|1", "3450001010|甲所一室|2", "3450002000|乙所|1"});
    const Members members = {
        {"vemo.txt",
         record("2010000001", ".", "成果一", "1", {{"outcomebelong", "7770005000"}}) +
             record("2010000002", ".", "成果二", "1", {{"outcomebelong", "7770005020"}}) +
             record("2010000003", ".", "成果三", "1", {{"outcomebelong", "8880001010"}})},
        {"unit.txt", unit("7770005000", "A") + unit("7770006000", "B") +
                         unit("7770005010", "A一室", "2", "7770005000") +
                         unit("7770005020", "A二室", "2", "7770005000") +
                         unit("8880001010", "孤室", "2", "8880001000")},
        // The two experts of the sub-unit whose unit is not in the package are dropped.
        {"expert.txt", expert("7770005000", "1", "甲") + expert("7770005000", "2", "乙") +
                           expert("7770005000", "3", "丙") + expert("8880001010", "1", "丁") +
                           expert("8880001010", "2", "戊") + expert("7770006000", "7", "己")}};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load(r, w, members);
        std::vector<std::string> shown;
        r.d.on_repaint([&] {
            if (w.sle_3.visible()) shown.push_back(w.sle_3.text());
        });
        r.d.at("w_sjdr_copy").click("cb_save");
        r.d.on_repaint({});
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "正在处理单位信息......");
        EXPECT_EQ(w.dw_unitexpert.row_count(), 0);
        // dw_unit keeps the local codes beside the package codes.
        EXPECT_EQ(w.dw_unit.get_item_string(1, "unitcode").to_text(), "3450003000");
        EXPECT_EQ(w.dw_unit.get_item_string(1, "unitcodenew").to_text(), "7770005000");
    });
    EXPECT_EQ(units(r),
              (std::vector<std::string>{
                  "3450001000|甲所|", "3450001010|甲所一室|", "3450002000|乙所|", "3450003000|A|",
                  "3450003010|A一室|7770005000", "3450003020|A二室|7770005000", "3450004000|B|",
                  "8880001010|孤室|8880001000"}));
    EXPECT_EQ(rows(r, "SELECT unitcode1 || '|' || unitcode2max AS x FROM unitcode2max ORDER BY 1"),
              (std::vector<std::string>{"3450001|01", "3450002|00", "3450003|02"}));
    EXPECT_EQ(experts(r), (std::vector<std::string>{"3450003000|1|甲", "3450003000|2|乙",
                                                    "3450003000|3|丙", "3450004000|1|己"}));
    EXPECT_EQ(rows(r, "SELECT unitcode || '|' || item187max AS x FROM unitexpertmax ORDER BY 1"),
              (std::vector<std::string>{"3450003000|3", "3450004000|1"}));
    EXPECT_EQ(rows(r,
                   "SELECT unitcode || '|' || bz || '|' || ifnull(unitcodenew, 'null') AS x FROM "
                   "unit_ready ORDER BY unitcode"),
              (std::vector<std::string>{"3450003000||7770005000", "3450003010||7770005010",
                                        "3450003020||7770005020", "3450004000||7770006000",
                                        "8880001010||null"}));
    EXPECT_EQ(owners(r), (std::vector<std::string>{"成果一|345|3450003000", "成果三|345|8880001010",
                                                   "成果二|345|3450003020"}));
}

// A package unit whose name, trimmed, is registered keeps the registered code; the registered
// row and its experts give way, its sub-units stay, and a new sub-unit continues after them.
TEST(PackageUnits, AUnitOfARegisteredNameTakesThePlaceOfTheLowestCodeOfThatName) {
    OrganisationRun r;
    register_units(r, {"3450001000|甲所 |1", "3450001010|甲所一室|2", "3450005000|乙所|1",
                       "3450002000|乙所|1"});
    register_expert(r, "3450001000", 1, "老甲");
    register_expert(r, "3450001000", 2, "老乙");
    register_expert(r, "3450001010", 1, "室甲");
    register_expert(r, "3450005000", 1, "老丙");
    const Members members = {
        {"vemo.txt",
         record("2010000001", ".", "成果一", "1", {{"outcomebelong", "7770001000"}}) +
             record("2010000002", ".", "成果二", "1", {{"outcomebelong", "7770001010"}})},
        {"unit.txt", unit("7770001000", "甲所") +
                         unit("7770001010", "甲所二室", "2", "7770001000") +
                         unit("7770002000", " 乙所") + unit("7770003000", "")},
        {"expert.txt", expert("7770001000", "1", "新甲") + expert("7770001000", "2", "新乙") +
                           expert("7770002000", "4", "新丙")}};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load(r, w, members);
        r.d.at("w_sjdr_copy").click("cb_save");
    });
    // The unit without a name was numbered like any other, then removed with the unnamed units.
    EXPECT_EQ(units(r), (std::vector<std::string>{"3450001000|甲所|", "3450001010|甲所一室|",
                                                  "3450001020|甲所二室|7770001000",
                                                  "3450002000| 乙所|", "3450005000|乙所|"}));
    EXPECT_EQ(rows(r,
                   "SELECT unitcode || '|' || bz || '|' || unitcodenew AS x FROM unit_ready "
                   "ORDER BY unitcode"),
              (std::vector<std::string>{"3450001000|*|7770001000", "3450001020||7770001010",
                                        "3450002000|*|7770002000", "3450006000||7770003000"}));
    EXPECT_EQ(experts(r), (std::vector<std::string>{"3450001000|1|新甲", "3450001000|2|新乙",
                                                    "3450001010|1|室甲", "3450002000|1|新丙",
                                                    "3450005000|1|老丙"}));
    EXPECT_EQ(owners(r),
              (std::vector<std::string>{"成果一|345|3450001000", "成果二|345|3450001020"}));
}

// How the registry and the organisation code the records go under decide the units' codes.
TEST(PackageUnits, TheRegistryAndTheRecordsCodeDecideTheUnitsCodes) {
    struct Case {
        const char* what;
        std::vector<std::string> registry;
        std::string units;    // the unit member; empty: none
        std::string experts;  // the expert member
        std::string under;    // the code the records are stored under
        std::vector<std::string> units_after;
        std::vector<std::string> experts_after;
        std::string owner_after;  // of a record owned by 2010001010
    };
    const std::string sub = unit("2010001010", "A室", "2", "2010001000");
    const std::vector<Case> cases = {
        {"a registry of other codes starts at serial 0001",
         {"1100009000|丙所|1"},
         unit("2010001000", "A") + sub,
         expert("2010001010", "3"),
         "345",
         {"1100009000|丙所|", "3450001000|A|", "3450001010|A室|2010001000"},
         {"3450001010|1|王五"},
         "3450001010"},
        {"a package without units drops every expert",
         {"3450001000|甲所|1"},
         "",
         expert("2010001000", "1") + expert("2010001010", "2"),
         "345",
         {"3450001000|甲所|"},
         {},
         "2010001010"},
        {"an empty registry keeps the package codes under the own code",
         {},
         unit("2010001000", "A") + sub,
         expert("2010001000", "5") + expert("2010001010", "1"),
         "345",
         {"2010001000|A|", "2010001010|A室|2010001000"},
         {"2010001000|5|王五", "2010001010|1|王五"},
         "2010001010"},
        {"an empty registry moves the units under the own code for another code",
         {},
         unit("2010001000", "A") + sub,
         expert("2010001000", "5") + expert("2010001010", "1"),
         "201",
         {"3450001000|A|", "3450001010|A室|2010001000"},
         {"3450001000|5|王五", "3450001010|1|王五"},
         "3450001010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrganisationRun r;
        register_units(r, c.registry);
        Members members = {
            {"vemo.txt", record("2010000001", ".", "成果", "1", {{"outcomebelong", "2010001010"}})},
            {"expert.txt", c.experts}};
        if (!c.units.empty()) members.emplace_back("unit.txt", c.units);
        r.with_window([&](vemo9::w_sjdr_copy& w) {
            load(r, w, members, c.under);
            r.d.at("w_sjdr_copy").click("cb_save");
        });
        EXPECT_EQ(units(r), c.units_after);
        EXPECT_EQ(experts(r), c.experts_after);
        EXPECT_EQ(owners(r), std::vector<std::string>{"成果|" + c.under + "|" + c.owner_after});
        if (c.registry.empty()) {
            EXPECT_EQ(rows(r, "SELECT count(*) AS x FROM unit_ready WHERE unitcodenew IS NOT NULL"),
                      std::vector<std::string>{"0"});
        }
    }
}

// A code registered twice or a serial past its room fails the store: the registry, the units
// that the name match deleted among them, is as it was, and no record is stored.
TEST(PackageUnits, ACodeRegisteredTwiceOrASerialPastItsRoomFailsTheStore) {
    struct Case {
        const char* what;
        std::vector<std::string> registry;
        std::string units;
        std::string under;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a sub-unit that kept a registered code",
         {"3450001000|甲所|1", "3450001010|甲所一室|2"},
         unit("7770001000", "甲所") + unit("3450001010", "一室", "2", "3450001000"),
         "345",
         "单位代码重复：3450001010"},
        {"two package codes moved under one",
         {},
         unit("2010001000", "A") + unit("2020001000", "B"),
         "201",
         "单位代码重复：3450001000"},
        {"the last unit serial",
         {"3459999000|满所|1"},
         unit("7770001000", "新所"),
         "345",
         "机构代码345的单位序号已达9999"},
        {"the last sub-unit number",
         {"3450001000|甲所|1", "3450001990|甲所九九室|2"},
         unit("7770001000", "甲所") + unit("7770001010", "新室", "2", "7770001000"),
         "345",
         "单位3450001000的下属单位序号已达99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrganisationRun r;
        register_units(r, c.registry);
        for (const std::string& u : c.registry)
            register_expert(r, u.substr(0, 10), 1, "专家");
        r.sql("INSERT INTO unitcode2max VALUES ('1234567', '07')");
        r.sql("INSERT INTO unitexpertmax VALUES ('1234567000', 7)");
        const Members members = {
            {"vemo.txt", record("2010000001", ".", "成果", "1", {{"outcomebelong", "7770001000"}})},
            {"unit.txt", c.units},
            {"expert.txt", expert("7770001000")}};
        r.with_window([&](vemo9::w_sjdr_copy& w) {
            load(r, w, members, c.under);
            const std::string before = tables(r, unit_tables);
            const std::string loaded_code = w.dw_unit.get_item_string(1, "unitcode").to_text();
            r.d.expect_box({"系统提示信息", "数据存盘失败!\n" + c.message, Icon::Exclamation});
            r.d.at("w_sjdr_copy").click("cb_save");
            EXPECT_EQ(tables(r, unit_tables), before);
            EXPECT_TRUE(w.cb_save.enabled());
            EXPECT_EQ(w.dw_unit.get_item_string(1, "unitcode").to_text(), loaded_code);
            EXPECT_EQ(w.dw_unit.get_item_string(1, "bz").to_text(), "");
            EXPECT_EQ(w.dw_unitexpert.row_count(), 1);
        });
    }
}

TEST(PackageUnits, ACompletingUnitStoresNoUnitOrExpert) {
    ImportRun r("2");
    register_units(r, {"1100001000|甲所|1"});
    register_expert(r, "1100001000", 1, "老甲");
    r.sql("INSERT INTO unitcode2max VALUES ('1234567', '07')");
    r.sql("INSERT INTO unitexpertmax VALUES ('1234567000', 7)");
    const Members members = {{"vemo.txt", record("2010000001", ".", "成果")},
                             {"cgwcdw.txt", ""},
                             {"cgwcr.txt", person("2010000001", ".")},
                             {"jdwyhmd.txt", ""},
                             {"unit.txt", unit("7770001000", "甲所") + unit("7770002000", "乙所")},
                             {"expert.txt", expert("7770001000")}};
    const std::vector<std::string> registry = {"unit", "unitexpert", "unit_ready", "unitcode2max",
                                               "unitexpertmax"};
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        r.choose(zip(r.scratch.mkdir("pk"), "cgsbqy.zip", members));
        r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
        r.load();
        const std::string before = tables(r, registry);
        r.d.expect_box({"提示信息", "请进行存储!!!"});
        r.d.at("w_sjdr_copy").click("cb_pc");
        r.d.at("w_sjdr_copy").click("cb_save");
        EXPECT_FALSE(w.cb_save.enabled());
        EXPECT_EQ(tables(r, registry), before);
    });
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo").as_long(), 1);
}

// The store killed at each of its progress repaints in turn, with 2,000 package units of five
// experts each against a registry of 2,000 units: the database holds the package whole or not
// at all.
TEST(PackageUnits, AKillAtAnyMomentStoresAllOrNothing) {
    OrganisationRun r;
    r.sql(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO unit (unitcode, item_9, unitlevel) SELECT '345' || substr('0000' || i, -4) "
        "|| '000', '已登记单位' || i, '1' FROM n");
    std::string vemo, cgwcr, unit_member, expert_member;
    for (int i = 1; i <= 250; ++i) {
        std::string item_4 =
            "2010" + std::string(6 - std::to_string(i).size(), '0') + std::to_string(i);
        vemo += record(item_4, ".", "成果" + std::to_string(i));
        cgwcr += person(item_4, ".");
    }
    for (int i = 1; i <= 2000; ++i) {
        std::string serial = std::to_string(i);
        std::string code = "777" + std::string(4 - serial.size(), '0') + serial + "000";
        // Every fourth unit is registered under its name.
        unit_member += unit(code, (i % 4 ? "新单位" : "已登记单位") + serial);
        for (int e = 1; e <= 5; ++e)
            expert_member += expert(code, std::to_string(e));
    }
    int rolled_back = 0;
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load(r, w,
             {{"vemo.txt", vemo},
              {"cgwcr.txt", cgwcr},
              {"unit.txt", unit_member},
              {"expert.txt", expert_member}});
        rolled_back = kills_rolled_back(r, [&] { return tables(r, unit_tables); });
    });
    // The units' progress, three records' and two grids' writes come before the commit.
    EXPECT_GE(rolled_back, 6);
    EXPECT_EQ(r.value("SELECT count(*) FROM unit").as_long(), 3500);
    EXPECT_EQ(r.value("SELECT count(*) FROM unitexpert").as_long(), 10000);
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo").as_long(), 250);
}

}  // namespace
