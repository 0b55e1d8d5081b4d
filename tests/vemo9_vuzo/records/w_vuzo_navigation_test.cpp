// The current-record display and the buttons it sets, paging, sorting, locating and the unit
// registry of the record window.
#include <gtest/gtest.h>

#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

void with_records(int n, const std::function<void(AppRun&, Window&)>& body,
                  const std::function<void(std::vector<Record>&)>& adjust = {}) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    auto stored = records_of("2031", n);
    if (adjust) adjust(stored);
    vemo9test::store_records(r, stored);
    vemo9test::in_record_window(r, [&](Window& w) { body(r, w); });
}

// The reload after a record moved: it refreshes the display.
void reload(AppRun& r, Window& w) {
    r.s.user_action([&] { w.control<rt::ui::CommandButton>("cb_sort1").clicked.trigger(); });
}

const std::initializer_list<const char*> refreshed = {
    "cb_del",  "cb_locate", "cb_save",   "cb_print",  "cb_printzs",
    "cb_cgzs", "cb_sort",   "cb_upyear", "cb_upcglb", "cb_add"};

void set_all(Window& w, bool on) {
    for (const char* b : refreshed)
        w.control(b).enabled(on);
}

TEST(RecordDisplay, TheButtonsAfterARefresh) {
    struct Case {
        const char* name;
        int rows;
        int l_tag;
        const char* modified_table;
        const char* from_on;   // the states after a refresh that starts with every button on
        const char* from_off;  // ... and with every button off
    };
    const Case cases[] = {
        {"empty list", 0, 0, " ", "0000000001", "0000000000"},
        {"edited", 3, 1, " ", "1011111001", "1010000000"},
        {"clean", 3, 0, " ", "1111111111", "1101111111"},
        {"sections pending", 3, 0, "成果概况, ", "1111111111", "1000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        with_records(c.rows, [&](AppRun& r, Window& w) {
            for (bool on : {true, false}) {
                set_all(w, on);
                w.set_var("l_tag", c.l_tag);
                w.set_var("modified_table", c.modified_table);
                reload(r, w);
                EXPECT_EQ(states(w, refreshed), on ? c.from_on : c.from_off) << on;
            }
            EXPECT_EQ(status(w), c.rows ? " 当前记录: 1/3" : " 当前记录: 0/0 ");
            EXPECT_EQ(number(w, "cur_row"), c.rows ? 1 : 0);
            EXPECT_EQ(number(w, "rec_count"), c.rows);
        });
    }
}

TEST(RecordDisplay, TheUnitButtonFollowsTheUserType) {
    struct Case {
        std::optional<std::string> type;
        bool shown;
    };
    with_records(0, [&](AppRun& r, Window& w) {
        for (const Case& c : {Case{"1", true}, Case{"2", false}, Case{std::nullopt, false}}) {
            r.app.gs_usertype = c.type;
            reload(r, w);
            EXPECT_EQ(shown(w, "cb_3"), c.shown) << c.type.value_or("none");
        }
        r.app.gs_usertype = "1";
        reload(r, w);
        r.d.expect_window("w_unit", [&](Window& unit) { r.s.close_window(unit); });
        r.d.at("w_vuzo").click("cb_3");
    });
}

TEST(RecordDisplay, AReportedRecordIsSelectedWithTheCursorOutOfTheGrid) {
    with_records(
        3,
        [&](AppRun& r, Window& w) {
            auto& dw = grid(w);
            EXPECT_EQ(dw.row_focus_indicator(), rt::dw::DataWindow::FocusIndicator::Hand);
            rt::dw::DataWindowActions list(r.d.at("w_vuzo"), "dw_vuzo");
            list.click(2, "item_3");
            EXPECT_TRUE(dw.is_selected(2));
            EXPECT_EQ(w.focused(), &w.control("sle_1"));
            EXPECT_EQ(dw.row_focus_indicator(), rt::dw::DataWindow::FocusIndicator::Off);
            EXPECT_EQ(text(w, "sle_clickrow"), "2");
            EXPECT_EQ(status(w), " 当前记录: 2/3");
            list.click(3, "item_3");
            EXPECT_FALSE(dw.is_selected(2));
            EXPECT_FALSE(dw.is_selected(3));
            EXPECT_EQ(dw.row_focus_indicator(), rt::dw::DataWindow::FocusIndicator::Hand);
            EXPECT_EQ(var(w, "old_item4"), "2031000003");
            // A click on a heading only notes row 0.
            list.click(0, "item_3_t");
            EXPECT_EQ(text(w, "sle_clickrow"), "0");
            EXPECT_EQ(status(w), " 当前记录: 3/3");
        },
        [](std::vector<Record>& rows) { rows[1].item_sjdc = "1"; });
}

// Paging 25 rows of 20 a page.
TEST(RecordPaging, TheButtonsFollowThePage) {
    with_records(25, [&](AppRun& r, Window& w) {
        auto& dw = grid(w);
        auto page = [&](const char* button) {
            r.d.at("w_vuzo").click(button);
            return std::to_string(dw.first_row_on_page()) + " " +
                   states(w, {"cb_top", "cb_prior", "cb_next", "cb_bott"});
        };
        EXPECT_EQ(page("cb_next"), "21 1100");
        EXPECT_EQ(page("cb_prior"), "1 0011");
        EXPECT_EQ(page("cb_next"), "21 1100");
        EXPECT_EQ(page("cb_top"), "1 0011");
    });
    // One page: "下一页" ends at once.
    with_records(3, [&](AppRun& r, Window& w) {
        r.d.at("w_vuzo").click("cb_next");
        EXPECT_EQ(states(w, {"cb_top", "cb_prior", "cb_next", "cb_bott"}), "1100");
    });
}

TEST(RecordPaging, LastPage) {
    struct Case {
        const char* name;
        int rows;
        long rec_count;  // forced before the click; -1 keeps it
        long ends_on;
    };
    const Case cases[] = {
        {"one page", 3, -1, 3},
        {"a hundred rows", 100, -1, 100},
        {"count out of step", 100, 7, 7},
        {"empty", 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        with_records(c.rows, [&](AppRun& r, Window& w) {
            if (c.rec_count >= 0) w.set_var("rec_count", c.rec_count);
            std::vector<std::string> progress;
            r.d.on_repaint([&] { progress.push_back(text(w, "st_prompt")); });
            r.d.at("w_vuzo").click("cb_bott");
            r.d.on_repaint({});
            EXPECT_EQ(grid(w).get_row(), c.ends_on);
            EXPECT_EQ(var(w, "scroll_id"), "0");
            EXPECT_EQ(text(w, "st_prompt"), "  ");
            EXPECT_EQ(states(w, {"cb_top", "cb_prior", "cb_next", "cb_bott"}), "1100");
            for (const auto& p : progress)
                EXPECT_EQ(p.rfind("已到行数:", 0), 0u) << p;
            if (c.rows == 100 && c.rec_count < 0) {
                EXPECT_EQ(status(w), " 当前记录: 100/100");
                EXPECT_EQ(number(w, "cur_row"), 100);
                EXPECT_EQ(var(w, "old_item4"), "2031000100");
            }
        });
    }
}

TEST(RecordSort, TheAnswerSortsAndTheCurrentRecordIsTakenAgain) {
    struct Case {
        const char* name;
        std::optional<std::string> answer;  // nullopt: the dialog closed without an answer
        const char* first;                  // item_4 of row 1 afterwards
    };
    for (const Case& c :
         {Case{"descending", "item_120 D", "2031000003"}, Case{"cancelled", "0", "2031000001"},
          Case{"closed", std::nullopt, "2031000001"}}) {
        SCOPED_TRACE(c.name);
        with_records(3, [&](AppRun& r, Window& w) {
            r.d.expect_window("w_vuzo_sort", [&](Window& sort) {
                r.s.close_window(sort, c.answer ? rt::ui::Parm(*c.answer) : rt::ui::Parm());
            });
            r.d.at("w_vuzo").click("cb_sort");
            auto& dw = grid(w);
            EXPECT_EQ(dw.get_item(1, "item_4").to_text(), c.first);
            long row = dw.get_row();
            EXPECT_EQ(var(w, "old_item4"), dw.get_item(row, "item_4").to_text());
            EXPECT_EQ(var(w, "oldcgmc"), dw.get_item(row, "item_3").to_text());
            EXPECT_EQ(number(w, "pre_row"), row);
            EXPECT_EQ(status(w), " 当前记录: " + std::to_string(row) + "/3");
        });
    }
}

TEST(RecordLocate, OpensOnlyWithNothingUnsaved) {
    with_records(3, [&](AppRun& r, Window& w) {
        r.d.expect_window("w_find", [&](Window& find) { r.s.close_window(find); });
        r.d.at("w_vuzo").click("cb_locate");
        w.set_var("l_tag", 1);
        r.d.at("w_vuzo").click("cb_locate");  // nothing opens
    });
}

}  // namespace
