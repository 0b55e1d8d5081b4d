// The cross-tabulation window: its field lists from the catalogue, what choosing a row or a
// column field does, the title width on a click, and help.
#include <gtest/gtest.h>

#include <string>

#include "tests/vemo9_vuzo/query/cross_tab_fixture.h"

namespace {

using namespace crosstab;

std::vector<std::string> items(Window& tj, std::string_view name) {
    std::vector<std::string> out;
    auto& l = list(tj, name);
    for (int i = 1; i <= l.total_items(); ++i)
        out.push_back(l.text(i));
    return out;
}

TEST(CrossTabWindow, FieldListsFromTheCatalogue) {
    AppRun r;
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    set_catalogue(
        r,
        {
            {.zddm = "item_2", .zbmc = "成果水平", .sort = 30, .tjid = "1"},
            {.zddm = " item_21_l ", .zbmc = " 评价方式 ", .sort = 10, .tjid = "2"},
            {.zddm = "item_16", .zbmc = "阶段", .sort = 20, .tjid = "12"},
            {.zddm = "item_1", .zbmc = "密级", .sort = 40, .tjid = "21"},
            {.zddm = "item_3", .zbmc = "不提供", .sort = 5, .tjid = "3"},
            {.zddm = "item_9", .zbmc = "空", .sort = 6, .tjid = ""},
            {.zddm = "item_120", .zbmc = "无", .sort = 7, .tjid = std::nullopt},
            {.zddm = "item_125", .zbmc = "行业", .sort = 50, .dwname = "d_tjcdxx  ", .tjid = "12"},
        });
    in_cross_tab(r, "2005", [&](Window& tj) {
        EXPECT_EQ(tj.title(), "数据查询结果统计");
        EXPECT_TRUE(tj.closable_by_user());
        const std::vector<std::string> offered = {
            "评价方式" + gap + "/item_21&d_tjcdxx", "阶段" + gap + "/item_16&d_tjcdxx",
            "成果水平" + gap + "/item_2&d_tjcdxx", "密级" + gap + "/item_1&d_tjcdxx",
            "行业" + gap + "/item_125&d_tjcdxx  "};
        auto zl = offered, bl = offered;
        zl.push_back("研制人姓名" + gap + "/item_180&d_cdxx_name");
        bl.push_back("研制人排名" + gap + "/item_187&d_cdxx_sort");
        EXPECT_EQ(items(tj, "ddlb_zl"), zl);
        EXPECT_EQ(items(tj, "ddlb_bl"), bl);
        EXPECT_EQ(list(tj, "ddlb_zl").text(), "");
        EXPECT_EQ(list(tj, "ddlb_bl").text(), "");
        EXPECT_FALSE(list(tj, "ddlb_zl").allow_edit());
        EXPECT_TRUE(list(tj, "ddlb_bl").allow_edit());
        EXPECT_FALSE(tj.control("st_3").visible());
        EXPECT_FALSE(grid_of(tj, "dw_tj").has_object());
        EXPECT_EQ(grid_of(tj, "dw_cgwcr").data_object(), "d_vemo_cgwcr");
        for (const char* b : {"cb_first", "cb_prior", "cb_cancel_preview"})
            EXPECT_FALSE(tj.control(b).enabled()) << b;
    });
}

TEST(CrossTabWindow, AnUnreadableCatalogueLeavesThePersonEntries) {
    AppRun r;
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    r.sql("DROP TABLE zbmc");
    in_cross_tab(r, "2005", [&](Window& tj) {
        EXPECT_EQ(items(tj, "ddlb_zl"),
                  std::vector<std::string>{"研制人姓名" + gap + "/item_180&d_cdxx_name"});
        EXPECT_EQ(items(tj, "ddlb_bl"),
                  std::vector<std::string>{"研制人排名" + gap + "/item_187&d_cdxx_sort"});
    });
}

// A new row field empties the cross-table and keeps the column values; a new column field
// empties it, gives dw_bl the field's list and opens the picker with the whole entry; typing
// into the column list opens nothing; the close box of the picker leaves dw_bl empty.
TEST(CrossTabWindow, ChoosingTheFields) {
    AppRun r;
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    set_catalogue(r, {{.zddm = "item_2", .zbmc = "成果水平", .sort = 1},
                      {.zddm = "item_16", .zbmc = "阶段", .sort = 2}});
    set_values(r, "item_2", {{"1", "国际领先"}, {"2", "国际先进"}});
    set_values(r, "item_16", {{"1", "初期"}, {"2", "中期"}, {"3", "成熟"}});
    in_cross_tab(r, "2005", [&](Window& tj) {
        auto& dw_tj = grid_of(tj, "dw_tj");
        auto& dw_bl = grid_of(tj, "dw_bl");
        // A click on the empty grid changes nothing.
        r.s.user_action([&] { dw_tj.clicked.trigger(0L, std::string()); });
        EXPECT_FALSE(dw_tj.has_object());
        std::string parm;
        choose_column_field(r, tj, "阶段", [&](Window& p) {
            parm = p.parm().text();
            EXPECT_EQ(p.title(), "统计报表宾栏选择：");
            EXPECT_EQ(grid_of(tj, "dw_bl").data_object(), "d_tjcdxx");
            r.d.at("w_select_bl").click("cb_ok");
        });
        EXPECT_EQ(parm, "阶段" + gap + "/item_16&d_tjcdxx");
        EXPECT_EQ(codes(dw_bl), "1,2,3");
        choose_row_field(r, tj, "成果水平");
        r.d.at("w_query_tj").click("cb_tj");
        ASSERT_EQ(dw_tj.data_object(), "d_vemo_query_tj");
        choose_row_field(r, tj, "成果水平");
        EXPECT_FALSE(dw_tj.has_object());
        EXPECT_EQ(codes(dw_bl), "1,2,3");
        r.d.at("w_query_tj").click("cb_tj");
        ASSERT_TRUE(dw_tj.has_object());
        r.d.at("w_query_tj").type("ddlb_bl", "阶段");
        EXPECT_TRUE(dw_tj.has_object());
        EXPECT_EQ(codes(dw_bl), "1,2,3");
        choose_column_field(r, tj, "阶段", [&](Window&) { r.d.at("w_select_bl").close_box(); });
        EXPECT_FALSE(dw_tj.has_object());
        EXPECT_EQ(dw_bl.row_count(), 0);
    });
}

// The grid's click and its focus loss fit the title to the heading of the last column value
// plus 5 units, the same width however often they run.
TEST(CrossTabWindow, TheTitleWidthFollowsTheLastColumnValue) {
    AppRun r;
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    set_catalogue(r, {{.zddm = "item_2", .zbmc = "成果水平", .sort = 1},
                      {.zddm = "item_16", .zbmc = "阶段", .sort = 2}});
    set_values(r, "item_16",
               {{"1", "甲"}, {"2", "乙"}, {"3", "丙"}, {"4", "丁"}, {"5", "戊"}, {"6", "己"}});
    in_cross_tab(r, "2005", [&](Window& tj) {
        choose_row_field(r, tj, "成果水平");
        choose_column_field(r, tj, "阶段", [&](Window&) {
            rt::dw::DataWindowActions marks(r.d.at("w_select_bl"), "dw_1");
            marks.click(1);
            r.s.keys_held({rt::ui::Key::Shift});
            marks.click(5);
            r.s.keys_held({});
            r.d.at("w_select_bl").click("cb_ok");
        });
        r.d.at("w_query_tj").click("cb_tj");
        auto& dw_tj = grid_of(tj, "dw_tj");
        const int right =
            std::stoi(dw_tj.describe("bl5_t.x")) + std::stoi(dw_tj.describe("bl5_t.width"));
        EXPECT_EQ(dw_tj.describe("title.width"), std::to_string(right + 5));
        rt::dw::DataWindowActions(r.d.at("w_query_tj"), "dw_tj").click(0);
        EXPECT_EQ(dw_tj.describe("title.width"), std::to_string(right + 5));
        r.d.at("w_query_tj").focus("cb_tj");
        EXPECT_EQ(dw_tj.describe("title.width"), std::to_string(right + 5));
    });
}

TEST(CrossTabWindow, HelpShowsTheTextOfItsKey) {
    struct Case {
        const char* name;
        bool row;
        std::string shown;
    };
    for (const Case& c : {Case{"with a row", true, "交叉统计的说明"}, Case{"without", false, ""}}) {
        SCOPED_TRACE(c.name);
        AppRun r;
        vemo9test::store_records(r, records_of("2005", 1, "1"));
        vemo9test::count_records(r);
        r.sql("DELETE FROM window_h_t WHERE windowname = 'w_query_tj'");
        if (c.row)
            r.sql(
                "INSERT INTO window_h_t (windowname, title, help) VALUES "
                "('w_query_tj', '交叉统计', '交叉统计的说明')");
        in_cross_tab(r, "2005", [&](Window&) {
            std::string shown = "(not opened)";
            r.d.expect_window("w_help", [&](Window& h) {
                shown = h.parm().text();
                h.close();
            });
            r.d.at("w_query_tj").click("cb_help");
            EXPECT_EQ(shown, c.shown);
        });
    }
}

}  // namespace
