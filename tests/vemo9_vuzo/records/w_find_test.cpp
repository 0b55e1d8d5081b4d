// The locate dialog over the record window's grid: directions, the change mark, the boxes of
// a search without result, the columns, and texts that must be searched for literally.
#include <gtest/gtest.h>

#include "runtime/ui/controls/edit.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::Value;
using rt::ui::Window;

// Listed in this order (by item_120).
void store_list(AppRun& r) {
    auto rec = [](const char* n, const char* k120, const char* name, Value unit) {
        return Record{.item_4 = std::string("2031") + n,
                      .item_3 = Value(name),
                      .item_9 = std::move(unit),
                      .item_120 = Value(k120)};
    };
    vemo9test::store_records(r,
                             {rec("000001", "1-ABC", "Alpha 成果", Value("单位甲")),
                              rec("000002", "2-abc", "名称\"带引号\"", Value()),
                              rec("000003", "3-x", "“　”", Value("单位乙")),
                              rec("000004", "4-y", "啊成果", Value("ALPHA单位")),
                              rec("000005", "5-z", "a\")>0 or pos(lower(#3),\"", Value("单位丙")),
                              rec("000006", "6-Abc", "alpha", Value("单位甲"))});
    vemo9test::count_records(r);
}

enum Box { none, at_end, not_found };

struct Step {
    const char* column;     // nullptr: as it is
    const char* text;       // nullptr: as it is
    const char* direction;  // nullptr: as it is
    long row;               // current and only selected row afterwards
    Box box = none;
    bool wobble = false;  // the text is changed and changed back before the search
};

void run_steps(AppRun& r, Window& vuzo, const char* clicked, std::initializer_list<Step> steps) {
    vuzo.control<rt::ui::SingleLineEdit>("sle_clickrow").text(clicked);
    r.d.expect_window("w_find", [&](Window& w) {
        auto d = r.d.at("w_find");
        EXPECT_EQ(w.title(), "定位查找");
        EXPECT_TRUE(w.control("sle_1").has_focus());
        EXPECT_EQ(d.text("ddlb_c"), "地方登记号");
        EXPECT_EQ(d.text("ddlb_r"), "向后");
        int n = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE("step " + std::to_string(++n));
            if (s.column && d.text("ddlb_c") != s.column) d.choose("ddlb_c", s.column);
            if (s.wobble) {
                d.type("sle_1", "xyz");
                d.type("sle_1", s.text);
            } else if (s.text && d.text("sle_1") != s.text) {
                d.type("sle_1", s.text);
            }
            if (s.direction && d.text("ddlb_r") != s.direction) d.choose("ddlb_r", s.direction);
            if (s.box == at_end) r.d.expect_box({"已到最后一条记录", "当前查找已到最后一条"});
            if (s.box == not_found)
                r.d.expect_box({"记录未找到", "没有找到满足条件的记录", rt::ui::Icon::Exclamation});
            auto& dw = grid(vuzo);
            long before = dw.get_row();
            d.click("cb_1");
            EXPECT_EQ(dw.get_row(), s.row);
            std::string selected;
            for (long row = 1; row <= dw.row_count(); ++row)
                if (dw.is_selected(row)) selected += std::to_string(row);
            // A row that the grid moves to is taken by the record window's own row change,
            // which clears the selection; a search without result that stays keeps it.
            if (before == s.row) {
                EXPECT_EQ(selected, std::to_string(s.row));
            }
            EXPECT_EQ(status(vuzo), " 当前记录: " + std::to_string(s.row) + "/6");
        }
        d.click("cb_2");
    });
    r.d.at("w_vuzo").click("cb_locate");
}

TEST(RecordLocate, FindsThroughTheList) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    store_list(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        ASSERT_EQ(grid(w).get_item(5, "item_120").to_text(), "5-z");
        run_steps(r, w, "2",
                  {
                      {nullptr, "ABC", nullptr, 2},  // the start row first after a change
                      {nullptr, nullptr, nullptr, 6},
                      {nullptr, nullptr, nullptr, 6, at_end},  // the last row: no search
                      {nullptr, nullptr, "向前", 6},
                      {nullptr, nullptr, nullptr, 2},
                      {nullptr, nullptr, nullptr, 1},
                      {nullptr, nullptr, nullptr, 1, at_end},  // row 1: no search
                      {nullptr, "abc", "从头找", 1},
                      {nullptr, nullptr, nullptr, 2},
                      {nullptr, "nomatch", nullptr, 2, not_found},
                      {nullptr, "nomatch", nullptr, 2, at_end, true},  // changed back: no mark
                      {"成果名称", "\"带引号\"", nullptr, 2},
                      {nullptr, "啊", nullptr, 4},  // not inside the bytes of "“　”"
                      {nullptr, "a\")>0 or pos(lower(#3),\"", nullptr, 5},
                      {nullptr, nullptr, nullptr, 5, at_end},
                      {"第一完成单位名称", "alpha", nullptr, 4},  // a null item_9 never matches
                      {nullptr, nullptr, nullptr, 4, at_end},
                  });
    });
}

TEST(RecordLocate, AStaleClickedRowIsHeldToTheList) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    store_list(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        run_steps(r, w, "30", {{nullptr, "y", nullptr, 6, not_found}});
        run_steps(r, w, "0", {{nullptr, "ABC", nullptr, 1}});
    });
}

TEST(RecordLocate, Help) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    store_list(r);
    std::string help =
        r.value("SELECT ifnull(help, '') FROM window_h_t WHERE windowname = 'w_find'").to_text();
    vemo9test::in_record_window(r, [&](Window&) {
        r.d.expect_window("w_find", [&](Window&) {
            r.d.expect_window("w_help", [&](Window&) {
                EXPECT_EQ(r.d.at("w_help").text("mle_1"), help);
                r.d.at("w_help").click("cb_1");
            });
            r.d.at("w_find").click("cb_3");
            r.d.at("w_find").close_box();
        });
        r.d.at("w_vuzo").click("cb_locate");
    });
}

}  // namespace
