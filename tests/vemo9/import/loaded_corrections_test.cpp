// Corrections of the loaded rows before the store: the year change with its serial among the
// loaded records and its child rows following, and the deletion of a loaded record with its
// child rows.
#include <gtest/gtest.h>

#include <set>

#include "tests/vemo9/import/import_fixture.h"

namespace {

using importtest::ImportRun;
using rt::ui::Buttons;
using rt::ui::Icon;
using Key = std::pair<std::string, std::string>;  // item_4, item_dqdm
namespace fs = std::filesystem;

// Loads a completing unit's package of these records, each named after its number, with one
// row per record in every child member, plus `extra_children` (raw child keys) in each.
void load(ImportRun& r, const std::vector<Key>& records,
          const std::vector<Key>& extra_children = {}) {
    using namespace importtest;
    std::string vemo, cgwcdw, cgwcr, jdwyhmd, zlqk;
    for (const auto& [k, d] : records)
        vemo += record(k, d, "成果" + k);
    std::vector<Key> children = records;
    children.insert(children.end(), extra_children.begin(), extra_children.end());
    for (const auto& [k, d] : children) {
        cgwcdw += co_unit(k, d);
        cgwcr += person(k, d);
        jdwyhmd += member(k, d);
        zlqk += patent(k, d);
    }
    static int n = 0;
    r.choose(zip(r.scratch.mkdir("pk" + std::to_string(++n)), "cgsbqy.zip",
                 {{"vemo.txt", vemo},
                  {"cgwcdw.txt", cgwcdw},
                  {"cgwcr.txt", cgwcr},
                  {"jdwyhmd.txt", jdwyhmd},
                  {"zlqk.txt", zlqk}}));
    r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
    r.load();
}

std::vector<Key> keys(rt::dw::DataWindowControl& dw) {
    std::vector<Key> out;
    for (long row = 1; row <= dw.row_count(); ++row)
        out.emplace_back(dw.get_item_string(row, "item_4").to_text(),
                         dw.get_item_string(row, "item_dqdm").to_text());
    return out;
}

std::set<Key> key_set(rt::dw::DataWindowControl& dw) {
    auto k = keys(dw);
    return {k.begin(), k.end()};
}

long row_named(vemo9::w_sjdr_copy& w, const std::string& name) {
    for (long row = 1; row <= w.dw_1.row_count(); ++row)
        if (w.dw_1.get_item_string(row, "item_3").to_text() == name) return row;
    return 0;
}

// Makes the record named after `item_4` current and changes its year to `year`, confirming.
void change(ImportRun& r, vemo9::w_sjdr_copy& w, const std::string& item_4,
            const std::string& year) {
    w.dw_1.set_row(row_named(w, "成果" + item_4));
    r.d.expect_window("w_sjdr_upyear", [&](rt::ui::Window&) {
        r.d.at("w_sjdr_upyear").type("sle_year", year);
        r.d.at("w_sjdr_upyear").click("cb_1");
    });
    r.d.expect_box({"系统提示信息", "是否将成果'成果" + item_4 + "'的年份更改为" + year,
                    Icon::Question, Buttons::OkCancel, 1, 2});
    r.d.expect_box({"系统提示信息", "数据年份更改完毕!"});
    r.d.at("w_sjdr_copy").click("cb_upyear");
}

struct YearCase {
    const char* name;
    std::vector<Key> records;
    std::vector<std::pair<std::string, std::string>> changes;  // item_4 of the record, year
    std::set<Key> after;
};

TEST(YearChange, NextSerialAmongTheLoadedRecordsOfTheYearAndCode) {
    const std::vector<YearCase> cases = {
        {"none of the new year",
         {{"2024000005", "."}},
         {{"2024000005", "2021"}},
         {{"2021000001", "."}}},
        {"after the highest loaded serial",
         {{"2024000001", "."}, {"2021000007", "."}, {"2021000003", "."}},
         {{"2024000001", "2021"}},
         {{"2021000008", "."}, {"2021000007", "."}, {"2021000003", "."}}},
        {"another code ignored",
         {{"2024000001", "."}, {"2021000009", "110"}},
         {{"2024000001", "2021"}},
         {{"2021000001", "."}, {"2021000009", "110"}}},
        {"one after the other, then a change after the re-sort",
         {{"2024000001", "."}, {"2024000002", "."}, {"2023000004", "."}},
         {{"2024000001", "2021"}, {"2024000002", "2021"}, {"2023000004", "2021"}},
         {{"2021000001", "."}, {"2021000002", "."}, {"2021000003", "."}}},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImportRun r("2");
        r.with_window([&](vemo9::w_sjdr_copy& w) {
            load(r, c.records);
            for (const auto& [item_4, year] : c.changes)
                change(r, w, item_4, year);
            EXPECT_EQ(key_set(w.dw_1), c.after);
            for (auto* child : {&w.dw_2, &w.dw_3, &w.dw_4, &w.dw_5})
                EXPECT_EQ(key_set(*child), c.after) << child->name();
            // The names still stand beside the numbers they were moved to, in order.
            for (std::size_t i = 0; i < c.changes.size(); ++i) {
                long row = row_named(w, "成果" + c.changes[i].first);
                EXPECT_EQ(w.dw_1.get_item_string(row, "item_4").to_text().substr(0, 4),
                          c.changes[i].second);
            }
        });
    }
}

TEST(YearChange, TheChosenRecordAloneMovesAndItsNameIsTheOneAsked) {
    ImportRun r("2");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load(r, {{"2024000001", "."}, {"2024000002", "."}, {"2022000003", "."}});
        change(r, w, "2022000003", "2024");  // the re-sort puts 2024000003 first
        change(r, w, "2024000001", "2022");
        auto item_4_of = [&](const char* name) {
            return w.dw_1.get_item_string(row_named(w, name), "item_4").to_text();
        };
        EXPECT_EQ(item_4_of("成果2022000003"), "2024000003");
        EXPECT_EQ(item_4_of("成果2024000001"), "2022000001");
        EXPECT_EQ(item_4_of("成果2024000002"), "2024000002");
    });
}

TEST(YearChange, CancelTheSameYearAndAFullYearChangeNothing) {
    ImportRun r("2");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load(r, {{"2024000001", "."}, {"2021999999", "."}});
        const std::set<Key> before = key_set(w.dw_1);
        auto open_dialog = [&](const std::string& year, const char* button) {
            w.dw_1.set_row(row_named(w, "成果2024000001"));
            r.d.expect_window("w_sjdr_upyear", [&, year, button](rt::ui::Window&) {
                r.d.at("w_sjdr_upyear").type("sle_year", year);
                r.d.at("w_sjdr_upyear").click(button);
            });
        };
        open_dialog("2021", "cb_exit");
        r.d.at("w_sjdr_copy").click("cb_upyear");
        open_dialog("2024", "cb_1");
        r.d.at("w_sjdr_copy").click("cb_upyear");
        open_dialog("2021", "cb_1");
        r.d.expect_box({"系统提示信息", "是否将成果'成果2024000001'的年份更改为2021",
                        Icon::Question, Buttons::OkCancel, 2, 2});
        r.d.at("w_sjdr_copy").click("cb_upyear");
        open_dialog("2021", "cb_1");
        r.d.expect_box({"系统提示信息", "是否将成果'成果2024000001'的年份更改为2021",
                        Icon::Question, Buttons::OkCancel, 1, 2});
        r.d.expect_box({"系统提示信息", "该年份成果序号已满，不能更改年份！"});
        r.d.at("w_sjdr_copy").click("cb_upyear");
        EXPECT_EQ(key_set(w.dw_1), before);
        EXPECT_EQ(key_set(w.dw_2), before);
    });
}

TEST(LoadedRecordDelete, OnlyTheRecordsExactChildRowsGo) {
    ImportRun r("2");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        // Besides its own row, two consecutive rows of the record's key after the other
        // record's, one with a blank before the code and one of another code.
        load(r, {{"2024000001", "."}, {"2024000002", "."}},
             {{"2024000001", "."},
              {"2024000001", "."},
              {"2024000001", " ."},
              {"2024000001", "110"}});
        w.dw_1.set_row(row_named(w, "成果2024000001"));
        r.d.expect_box({"提示信息", "是否真的删除成果 '成果2024000001' 吗？", Icon::Question,
                        Buttons::OkCancel, 1, 2});
        r.d.at("w_sjdr_copy").click("cb_del");
        EXPECT_EQ(keys(w.dw_1), (std::vector<Key>{{"2024000002", "."}}));
        EXPECT_EQ(w.sle_2.text(), "编辑区记录数: 1");
        for (auto* child : {&w.dw_2, &w.dw_3, &w.dw_4, &w.dw_5})
            EXPECT_EQ(
                key_set(*child),
                (std::set<Key>{{"2024000002", "."}, {"2024000001", " ."}, {"2024000001", "110"}}))
                << child->name();
        EXPECT_TRUE(w.cb_del.enabled());
        EXPECT_TRUE(w.cb_pc.enabled());
        EXPECT_FALSE(w.st_del1.visible());
    });
}

TEST(LoadedRecordDelete, CancelKeepsTheRecordAndTheLastDeleteLeavesOnlyTheChoice) {
    ImportRun r("2");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load(r, {{"2024000001", "."}});
        const std::string ask = "是否真的删除成果 '成果2024000001' 吗？";
        r.d.expect_box({"提示信息", ask, Icon::Question, Buttons::OkCancel, 2, 2});
        r.d.at("w_sjdr_copy").click("cb_del");
        EXPECT_EQ(w.dw_1.row_count(), 1);
        w.cb_save.enabled(true);
        r.d.expect_box({"提示信息", ask, Icon::Question, Buttons::OkCancel, 1, 2});
        r.d.at("w_sjdr_copy").click("cb_del");
        EXPECT_EQ(w.dw_1.row_count(), 0);
        EXPECT_EQ(w.dw_3.row_count(), 0);
        EXPECT_EQ(w.sle_2.text(), "编辑区记录数: 0");
        std::set<std::string> usable;
        for (const char* cb : {"cb_1", "cb_pc", "cb_del", "cb_save"})
            if (w.control(cb).enabled()) usable.insert(cb);
        EXPECT_EQ(usable, (std::set<std::string>{"cb_1"}));
    });
}

}  // namespace
