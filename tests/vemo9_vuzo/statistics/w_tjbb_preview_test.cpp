// The statistics window's preview: the page choice, the preview switch, the page buttons in
// grid mode and in preview, and the zoom.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "tests/support/statistics.h"

namespace {

using rt::dw::DataWindowControl;
using rt::ui::Window;
using vemo9test::AppRun;

DataWindowControl& dw(Window& w, const char* name) {
    return w.control<DataWindowControl>(name);
}

// "<control shown> <caption of cb_preview> <第一页 上一页 下一页 最末页 enabled>".
std::string state(Window& w) {
    std::string shown;
    for (const char* name : {"dw_1", "dw_fm", "dw_pr1", "dw_pr2"})
        if (dw(w, name).visible()) shown += (shown.empty() ? "" : "+") + std::string(name);
    std::string s = shown + " " + w.control<rt::ui::CommandButton>("cb_preview").text() + " ";
    for (const char* b : {"cb_first", "cb_prior", "cb_next", "cb_end"})
        s += w.control<rt::ui::CommandButton>(b).enabled() ? '1' : '0';
    return s;
}

// A run whose year 2017 has a stored report of `rows` rows (none: an empty grid).
void with_report(AppRun& r, int rows) {
    r.register_as("1");
    vemo9test::store_template(r, 120);
    vemo9test::store_years(r, {"2017"});
    if (rows > 0) vemo9test::store_report(r, "2017", rows);
}

enum Mode { grid, cover, table_1, table_2 };

// Brings the freshly opened window into the mode.
void enter(AppRun& r, Mode mode) {
    auto a = r.d.at("w_tjbb");
    if (mode == grid) return;
    a.click(mode == cover ? "rb_1" : mode == table_1 ? "rb_b1" : "rb_b2");
    a.click("cb_preview");
}

TEST(StatisticsPreview, PageButtonsFollowOneTransitionTable) {
    struct Case {
        Mode mode;
        // The buttons clicked (第一页 and 上一页 after 最末页, which enables them); rb_b1
        // stands for a radio button.
        const char* action;
        std::vector<std::string> after;  // on grids of 0, 40, 84 and 120 rows
    };
    const std::string g = "dw_1 打印预览 ", fm = "dw_fm 取消预览 ", p1 = "dw_pr1 取消预览 ",
                      p2 = "dw_pr2 取消预览 ";
    auto all = [](const std::string& s) { return std::vector<std::string>(4, s); };
    const Case cases[] = {
        {grid, "cb_end cb_first", all(g + "0011")},
        {grid, "cb_end cb_prior", {g + "0011", g + "0011", g + "1111", g + "1111"}},
        {grid, "cb_next", {g + "1100", g + "1100", g + "1111", g + "1111"}},
        {grid, "cb_end", all(g + "1100")},
        {grid, "rb_b1", all(g + "0011")},
        {grid, "cb_preview", all(fm + "0011")},
        {cover, "cb_end cb_first", all(fm + "0011")},
        {cover, "cb_end cb_prior", all(fm + "0011")},
        {cover, "cb_next", all(fm + "1100")},
        {cover, "cb_end", all(fm + "1100")},
        {cover, "rb_b1", all(p1 + "0011")},
        {cover, "cb_preview", all(g + "0011")},
        {table_1, "cb_end cb_first", all(p1 + "0011")},
        {table_1, "cb_end cb_prior", {p1 + "0011", p1 + "1111", p1 + "1111", p1 + "1111"}},
        {table_1, "cb_next", {p1 + "1100", p1 + "1111", p1 + "1111", p1 + "1111"}},
        {table_1, "cb_end", all(p1 + "1100")},
        {table_1, "rb_b1", all(p1 + "0011")},
        {table_1, "cb_preview", all(g + "0011")},
        {table_2, "cb_end cb_first", all(p2 + "0011")},
        {table_2, "cb_end cb_prior", {p2 + "0011", p2 + "0011", p2 + "0011", p2 + "1111"}},
        {table_2, "cb_next", {p2 + "1100", p2 + "1100", p2 + "1100", p2 + "1111"}},
        {table_2, "cb_end", all(p2 + "1100")},
        {table_2, "rb_b1", all(p1 + "0011")},
        {table_2, "cb_preview", all(g + "0011")},
    };
    const int grids[] = {0, 40, 84, 120};
    for (std::size_t n = 0; n < 4; ++n) {
        AppRun r;
        with_report(r, grids[n]);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(grids[n]) + " rows, mode " + std::to_string(c.mode) + ", " +
                         c.action);
            vemo9test::in_statistics_window(r, [&](Window& w) {
                enter(r, c.mode);
                std::istringstream clicks(c.action);
                for (std::string b; clicks >> b;)
                    r.d.at("w_tjbb").click(b);
                EXPECT_EQ(state(w), c.after[n]);
            });
        }
    }
}

TEST(StatisticsPreview, PagesOfTheTablesAndTheirButtons) {
    AppRun r;
    with_report(r, 120);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        auto a = r.d.at("w_tjbb");
        auto p1 = [](const char* buttons) { return "dw_pr1 取消预览 " + std::string(buttons); };
        enter(r, table_1);
        auto& pr1 = dw(w, "dw_pr1");
        EXPECT_EQ(pr1.row_count(), 84);
        EXPECT_EQ(dw(w, "dw_pr2").row_count(), 36);
        EXPECT_TRUE(pr1.print_settings().preview);
        EXPECT_EQ(pr1.print_settings().orientation, 1);
        // Six pages: the fifth 下一页 reaches the end.
        for (int press = 1; press <= 5; ++press) {
            a.click("cb_next");
            EXPECT_EQ(state(w), p1(press == 5 ? "1100" : "1111")) << press;
            EXPECT_EQ(pr1.preview_page(), press + 1);
        }
        a.click("cb_prior");
        EXPECT_EQ(pr1.first_row_on_page(), 57);
        EXPECT_EQ(state(w), p1("1111"));
        a.click("cb_first");
        EXPECT_EQ(pr1.preview_page(), 1);
        a.click("cb_end");
        EXPECT_EQ(pr1.last_row_on_page(), 84);

        // The cover changes no page button; a table's radio clears 第一页 and opens 下一页.
        a.click("rb_1");
        EXPECT_EQ(state(w), "dw_fm 取消预览 1100");
        a.click("rb_b2");
        EXPECT_EQ(state(w), "dw_pr2 取消预览 0110");
        // Leaving the preview keeps the page's settings and the buttons.
        a.click("cb_preview");
        EXPECT_EQ(state(w), "dw_1 打印预览 0110");
        EXPECT_TRUE(dw(w, "dw_pr2").print_settings().preview);
    });
}

TEST(StatisticsPreview, TheZoomTakesWholeNumbersFromTenToAThousand) {
    AppRun r;
    with_report(r, 120);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        auto a = r.d.at("w_tjbb");
        auto zoom = [&](const char* name) { return dw(w, name).print_settings().preview_zoom; };
        auto type_zoom = [&](const std::string& text) {
            a.type("sle_factor", text);
            a.enter();
        };
        enter(r, table_1);
        type_zoom("50");
        EXPECT_EQ(zoom("dw_pr1"), 50);
        for (const char* ignored : {"abc", "5", "", "100 datawindow.print.preview=No"}) {
            SCOPED_TRACE(ignored);
            type_zoom(ignored);
            EXPECT_EQ(zoom("dw_pr1"), 50);
            EXPECT_TRUE(dw(w, "dw_pr1").print_settings().preview);
        }
        EXPECT_EQ(zoom("dw_fm"), 100);
        EXPECT_EQ(zoom("dw_pr2"), 100);

        // In grid mode with 表2 chosen the zoom lands on Table 2 alone, hidden.
        a.click("cb_preview");
        a.click("rb_b2");
        type_zoom("70");
        EXPECT_EQ(zoom("dw_pr2"), 70);
        EXPECT_EQ(zoom("dw_pr1"), 50);
        EXPECT_EQ(zoom("dw_fm"), 100);
        EXPECT_TRUE(dw(w, "dw_1").visible());
        // A radio button in preview passes the zoom box on.
        a.click("cb_preview");
        a.click("rb_1");
        EXPECT_EQ(zoom("dw_fm"), 70);
    });
}

}  // namespace
