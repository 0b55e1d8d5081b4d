// The run of "统计" up to its counting: the refused choices, the laid-out cross-table, and
// the completing persons of the shown records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/vemo9_vuzo/query/cross_tab_fixture.h"
#include "vemo9_vuzo/query/w_query_tj.h"

namespace {

using namespace crosstab;

const char* const run_buttons[] = {"cb_help", "cb_exit", "cb_print", "cb_1", "cb_tj"};

void expect_usable(AppRun& r, Window& tj) {
    EXPECT_FALSE(tj.control("st_3").visible());
    for (const char* b : run_buttons)
        EXPECT_TRUE(tj.control(b).enabled()) << b;
    EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::Arrow);
}

const std::vector<Field> catalogue = {
    {.zddm = "item_2", .zbmc = "成果水平", .sort = 1},
    {.zddm = "item_16", .zbmc = "阶段", .sort = 2},
    {.zddm = "hzzhfs", .zbmc = "合作转化方式", .sort = 3},
    {.zddm = "item_126_n", .zbmc = "国家科技计划", .sort = 4},
    {.zddm = "item_181", .zbmc = "性别", .sort = 5},
    {.zddm = "item_999", .zbmc = "无此列", .sort = 6},
    {.zddm = "sl_a", .zbmc = "经费", .sort = 7},
    {.zddm = "sl_b", .zbmc = "效益", .sort = 8},
    {.zddm = "sl_c", .zbmc = "错项", .sort = 9},
    {.zddm = "item_62", .zbmc = "单位性质", .sort = 10},
};

void store_catalogue(AppRun& r) {
    set_catalogue(r, catalogue);
    set_values(r, "item_2", {{"1", "国际领先"}, {"2", "国际先进"}});
    set_values(r, "item_16", {{"1", "初期"}});
    set_values(r, "item_181", {{"0", "男"}, {"1", "女"}});
    set_values(r, "sl_a", {{"item_149", "总计"}});
    set_values(r, "sl_b", {{"item_153", "出口创汇"}});
    set_values(r, "sl_c", {{"item_149", "总计"}, {"item_x", " 无此金额 "}});
}

// Every refusal leaves the window usable, and the refusals before the lock leave the
// cross-table as the field choices left it.
TEST(CrossTabRun, RefusedChoices) {
    struct Case {
        const char* name;
        const char* row;     // caption, or nullptr for none
        const char* column;  // caption, nullptr for none
        const char* typed;   // typed into the column list instead
        const char* title;
        std::string text;
        bool table_left;  // dw_tj keeps d_vemo_query_tj
    };
    const Case cases[] = {
        {"no row field", nullptr, "成果水平", nullptr, "错误", "主栏不能为空值！", false},
        {"the same field", "成果水平", "成果水平", nullptr, "选择错误", "主栏和宾栏不能相同！",
         false},
        {"person name with another field", "研制人姓名", "成果水平", nullptr, "选择错误",
         "研制人姓名与研制人排名，只能有这一种组合！", false},
        {"person rank with another field", "成果水平", "研制人排名", nullptr, "选择错误",
         "研制人姓名与研制人排名，只能有这一种组合！", false},
        {"two numeric fields", "经费", "效益", nullptr, "选择错误",
         "主栏和宾栏不能同为数字项统计！", false},
        {"a typed column text", "成果水平", nullptr, "成果水平", "选择错误",
         "请从列表中选择统计主栏和宾栏！", false},
        {"a field the persons lack", "合作转化方式", "性别", nullptr, "选择错误",
         "所选统计项目不能用于研制人统计：合作转化方式", false},
        {"a group the persons lack", "国家科技计划", "性别", nullptr, "选择错误",
         "所选统计项目不能用于研制人统计：国家科技计划", false},
        {"a field naming no column", "无此列", nullptr, nullptr, "选择错误",
         "统计项目没有对应的数据列：无此列", false},
        {"a numeric item naming no column", "错项", nullptr, nullptr, "选择错误",
         "统计项目没有对应的数据列：无此金额", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        vemo9test::store_records(r, records_of("2005", 2, "1"));
        vemo9test::count_records(r);
        store_catalogue(r);
        in_cross_tab(r, "2005", [&](Window& tj) {
            if (c.row) choose_row_field(r, tj, c.row);
            if (c.column) choose_column_field(r, tj, c.column, take_all(r));
            if (c.typed) {
                r.d.at("w_query_tj").type("ddlb_bl", std::string(c.typed) + gap + "/item_2");
            }
            r.d.expect_box({c.title, c.text});
            r.d.at("w_query_tj").click("cb_tj");
            expect_usable(r, tj);
            EXPECT_EQ(grid_of(tj, "dw_tj").data_object(), c.table_left ? "d_vemo_query_tj" : "");
        });
    }
}

// A run of row field 成果水平 against `column` with the values `names` (none: no column
// field): headings, removed columns, the title and its width.
struct Layout {
    const char* name;
    int values;  // -1: no column field
    std::string heading1;
    std::string title;
};

TEST(CrossTabRun, TheTableAfterTheFirstStage) {
    const std::string quoted = "甲\"乙'丙";
    const Layout cases[] = {
        {"no column field", -1, "合    计", "\n按成果水平分类统计\n"},
        {"no value taken", 0, "", "\n他\"的'栏按成果水平分类统计\n"},
        {"one value", 1, quoted, "\n他\"的'栏按成果水平分类统计\n"},
        {"five values", 5, quoted, "\n他\"的'栏按成果水平分类统计\n"},
        {"twenty values", 20, quoted, "\n他\"的'栏按成果水平分类统计\n"},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        vemo9test::store_records(r, records_of("2005", 3, "1"));
        vemo9test::count_records(r);
        store_catalogue(r);
        set_catalogue(r, {{.zddm = "item_2", .zbmc = " 成果水平 ", .sort = 1},
                          {.zddm = "item_16", .zbmc = "他\"的'栏", .sort = 2}});
        std::vector<std::pair<std::string, std::string>> vals;
        for (int i = 1; i <= std::max(c.values, 1); ++i)
            vals.push_back({std::to_string(100 + i), i == 1 ? quoted : "值" + std::to_string(i)});
        set_values(r, "item_16", vals);
        in_cross_tab(r, "2005", [&](Window& tj) {
            choose_row_field(r, tj, "成果水平");
            if (c.values == 0)
                choose_column_field(r, tj, "他\"的'栏",
                                    [&](Window&) { r.d.at("w_select_bl").close_box(); });
            else if (c.values > 0)
                choose_column_field(r, tj, "他\"的'栏", take_all(r));
            r.d.at("w_query_tj").click("cb_tj");
            expect_usable(r, tj);
            auto& dw_tj = grid_of(tj, "dw_tj");
            ASSERT_EQ(dw_tj.data_object(), "d_vemo_query_tj");
            EXPECT_EQ(dw_tj.row_count(), 0);
            EXPECT_EQ(dw_tj.describe("zl_t.text"), "成果水平");
            const int shown = c.values < 0 ? 1 : c.values;
            for (int i = 1; i <= 20; ++i) {
                const std::string bl = "bl" + std::to_string(i);
                if (i <= shown) {
                    EXPECT_EQ(dw_tj.describe(bl + "_t.text"),
                              i == 1 ? c.heading1 : "值" + std::to_string(i));
                } else {
                    EXPECT_EQ(dw_tj.describe(bl + "_t.x"), "!") << bl;
                    EXPECT_EQ(dw_tj.describe(bl + ".x"), "!") << bl;
                }
                // The data columns stay.
                EXPECT_GE(dw_tj.column_index(bl), 0);
            }
            EXPECT_EQ(dw_tj.describe("title.text"), c.title);
            // The run's width, widened by 5 by the click it posted; 2557 is 11689 layout units.
            const std::map<int, int> widths = {{0, 0}, {1, 334}, {5, 802}, {20, 2557}};
            EXPECT_EQ(dw_tj.describe("title.width"), std::to_string(widths.at(shown) + 5));
            auto* w = r.s.find<vemo9_vuzo::w_query_tj>("w_query_tj");
            ASSERT_TRUE(w && w->last_run());
            EXPECT_EQ(w->last_run()->ll_rows, 3);
            EXPECT_EQ(w->last_run()->cgwcr, 0);
            EXPECT_EQ(w->last_run()->tit, c.title);
        });
    }
}

// The row values: the unit list is the own unit, then the subordinate units unsorted; a
// first value whose name is blanks is dropped, one whose name is null kept.
TEST(CrossTabRun, TheRowValues) {
    AppRun r;
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    set_catalogue(r, {{.zddm = "item_dqdm", .zbmc = "单位", .sort = 1, .dwname = "d_cdxx_dqdm"},
                      {.zddm = "item_2", .zbmc = "水平", .sort = 2},
                      {.zddm = "item_16", .zbmc = "阶段", .sort = 3}});
    r.sql("INSERT INTO userlist (unit_code, unit_name) VALUES ('120', '乙'), ('100', '甲')");
    set_values(r, "item_2", {{"0", "  "}, {"1", "国际领先"}});
    set_values(r, "item_16", {});
    r.sql(
        "INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_16', '0', NULL, 1), "
        "('item_16', '1', '初期', 2)");
    in_cross_tab(r, "2005", [&](Window& tj) {
        const std::pair<const char*, const char*> cases[] = {
            {"单位", "110,120,100"}, {"水平", "1"}, {"阶段", "0,1"}};
        for (const auto& [field, rows] : cases) {
            SCOPED_TRACE(field);
            choose_row_field(r, tj, field);
            r.d.at("w_query_tj").click("cb_tj");
            EXPECT_EQ(codes(grid_of(tj, "dw_zl")), rows);
        }
    });
}

// The persons counted are those of the records the workbench shows: not those of another
// category, nor those of records the filter hides after "清除" emptied its text.
TEST(CrossTabRun, PersonsOfTheShownRecordsOnly) {
    AppRun r;
    auto first = records_of("2005", 2, "1");
    auto other = records_of("2005", 2, "2", 3);
    for (auto* recs : {&first, &other})
        for (auto& rec : *recs)
            rec.persons = 2;
    vemo9test::store_records(r, first);
    vemo9test::store_records(r, other);
    vemo9test::count_records(r);
    store_catalogue(r);
    auto persons = [](Window& tj) {
        auto& dw = grid_of(tj, "dw_cgwcr");
        std::string out;
        for (long i = 1; i <= dw.row_count(); ++i)
            out += (i > 1 ? "," : "") + dw.get_item_string(i, "item_4").to_text().substr(8) + "." +
                   dw.get_item(i, "item_187").to_text();
        return out;
    };
    in_query_window(r, [&](Window& q) {
        r.d.at("w_query").choose("ddlb_zblb", 2);
        retrieve_year(r, "2005");
        ASSERT_EQ(grid_of(q, "dw_1").row_count(), 2);
        open_cross_tab(r, [&](Window& tj) {
            choose_row_field(r, tj, "研制人姓名");
            r.d.at("w_query_tj").click("cb_tj");
            EXPECT_EQ(persons(tj), "01.1,01.2,02.1,02.2");
            auto* w = r.s.find<vemo9_vuzo::w_query_tj>("w_query_tj");
            ASSERT_TRUE(w && w->last_run());
            EXPECT_EQ(w->last_run()->cgwcr, 1);
            EXPECT_EQ(w->last_run()->ll_rows, 4);
        });
        // All categories, the filter keeping record 3, its text then cleared.
        r.d.at("w_query").choose("ddlb_zblb", 1);
        retrieve_year(r, "2005");
        ASSERT_EQ(grid_of(q, "dw_1").row_count(), 4);
        grid_of(q, "dw_1").set_filter("item_4 = '2005000003'");
        grid_of(q, "dw_1").filter();
        r.d.at("w_query").click("cb_clsbds");
        ASSERT_EQ(grid_of(q, "dw_1").row_count(), 1);
        open_cross_tab(r, [&](Window& tj) {
            choose_row_field(r, tj, "成果水平");
            choose_column_field(r, tj, "性别", take_all(r));
            r.d.at("w_query_tj").click("cb_tj");
            EXPECT_EQ(persons(tj), "03.1,03.2");
        });
    });
}

}  // namespace
