// The counting of a cross-tabulation run over one small set of records with persons: counts
// and sums by each kind of row and column field, the unit label, the order of the rows, and
// the end of every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vemo9_vuzo/query/cross_tab_fixture.h"

namespace {

using namespace crosstab;

const std::vector<Field> catalogue = {
    {.zddm = "item_2", .zbmc = "水平", .sort = 1},
    {.zddm = "item_16", .zbmc = "阶段", .sort = 2},
    {.zddm = "hzzhfs", .zbmc = "合作方式", .sort = 3},
    {.zddm = "item_181", .zbmc = "性别", .sort = 4},
    {.zddm = "sl_a", .zbmc = "经费", .sort = 5},
    {.zddm = "sl_b", .zbmc = "效益", .sort = 6},
    {.zddm = "sl_c", .zbmc = "错项", .sort = 7},
    {.zddm = "item_62", .zbmc = "单位性质", .sort = 8},
};

rt::Value text(const char* t) {
    return rt::Value(t);
}
rt::Value amount(const char* t) {
    return rt::Value(*rt::Decimal::parse(t));
}

// Records 1 to 4 of 2005: level, stage, co-operation codes and two amounts; persons of
// record 1 are a man and a woman, of record 2 a man.
void store_fixture(AppRun& r) {
    auto recs = records_of("2005", 4, "1");
    recs[0].columns = {{"item_2", text("1")},
                       {"item_16", text("1")},
                       {"hzzhfs", text("1;10;")},
                       {"item_149", amount("1.5")},
                       {"item_153", amount("10.5")}};
    recs[0].persons = 2;
    recs[1].columns = {{"item_2", text("2")},
                       {"item_16", text("2")},
                       {"hzzhfs", text("2;10;99;")},
                       {"item_149", amount("-5")}};
    recs[1].persons = 1;
    recs[2].columns = {{"item_2", text("1")},
                       {"item_16", text("9")},
                       {"item_149", amount("2")},
                       {"item_153", amount("2.25")}};
    recs[3].columns = {{"item_2", text("3")}, {"hzzhfs", text("99;")}, {"item_149", amount("2")}};
    vemo9test::store_records(r, recs);
    vemo9test::count_records(r);
    r.sql("UPDATE cgwcr SET item_181 = CASE item_187 WHEN 1 THEN '0' ELSE '1' END");
    set_catalogue(r, catalogue);
    set_values(r, "item_2", {{"1", " 国际领先 "}, {"2", "国际先进"}, {"3", "国内领先"}});
    set_values(r, "item_16", {{"1", "初期"}, {"2", "中期"}});
    set_values(r, "hzzhfs", {{"1", "合作"}, {"10", "转让"}, {"2", "许可"}});
    set_values(r, "item_181", {{"0", "男"}, {"1", "女"}});
    set_values(r, "item_62", {{"3", "国有"}});
    set_values(r, "sl_a", {{"item_149", "总计"}, {"item_153", "出口"}});
    set_values(r, "sl_b", {{"item_153", "出口"}, {"item_149", " 总计 "}});
    set_values(r, "sl_c", {{"item_149", "总计"}, {"item_2", "水平"}});
}

// Each row of the cross-table as "xxdm|zl|bl1|...|bln", a null cell as "-".
std::vector<std::string> table(const rt::dw::DataWindow& dw, int columns) {
    std::vector<std::string> out;
    for (long i = 1; i <= dw.row_count(); ++i) {
        std::string row =
            dw.get_item_string(i, "xxdm").to_text() + "|" + dw.get_item_string(i, "zl").to_text();
        for (int k = 1; k <= columns; ++k) {
            const rt::Value v = dw.get_item_string(i, "bl" + std::to_string(k));
            row += "|" + (v.is_null() ? std::string("-") : v.to_text());
        }
        out.push_back(row);
    }
    return out;
}

void expect_run_ended(AppRun& r, Window& tj) {
    EXPECT_FALSE(tj.control("st_3").visible());
    for (const char* b : {"cb_help", "cb_exit", "cb_print", "cb_1", "cb_tj"})
        EXPECT_TRUE(tj.control(b).enabled()) << b;
    EXPECT_EQ(r.s.pointer(), rt::ui::Pointer::Arrow);
}

struct Count {
    const char* name;
    const char* row;
    const char* column;  // nullptr: no column field
    int columns;
    std::vector<std::string> rows;
    bool label;  // the unit label stays
};

TEST(CrossTabCount, TheCells) {
    const Count cases[] = {
        {"multi-choice row field, no column field",
         "合作方式",
         nullptr,
         1,
         {"1|  合作|1   ", "10|  转让|2   ", "2|  许可|1   "},
         false},
        {"coded column field",
         "水平",
         "合作方式",
         3,
         {"1|  国际领先|1   |1   |-", "2|  国际先进|-|1   |1   ", "3|  国内领先|-|-|-"},
         false},
        {"numeric column field",
         "水平",
         "经费",
         2,
         {"1|  国际领先|3.50   |12.75   ", "2|  国际先进|-5.00   |0.00   ",
          "3|  国内领先|2.00   |0.00   "},
         true},
        {"numeric row field, no column field",
         "效益",
         nullptr,
         1,
         {"item_153|  出口|12.75   ", "item_149|  总计|0.50   "},
         true},
        {"numeric row field, coded column field",
         "经费",
         "阶段",
         2,
         {"item_149|  总计|1.50   |-5.00   ", "item_153|  出口|10.50   |0.00   "},
         true},
        {"persons, once each", "性别", nullptr, 1, {"0|  男|2   ", "1|  女|1   "}, false},
        {"persons on the column side",
         "水平",
         "性别",
         2,
         {"1|  国际领先|1   |1   ", "2|  国际先进|1   |-"},
         false},
        {"no code found", "单位性质", nullptr, 1, {}, true},
    };
    for (const Count& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        store_fixture(r);
        in_cross_tab(r, "2005", [&](Window& tj) {
            choose_row_field(r, tj, c.row);
            if (c.column) choose_column_field(r, tj, c.column, take_all(r));
            r.d.at("w_query_tj").click("cb_tj");
            expect_run_ended(r, tj);
            auto& dw_tj = grid_of(tj, "dw_tj");
            EXPECT_EQ(table(dw_tj, c.columns), c.rows);
            EXPECT_EQ(dw_tj.describe("jldw.text") != "!", c.label);
        });
    }
}

// The progress shows the source row being counted; a run over no rows leaves the table
// empty and the label in place; the title is fitted to the last column by the posted click.
TEST(CrossTabCount, ProgressAndAnEmptyResult) {
    AppRun r;
    store_fixture(r);
    in_cross_tab(r, "2005", [&](Window& tj) {
        choose_row_field(r, tj, "水平");
        choose_column_field(r, tj, "阶段", take_all(r));
        r.d.at("w_query_tj").click("cb_tj");
        EXPECT_EQ(tj.control("st_3").text(), "正在统计，请稍候:4");
        auto& dw_tj = grid_of(tj, "dw_tj");
        EXPECT_EQ(dw_tj.describe("title.width"),
                  std::to_string(std::stoi(dw_tj.describe("bl2_t.x")) +
                                 std::stoi(dw_tj.describe("bl2_t.width")) + 5));
    });
    AppRun none;
    store_fixture(none);
    in_query_window(none, [&](Window& q) {
        retrieve_year(none, "2005");
        grid_of(q, "dw_1").set_filter("item_4 = 'none'");
        grid_of(q, "dw_1").filter();
        open_cross_tab(none, [&](Window& tj) {
            choose_row_field(none, tj, "水平");
            none.d.at("w_query_tj").click("cb_tj");
            expect_run_ended(none, tj);
            EXPECT_EQ(grid_of(tj, "dw_tj").row_count(), 0);
            EXPECT_NE(grid_of(tj, "dw_tj").describe("jldw.text"), "!");
        });
    });
}

// A numeric item that names a text column stops the counting: the failure is shown once, the
// cells counted so far stay, and the window is usable again.
TEST(CrossTabCount, AFailureInsideTheCounting) {
    AppRun r;
    store_fixture(r);
    in_cross_tab(r, "2005", [&](Window& tj) {
        choose_row_field(r, tj, "错项");
        r.d.expect_box({.title = "错误",
                        .text = "统计未能完成：统计项目“水平”的值不是数字",
                        .icon = rt::ui::Icon::StopSign});
        r.d.at("w_query_tj").click("cb_tj");
        expect_run_ended(r, tj);
        EXPECT_EQ(table(grid_of(tj, "dw_tj"), 1),
                  (std::vector<std::string>{"item_149|  总计|1.50   ", "item_2|  水平|-"}));
    });
}

}  // namespace
