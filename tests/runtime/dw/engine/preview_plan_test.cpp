// Print preview plans the printed pages once and keeps them while the pages are turned; any
// change of the rows, the layout or the print settings plans them again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database.h"
#include "engine_fixture.h"
#include "runtime/dw/datawindow.h"

using namespace rt::dw;
using rt::Value;

namespace {

// The recursive query makes twelve rows, r1 to r12, which at five a page gives pages 1-5, 6-10 and
// 11-12.
constexpr const char* kSchema = R"sql(
create table item (n integer primary key, label char(10));
insert into item (n, label)
    with recursive s(v) as (select 1 union all select v + 1 from s where v < 12)
    select v, 'r' || v from s;
)sql";

// The title and the label column are what the layout changes below hide and resize, and the update
// table lets update() run.
constexpr std::string_view kList = R"yaml(
style: tabular
select: SELECT n, label FROM item ORDER BY n
columns:
  - {name: n, type: long, key: true, x: 0, y: 0, width: 100, height: 20}
  - {name: label, type: char(10), x: 110, y: 0, width: 100, height: 20}
bands: {detail: {height: 20}}
objects:
  - {kind: text, name: title, band: header, text: 清单, x: 0, y: 0, width: 200, height: 20}
update: {table: item}
)yaml";

// Replaces the page planner with one that counts its calls, so tests can tell a kept plan from a
// new one.
class PreviewPlan : public ::testing::Test {
  protected:
    void SetUp() override {
        dw.set_trans_object(db.sqlca);
        ASSERT_EQ(dw.retrieve(), 12);
        // Five rows a page, counted at each planning.
        dw.page_planner = [this](const DataWindow& w) {
            ++planned;
            std::vector<PageRows> pages;
            // The last page is cut at the row count: for twelve rows, first = 11 gives min(15, 12)
            // = 12. No rows give an empty plan.
            for (long first = 1; first <= w.row_count(); first += 5)
                pages.push_back({first, std::min(first + 4, w.row_count())});
            return pages;
        };
        dw.print_settings().preview = true;
    }

    // Turns the preview to its last page and back, looking at each page.
    void page_through() {
        // Four turns are more than three pages need, so the surplus also covers turning at the
        // last page.
        for (int i = 0; i < 4; ++i) {
            dw.scroll_next_page();
            dw.first_row_on_page();
            dw.last_row_on_page();
        }
        while (dw.preview_page() > 1)
            dw.scroll_prior_page();
    }

    // Declared before dw and therefore destroyed after it, as dw works through this database's
    // transaction.
    dwtest::Database db{kSchema};
    DataWindow dw{dwtest::define(kList)};
    int planned = 0;
};

}  // namespace

TEST_F(PreviewPlan, TurningAndLookingAtThePagesPlansThemOnce) {
    page_through();
    EXPECT_EQ(dw.describe("DataWindow.FirstRowOnPage"), "1");
    // Selecting, moving the current row and reading an item change nothing that is printed, so the
    // plan must survive them.
    dw.select_row(2, true);
    dw.set_row(4);
    dw.get_item_string(3, "label");
    page_through();
    EXPECT_EQ(planned, 1);
    // Out of preview and back: the rows have not changed.
    dw.print_settings().preview = false;
    dw.scroll_next_page();
    dw.print_settings().preview = true;
    page_through();
    EXPECT_EQ(planned, 1);
}

TEST_F(PreviewPlan, EveryChangeOfRowsLayoutOrSettingsPlansThePagesAgain) {
    DataWindow other{dwtest::define(kList)};
    other.insert_row(0);
    other.set_item(1, "n", Value(99));
    // The changes run in this order on the same control and add up. From "reset" on it has no
    // rows, and the layout and print changes must still cause a new plan.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"retrieve", [&] { dw.retrieve(); }},
        {"item set", [&] { dw.set_item(2, "label", Value("改")); }},
        {"row inserted", [&] { dw.insert_row(0); }},
        {"row deleted", [&] { dw.delete_row(1); }},
        {"filter",
         [&] {
             dw.set_filter("n > 3");
             dw.filter();
         }},
        {"sort",
         [&] {
             dw.set_sort("n D");
             dw.sort();
         }},
        {"rows copied in", [&] { other.rows_copy(1, 1, Buffer::Primary, dw, 1, Buffer::Primary); }},
        {"update", [&] { dw.update(); }},
        {"reset", [&] { dw.reset(); }},
        {"zoom by modify", [&] { dw.modify("datawindow.print.zoom=80"); }},
        {"zoom set", [&] { dw.print_settings().zoom = 120; }},
        {"paper set", [&] { dw.print_settings().orientation = 1; }},
        {"object hidden", [&] { dw.set_object_visible("title", false); }},
        {"object resized", [&] { dw.modify("label.width=50"); }},
    };
    // Makes the first plan up front, so that the loop counts only what each change causes.
    page_through();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        int before = planned;
        change();
        dw.scroll_next_page();
        page_through();
        // Exactly one more: none would mean a stale plan, several would mean planning again at
        // each page turn.
        EXPECT_EQ(planned, before + 1);
    }
}

TEST_F(PreviewPlan, ThePageShownAnswersForTheRowsAsTheyAreNow) {
    EXPECT_EQ(dw.scroll_next_page(), 6);
    EXPECT_EQ(dw.last_row_on_page(), 10);
    // Leaves seven rows, so page 2, still shown, shrinks from 6-10 to 6-7.
    while (dw.row_count() > 7)
        dw.delete_row(dw.row_count());
    EXPECT_EQ(dw.first_row_on_page(), 6);
    EXPECT_EQ(dw.last_row_on_page(), 7);
    dw.set_item(1, "label", Value("改"));
    // Page 2 is now the last, so turning further stays there and answers its first row again.
    EXPECT_EQ(dw.scroll_next_page(), 6);
}
