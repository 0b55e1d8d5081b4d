// The current-record display, the paging buttons, the click on a row and the double-click
// into the detail view.
#include <gtest/gtest.h>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace {

using namespace querytest;
using rt::ui::Window;

const char* const paging[] = {"cb_top", "cb_prior", "cb_next", "cb_bott"};

std::string paging_states(Window& w) {
    std::string out;
    for (const char* b : paging)
        out += w.control(b).enabled() ? '1' : '0';
    return out;
}

long selected(rt::dw::DataWindowControl& dw) {
    long only = 0;
    for (long row = 1; row <= dw.row_count(); ++row)
        if (dw.is_selected(row)) {
            if (only) return -1;
            only = row;
        }
    return only;
}

// 120 rows, 20 a page: each button from a state, with the row it makes current, the text and
// the enabled states of 第一页, 上一页, 下一页, 最末页 after it.
TEST(QueryNavigation, ThePagingButtons) {
    struct Case {
        const char* name;
        long start_top;  // the first row shown before the click
        const char* button;
        long row;
        const char* states;
    };
    const Case cases[] = {
        {"first page", 61, "cb_top", 1, "0011"},
        {"prior page", 61, "cb_prior", 41, "1111"},
        {"prior to the first", 21, "cb_prior", 1, "0011"},
        {"next page", 41, "cb_next", 61, "1111"},
        {"next to the last", 81, "cb_next", 101, "1100"},
        {"last page", 1, "cb_bott", 120, "1100"},
    };
    AppRun r;
    vemo9test::store_records(r, records_of("2012", 120, "2"));
    vemo9test::count_records(r);
    in_query_window(r, [&](Window& w) {
        auto& dw = grid(w);
        dw.set_rows_per_page(20);
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        ASSERT_EQ(w.var("rec_count").as_long(), 120);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (const char* b : paging)
                w.control(b).enabled(true);
            dw.set_first_row_shown(c.start_top);
            r.d.at("w_query").click(c.button);
            EXPECT_EQ(dw.get_row(), c.row);
            EXPECT_EQ(selected(dw), c.row);
            EXPECT_EQ(text(w, "sle_1"), " 当前记录: " + std::to_string(c.row) + "/120");
            EXPECT_EQ(paging_states(w), c.states);
        }
        // A click on a row highlights it alone; one on the headings changes nothing.
        rt::dw::DataWindowActions actions(r.d.at("w_query"), "dw_1");
        actions.click(7, "item_3");
        EXPECT_EQ(selected(dw), 7);
        EXPECT_EQ(text(w, "sle_1"), " 当前记录: 7/120");
        actions.click(0, "item_3_t");
        EXPECT_EQ(selected(dw), 7);
        EXPECT_EQ(text(w, "sle_1"), " 当前记录: 7/120");
    });
}

TEST(QueryNavigation, OnAnEmptyResultOnlyTheButtonsChange) {
    AppRun r;
    in_query_window(r, [&](Window& w) {
        for (const char* b : paging) {
            SCOPED_TRACE(b);
            for (const char* other : paging)
                w.control(other).enabled(true);
            r.d.at("w_query").click(b);
            EXPECT_EQ(text(w, "sle_1"), " 当前记录: 0/0 ");
            EXPECT_EQ(selected(grid(w)), 0);
        }
        EXPECT_EQ(paging_states(w), "1100");
    });
}

// The double-click passes the row's key, name and category; the window's category stays
// the list's, so the next retrieval still covers every category.
TEST(QueryNavigation, TheDoubleClickOpensTheRecordsDetailView) {
    AppRun r;
    auto stored = records_of("2008", 1, "1");
    auto soft = records_of("2008", 1, "2", 2);
    soft[0].item_3 = rt::Value("软科学成果");
    stored.push_back(soft[0]);
    stored.push_back(records_of("2007", 1, "3", 3)[0]);
    vemo9test::store_records(r, stored);
    vemo9test::count_records(r);
    in_query_window(r, [&](Window& w) {
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        ASSERT_EQ(grid(w).row_count(), 2);
        r.d.expect_window("w_query_detail", [&](Window& d) {
            const auto& p = d.parm().get<vemo9_vuzo::str_parm>();
            EXPECT_EQ(p.s_title, "2");
            EXPECT_EQ(p.s_item_4, "2008000002");
            EXPECT_EQ(p.s_item_dqdm, "110");
            EXPECT_EQ(p.s_item_3, "软科学成果");
            EXPECT_EQ(p.s_datawindow, "");
            EXPECT_EQ(p.s_sjdc, "");
            d.close();
        });
        rt::dw::DataWindowActions(r.d.at("w_query"), "dw_1").double_click(2, "item_3");
        EXPECT_EQ(w.var("l_cglb").to_text(), " ");
        pick_year(r, "dw_yy", "2007");
        r.d.at("w_query").click("cb_find");
        r.s.user_action([] {});
        EXPECT_EQ(grid(w).row_count(), 3);
    });
}

}  // namespace
