// The statistics window: opening with the year of the list or of the ini file, the change of
// year, edits of the grid, the title width, exit and help.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/base/convert.h"
#include "runtime/dw/control/datawindow_control.h"
#include "runtime/sys/ini.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/radio_button.h"
#include "tests/support/statistics.h"

namespace {

using rt::dw::DataWindowControl;
using rt::ui::Window;
using vemo9test::AppRun;

// The order fixes the meaning of the digits in report_states: save, save as, upload, audit, print.
// Moving an entry changes each expected string, such as 11101.
const char* const report_buttons[] = {"cb_save", "cb_saveas", "cb_sb", "cb_sh", "cb_print"};

DataWindowControl& dw(Window& w, const char* name) {
    return w.control<DataWindowControl>(name);
}
// The year field is a data window of one row, so its value is always read from row 1.
std::string year_of(Window& w) {
    return dw(w, "dw_yy").get_item_string(1, "yyear").to_text();
}
// "1" or "0" for each of the five report buttons.
std::string report_states(Window& w) {
    std::string s;
    for (const char* b : report_buttons)
        s += w.control<rt::ui::CommandButton>(b).enabled() ? '1' : '0';
    return s;
}
// Counts the stored rows of all years together, which makes a save or a deletion for any year
// visible.
long stored_rows(AppRun& r) {
    return r.value("SELECT count(*) FROM vemo_report_result").as_long();
}
// Goes through a click and a choice in the list, as a user does, so that the window's own handling
// of a changed year runs. An assertion that fails here ends only this helper, not the test that
// called it.
void choose_year(AppRun& r, Window& w, const std::string& year) {
    auto& yy = dw(w, "dw_yy");
    yy.user_click(1, "yyear");
    ASSERT_TRUE(yy.user_choose(year));
    (void)r;
}

TEST(StatisticsWindow, IsTheResponseWindowOfTheReportWithItsControls) {
    AppRun r;
    r.register_as("1");
    vemo9test::in_statistics_window(r, [&](Window& w) {
        EXPECT_EQ(w.kind(), rt::ui::WindowKind::Response);
        EXPECT_EQ(w.title(), "统计报表");
        EXPECT_TRUE(w.closable_by_user());
        EXPECT_EQ(w.geometry(), (rt::ui::Rect{5, 268, 3653, 2032}));
        // These data windows belong to the window but must not be shown when it opens; dw_1 is the
        // one the user sees.
        for (const char* hidden : {"dw_3", "dw_2", "dw_pr2", "dw_pr1", "dw_fm"})
            EXPECT_FALSE(dw(w, hidden).visible()) << hidden;
        EXPECT_TRUE(dw(w, "dw_1").visible());
        EXPECT_TRUE(dw(w, "dw_1").hscroll_bar() && dw(w, "dw_1").vscroll_bar());
        EXPECT_EQ(dw(w, "dw_yy").border(), rt::ui::Border::None);
        EXPECT_TRUE(w.control<rt::ui::RadioButton>("rb_1").checked());
        // The window opens at the first page: there is nothing to go back to, but a next page is
        // offered.
        EXPECT_FALSE(w.control<rt::ui::CommandButton>("cb_first").enabled());
        EXPECT_FALSE(w.control<rt::ui::CommandButton>("cb_prior").enabled());
        EXPECT_TRUE(w.control<rt::ui::CommandButton>("cb_next").enabled());
        // Weight 700 is bold. The computation button is bold, and the preview button serves as the
        // contrast.
        EXPECT_EQ(w.control<rt::ui::CommandButton>("cb_tj").font().weight, 700);
        EXPECT_NE(w.control<rt::ui::CommandButton>("cb_preview").font().weight, 700);
        for (const char* v : {"newid", "yyxg", "v_dwzhzczcc"})
            EXPECT_TRUE(w.has_var(v)) << v;
    });
}

TEST(StatisticsWindow, OpensOnTheYearOfTheIniFileElseTheNewestCounterYear) {
    struct Case {
        const char* name;
        std::vector<std::string> years;
        std::optional<std::string> ini;   // the key Year of section TjReport; nullopt: absent
        std::vector<std::string> stored;  // years with a stored report of 90 rows
        std::string year;                 // the year shown and used
        long rows;
    };
    // The key in the ini file wins over the counter list, even for 2011, which the list lacks. Its
    // year is used whether or not a report is stored: 2015 shows no rows and 2011 shows 90. With
    // neither key nor counter the year stays empty, and the stored 2017 report is not shown.
    const Case cases[] = {
        {"newest counter year", {"2015", "2017"}, std::nullopt, {"2015", "2017"}, "2017", 90},
        {"the ini year wins", {"2015", "2017"}, "2015", {"2017"}, "2015", 0},
        {"an ini year the list lacks", {"2015", "2017"}, "2011", {"2011", "2017"}, "2011", 90},
        {"no counter, no key", {}, std::nullopt, {"2017"}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a run of its own, since the ini file and the year list are in place
        // before the window opens.
        AppRun r;
        r.register_as("1");
        vemo9test::store_template(r, 90);
        vemo9test::store_years(r, c.years);
        for (const auto& y : c.stored)
            vemo9test::store_report(r, y, 90);
        // The key is written only when the case has one, so a missing key is really missing and
        // not empty.
        if (c.ini) {
            ASSERT_TRUE(
                rt::sys::set_profile_string(r.dir / "vemo9.ini", "TjReport", "Year", *c.ini).ok());
        }
        // The ini file of the current directory is never read.
        auto other = r.scratch.mkdir("other");
        ASSERT_TRUE(
            rt::sys::set_profile_string(other / "vemo9.ini", "TjReport", "Year", "1999").ok());
        // The start comes before the change of directory: the program has started in its own
        // folder when the current directory moves to the one whose ini file says 1999. Reading
        // that file would show up as the year 1999.
        r.start_and_log_in();
        ASSERT_TRUE(r.app.dirs.set_current_dir(other.string()).ok());
        vemo9test::in_statistics_window(r, [&](Window& w) {
            EXPECT_EQ(year_of(w), c.year);
            EXPECT_EQ(dw(w, "dw_1").row_count(), c.rows);
            // The report buttons depend on the rows shown: all on with a report, all off without
            // one. The computation button is usable in both cases.
            EXPECT_EQ(report_states(w), c.rows > 0 ? "11111" : "00000");
            EXPECT_TRUE(w.control<rt::ui::CommandButton>("cb_tj").enabled());
            EXPECT_EQ(w.var("newid").text(), "0");
            // The template is loaded into dw_2 whatever year is shown, so it has 90 rows even when
            // the report has none.
            EXPECT_EQ(dw(w, "dw_2").row_count(), 90);
            EXPECT_EQ(dw(w, "dw_fm").row_count(), 1);
        });
    }
}

TEST(StatisticsWindow, TheGridShowsTheStoredRowsInSequenceOrder) {
    AppRun r;
    r.register_as("1");
    vemo9test::store_template(r, 3);
    vemo9test::store_years(r, {"2017"});
    // The rows are stored in the order 3, 1, 2, so a grid that took them as they were inserted
    // would fail below.
    vemo9test::store_report(r, "2017", std::vector<int>{3, 1, 2});
    vemo9test::in_statistics_window(r, [&](Window& w) {
        auto& grid = dw(w, "dw_1");
        ASSERT_EQ(grid.row_count(), 3);
        for (long row = 1; row <= 3; ++row)
            EXPECT_EQ(grid.get_item_string(row, "xh").to_text(), vemo9test::report_xh(row));
        EXPECT_EQ(report_states(w), "11111");
        EXPECT_EQ(w.var("newid").text(), "0");
    });
}

// The report buttons and the replace mark through opening, changes of year, an edit and a
// report computed into the grid.
TEST(StatisticsWindow, ButtonsAndReplaceMarkFollowTheLastEvent) {
    AppRun r;
    r.register_as("1");
    // Seven stored rows in all, five for 2017 and two for 2015; 2016 is in the list without a
    // report. The number 7 is checked twice below.
    vemo9test::store_template(r, 5);
    vemo9test::store_years(r, {"2015", "2016", "2017"});
    vemo9test::store_report(r, "2017", 5);
    vemo9test::store_report(r, "2015", 2);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        auto& grid = dw(w, "dw_1");
        EXPECT_EQ(report_states(w), "11111");
        // A year without a report empties the grid and switches off all five buttons.
        choose_year(r, w, "2016");
        EXPECT_EQ(year_of(w), "2016");
        EXPECT_EQ(grid.row_count(), 0);
        EXPECT_EQ(report_states(w), "00000");
        EXPECT_EQ(w.var("newid").text(), "0");

        // A report computed into the grid: the template rows copied as new rows.
        auto& tmpl = dw(w, "dw_2");
        ASSERT_EQ(tmpl.rows_copy(1, tmpl.row_count(), rt::dw::Buffer::Primary, grid, 1,
                                 rt::dw::Buffer::Primary),
                  1);
        // Set by hand to the value that a finished computation leaves, because the rows were only
        // copied here.
        w.set_var("newid", rt::Value("1"));
        // Leaving the year drops the five unsaved rows: the grid shows the two stored ones, the
        // mark returns to 0, and the stored count stays at 7.
        choose_year(r, w, "2015");
        EXPECT_EQ(grid.row_count(), 2);
        EXPECT_EQ(grid.get_item_string(2, "xh").to_text(), "002");
        EXPECT_EQ(report_states(w), "11111");
        EXPECT_EQ(w.var("newid").text(), "0");
        EXPECT_EQ(stored_rows(r), 7);

        // An edit reopens every report button, as after a save or a passed audit.
        for (const char* b : report_buttons)
            w.control<rt::ui::CommandButton>(b).enabled(false);
        // All five buttons were switched off by hand just above, so the typed figure alone must
        // bring them back. The replace mark is not touched by an edit.
        grid.user_click(1, "hj");
        EXPECT_TRUE(grid.user_type("12"));
        EXPECT_EQ(report_states(w), "11111");
        EXPECT_EQ(w.var("newid").text(), "0");
        // The names, codes and keys are the template's: a click there leaves the cursor where
        // it was.
        for (const char* fixed : {"xmmc", "bh"}) {
            // The click goes to another row and a fixed column; the current column must still be
            // hj, where the edit was made.
            grid.user_click(2, fixed);
            EXPECT_EQ(grid.get_column_name(), "hj");
        }
    });
    // Counted again after the window has closed, to show that neither the edit nor the exit stored
    // anything.
    EXPECT_EQ(stored_rows(r), 7);
}

TEST(StatisticsWindow, AClickSetsTheTitleToTheRightEdgeOfTheLastHeading) {
    AppRun r;
    r.register_as("1");
    vemo9test::store_template(r, 2);
    vemo9test::store_years(r, {"2017"});
    vemo9test::store_report(r, "2017", 2);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        for (const char* name : {"dw_1", "dw_pr1", "dw_pr2"}) {
            SCOPED_TRACE(name);
            auto& g = dw(w, name);
            // The right edge is the left position of the heading qt_t plus its width. The title is
            // expected 15 units wider than that.
            long edge = rt::to_long(g.describe("qt_t.x")) + rt::to_long(g.describe("qt_t.width"));
            // One start value is far too small and one far too large, so the title has to be both
            // widened and narrowed.
            for (int before : {5, 3000}) {
                g.set_object_width("title", before);
                // A hidden data window cannot be clicked by the user, so its event is triggered
                // directly; the visible one goes through a real click.
                if (g.visible())
                    g.user_click(1, "bh");
                else
                    g.clicked.trigger(0, "");
                EXPECT_EQ(rt::to_long(g.describe("title.width")), edge + 15);
            }
        }
        auto& grid = dw(w, "dw_1");
        grid.set_object_width("title", 5);
        // The change of the focused item must adjust the title too. The check asks only that the
        // width is no longer the 5 set just before.
        grid.itemfocuschanged.trigger(1, "hj");
        EXPECT_NE(rt::to_long(grid.describe("title.width")), 5);
    });
}

TEST(StatisticsWindow, HelpShowsTheWindowsHelpTextAndExitCloses) {
    AppRun r;
    r.register_as("1");
    // Read from the database, not written out here, so the test follows the shipped text; it must
    // not be empty, or the comparison below would mean little.
    std::string help = r.value("SELECT help FROM window_h_t WHERE windowname = 'w_tjbb'").text();
    ASSERT_FALSE(help.empty());
    bool closed = false;
    vemo9test::in_statistics_window(r, [&](Window& w) {
        bool shown = false;
        r.d.expect_window("w_help", [&](Window& h) {
            shown = true;
            EXPECT_EQ(h.parm().text(), help);
            // Closed through the session, because the click on the help button does not return
            // while the help window is open.
            r.s.close_window(h, {}, true);
        });
        r.d.at("w_tjbb").click("cb_help");
        EXPECT_TRUE(shown);
        r.d.at("w_tjbb").click("cb_exit");
        // Asked by address while still inside the callback, right after the exit click, and kept
        // in an outer variable for the check that follows.
        closed = !r.s.is_valid(&w);
    });
    EXPECT_TRUE(closed);
}

}  // namespace
