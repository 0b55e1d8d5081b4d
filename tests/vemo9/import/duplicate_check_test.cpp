// The duplicate check of the loaded records against the stored ones, the list of stored
// namesakes with its delete in one unit of work, and the counter step-back that delete uses.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/ui/function_registry.h"
#include "tests/support/records.h"
#include "tests/vemo9/import/import_fixture.h"

namespace {

using importtest::ImportRun;
using rt::ui::Buttons;
using rt::ui::Icon;
using vemo9test::Record;
using CountOut = bool(rt::db::Transaction&, const std::string&, const std::string&,
                      const std::string&, const std::string&);

// Loads a completing unit's package of records (number, name) with one person each.
void load(ImportRun& r, const std::vector<std::pair<std::string, std::string>>& records) {
    using namespace importtest;
    std::string vemo, cgwcr;
    for (const auto& [k, name] : records) {
        vemo += record(k, ".", name);
        cgwcr += person(k, ".");
    }
    static int n = 0;
    r.choose(zip(r.scratch.mkdir("pk" + std::to_string(++n)), "cgsbqy.zip",
                 {{"vemo.txt", vemo},
                  {"cgwcdw.txt", ""},
                  {"cgwcr.txt", cgwcr},
                  {"jdwyhmd.txt", ""},
                  {"zlqk.txt", ""}}));
    r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
    r.load();
}

// Runs the check; the stored numbers that the dialog lists, in its order, which `then` works
// (closing it when not given). Without `opens` the check must end without the dialog.
std::vector<std::string> listed_by_check(ImportRun& r, bool opens = true,
                                         const std::function<void(rt::ui::Window&)>& then = {}) {
    std::vector<std::string> listed;
    if (opens)
        r.d.expect_window("w_vemo_pc1", [&](rt::ui::Window& w) {
            auto& dw = w.control<rt::dw::DataWindowControl>("dw_1");
            for (long row = 1; row <= dw.row_count(); ++row)
                listed.push_back(dw.get_item_string(row, "item_4").to_text());
            if (then)
                then(w);
            else
                r.d.at("w_vemo_pc1").click("cb_1");
        });
    r.d.at("w_sjdr_copy").click("cb_pc");
    return listed;
}

long count(ImportRun& r, const std::string& table, const std::string& item_4) {
    return r.value("SELECT count(*) FROM " + table + " WHERE item_4 = ?", {rt::Value(item_4)})
        .as_long();
}

struct MatchCase {
    const char* name;
    rt::Value stored_3;
    rt::Value stored_9;
    std::string stored_dqdm;
    bool duplicate;
};

TEST(DuplicateCheck, TrimmedNameAndUnitAloneMakeANamesake) {
    const std::vector<MatchCase> cases = {
        {"blanks around", rt::Value("  水稻 育种 "), rt::Value(" 第一完成单位"), "110", true},
        {"inner blanks differ", rt::Value("水稻  育种"), rt::Value("第一完成单位"), "110", false},
        {"another unit", rt::Value("水稻 育种"), rt::Value("第二完成单位"), "110", false},
        {"another year and code", rt::Value("水稻 育种"), rt::Value("第一完成单位"), "220", true},
        {"null stored name", rt::Value(), rt::Value("第一完成单位"), "110", false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImportRun r("2");
        vemo9test::store_records(r, {{.item_4 = "2010000001",
                                      .item_dqdm = c.stored_dqdm,
                                      .item_3 = c.stored_3,
                                      .item_9 = c.stored_9}});
        r.with_window([&](vemo9::w_sjdr_copy& w) {
            load(r, {{"2024000001", " 水稻 育种"}});
            if (!c.duplicate) r.d.expect_box({"提示信息", "请进行存储!!!"});
            auto listed = listed_by_check(r, c.duplicate);
            EXPECT_EQ(listed, c.duplicate ? std::vector<std::string>{"2010000001"}
                                          : std::vector<std::string>{});
            // The loaded name lost its blanks either way.
            EXPECT_EQ(w.dw_1.get_item_string(1, "item_3").to_text(), "水稻 育种");
            EXPECT_EQ(w.cb_save.enabled(), !c.duplicate);
            EXPECT_EQ(w.cb_pc.enabled(), c.duplicate);
            EXPECT_TRUE(w.cb_del.enabled());
        });
    }
}

TEST(DuplicateCheck, ALoadedNullNameFindsNothingAndTheFirstNamesakeStops) {
    ImportRun r("2");
    vemo9test::store_records(r, {{.item_4 = "2010000001", .item_3 = rt::Value()},
                                 {.item_4 = "2010000002", .item_3 = rt::Value("乙")}});
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load(r, {{"2024000001", "甲"}, {"2024000002", "乙"}, {"2024000003", "丙"}});
        w.dw_1.set_item(1, "item_3", rt::Value());
        EXPECT_EQ(listed_by_check(r), std::vector<std::string>{"2010000002"});
        // The loaded record with namesakes is the current row.
        EXPECT_EQ(w.dw_1.get_item_string(w.dw_1.get_row(), "item_3").to_text(), "乙");
    });
}

// Stored namesakes of "甲": the first of the list in the database's order and a second one,
// each with child rows, log rows and a counter group of its own.
void store_namesakes(ImportRun& r, const std::string& name) {
    vemo9test::store_records(r, {{.item_4 = "2010000007",
                                  .item_3 = rt::Value(name),
                                  .units = 1,
                                  .persons = 2,
                                  .members = 1,
                                  .patents = 1,
                                  .batches = {"0001"}},
                                 {.item_4 = "2011000009",
                                  .item_cglb = "2",
                                  .item_3 = rt::Value(name),
                                  .units = 1,
                                  .persons = 2,
                                  .members = 1,
                                  .patents = 1,
                                  .batches = {"0001"}}});
    vemo9test::store_counter(r, "2010", "1", "110", 3, "2010000007");
    vemo9test::store_counter(r, "2011", "2", "110", 2, "2011000009");
}

const std::vector<const char*> record_tables = {"vemo",    "cgwcdw", "cgwcr",
                                                "jdwyhmd", "zlqk",   "dcqkk"};

// Deletes the listed record on row `row` (0: none chosen) and answers Yes.
std::function<void(rt::ui::Window&)> delete_row(ImportRun& r, long row) {
    return [&r, row](rt::ui::Window& w) {
        if (row) w.control<rt::dw::DataWindowControl>("dw_1").set_row(row);
        r.d.expect_box(
            {"系统提示信息", "真的将库中此记录删除吗？", Icon::Question, Buttons::YesNo, 1, 2});
        r.d.at("w_vemo_pc1").click("cb_2");
    };
}

struct DeleteCase {
    const char* name;
    std::string stored_name;
    long row;
    std::string gone;
    std::string kept;
    std::string counter_after;  // item_4 of the gone record's group afterwards
};

TEST(DuplicateCheck, TheChosenNamesakeGoesWithItsRowsAndCounter) {
    const std::vector<DeleteCase> cases = {
        {"first by default", "甲", 0, "2010000007", "2011000009", "2010000006"},
        {"second chosen", "甲", 2, "2011000009", "2010000007", "2011000008"},
        {"name holding ;", "甲;乙", 2, "2011000009", "2010000007", "2011000008"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImportRun r("2");
        store_namesakes(r, c.stored_name);
        r.with_window([&](vemo9::w_sjdr_copy&) {
            load(r, {{"2024000001", c.stored_name}});
            EXPECT_EQ(listed_by_check(r, true, delete_row(r, c.row)),
                      (std::vector<std::string>{"2010000007", "2011000009"}));
        });
        for (const char* table : record_tables) {
            EXPECT_EQ(count(r, table, c.gone), 0) << table;
            EXPECT_GT(count(r, table, c.kept), 0) << table;
        }
        EXPECT_EQ(
            r.value("SELECT xh FROM vemo_dmtj WHERE year = ?", {rt::Value(c.gone.substr(0, 4))})
                .as_long(),
            c.gone == "2010000007" ? 2 : 1);
        EXPECT_EQ(
            r.value("SELECT item_4 FROM vemo_dmtj WHERE year = ?", {rt::Value(c.gone.substr(0, 4))})
                .to_text(),
            c.counter_after);
    }
}

TEST(DuplicateCheck, AFailedLogDeleteLeavesEverythingAsItWas) {
    ImportRun r("2");
    store_namesakes(r, "甲");
    r.sql(
        "CREATE TRIGGER dcqkk_kept BEFORE DELETE ON dcqkk BEGIN SELECT RAISE(ABORT, '日志被锁'); "
        "END");
    r.with_window([&](vemo9::w_sjdr_copy&) {
        load(r, {{"2024000001", "甲"}});
        listed_by_check(r, true, [&](rt::ui::Window&) {
            r.d.expect_box(
                {"系统提示信息", "真的将库中此记录删除吗？", Icon::Question, Buttons::YesNo, 1, 2});
            r.d.expect_box({"系统提示信息", "数据存盘失败!\n日志被锁", Icon::Exclamation});
            r.d.at("w_vemo_pc1").click("cb_2");
        });
        EXPECT_EQ(r.s.window("w_vemo_pc1"), nullptr);
    });
    for (const char* table : record_tables)
        EXPECT_GT(count(r, table, "2010000007"), 0) << table;
    EXPECT_EQ(r.value("SELECT xh FROM vemo_dmtj WHERE year = '2010'").as_long(), 3);
}

struct StepBackCase {
    const char* name;
    std::optional<std::pair<long, std::string>> before;  // xh, item_4 of the group
    std::string deleted;
    std::optional<std::pair<long, std::string>> after;
};

TEST(CounterStepBack, LowersTheCountAndTheHighestNumberOnlyWhenItWasHeld) {
    const std::vector<StepBackCase> cases = {
        {"holder", {{3, "2010000123"}}, "2010000123", {{2, "2010000122"}}},
        {"not the holder", {{3, "2010000123"}}, "2010000050", {{2, "2010000123"}}},
        {"last of the group", {{1, "2010000001"}}, "2010000001", std::nullopt},
        {"no group", std::nullopt, "2010000001", std::nullopt},
    };
    auto count_out = rt::ui::function<CountOut>("count_record_out");
    for (const StepBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImportRun r("2");
        if (c.before)
            vemo9test::store_counter(r, "2010", "1", "110", c.before->first, c.before->second);
        EXPECT_TRUE(count_out(r.app.sqlca, "2010", "1", "110", c.deleted));
        EXPECT_EQ(r.value("SELECT count(*) FROM vemo_dmtj").as_long(), c.after ? 1 : 0);
        if (c.after) {
            EXPECT_EQ(r.value("SELECT xh FROM vemo_dmtj").as_long(), c.after->first);
            EXPECT_EQ(r.value("SELECT item_4 FROM vemo_dmtj").to_text(), c.after->second);
        }
    }
}

}  // namespace
