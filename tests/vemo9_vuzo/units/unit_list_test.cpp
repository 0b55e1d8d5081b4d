// The two unit lists as a user works them: the status line, the row check, the current row
// of the buttons, locate, and what each list hands over to the windows it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vemo9_vuzo/units/unit_fixture.h"

namespace {

using namespace unittest;
using rt::ui::ExpectedBox;
using rt::ui::Key;

const ExpectedBox moved_box{"系统提示", "当前记录已经修改，但未存盘，请存盘后再移动！"};
const ExpectedBox choose_box{"系统提示信息", "请选择单位！！！"};
const ExpectedBox none_box{"系统提示信息", "没有您要查找的单位信息！！！"};

std::string code(int serial) {
    std::string s = std::to_string(serial);
    return "345" + std::string(4 - s.size(), '0') + s + "000";
}

// Twelve units, 单位1 to 单位12, in code order.
void store_twelve(AppRun& r) {
    for (int i = 1; i <= 12; ++i)
        add_unit(r, code(i), "单位" + std::to_string(i));
}

// The parameter of the next opening of `cls` (which is closed at once).
void expect_parm(AppRun& r, const char* cls, std::string& parm) {
    r.d.expect_window(cls, [&r, cls, &parm](rt::ui::Window& w) {
        parm = w.parm().text();
        r.d.at(cls).close_box();
    });
}

TEST(UnitList, StatusLineAndTheRowCheck) {
    AppRun r;
    store_twelve(r);
    log_in(r);
    with_units(r, [&](unit_list_window& w) {
        rt::dw::DataWindowActions dw(r.d.at("w_unit"), "dw_1");
        EXPECT_EQ(w.status_line.text(), status("1/12"));
        EXPECT_EQ(var(w, "pre_row"), 1);
        EXPECT_EQ(w.var("oldcgwcdw").text(), "单位1");
        EXPECT_TRUE(w.dw_1.has_focus());
        dw.click(3, "item_9");
        EXPECT_EQ(w.status_line.text(), status("3/12"));

        // Modified: another row is refused once, and the grid returns with the cursor in the name.
        dw.type(3, "item_9", "单位三");
        EXPECT_EQ(var(w, "l_tag"), 1);
        EXPECT_FALSE(w.cb_add.enabled());
        EXPECT_EQ(w.dw_1.get_item(3, "item_9").text(), "单位三");  // accepted as typed
        r.d.expect_box(moved_box);
        dw.click(5, "item_9");
        EXPECT_EQ(w.dw_1.get_row(), 3);
        EXPECT_EQ(w.dw_1.get_column_name(), "item_9");
        EXPECT_EQ(var(w, "cur_row"), 3);
        // Double-click while modified does not open the form.
        r.d.expect_box({"系统提示信息", "请先存盘，再输入单位详细信息"});
        dw.double_click(3, "item_9");
        r.d.at("w_unit").click("cb_save");
        EXPECT_EQ(var(w, "l_tag"), 0);
        EXPECT_EQ(w.var("oldcgwcdw").text(), "单位三");

        // Arrow keys while clean move pre_row, not cur_row.
        dw.click(2, "item_9");
        dw.key(Key::Down);
        dw.key(Key::Down);
        EXPECT_EQ(w.dw_1.get_row(), 4);
        EXPECT_EQ(var(w, "pre_row"), 4);
        EXPECT_EQ(w.var("oldcgwcdw").text(), "单位4");
        EXPECT_EQ(var(w, "cur_row"), 2);
        EXPECT_EQ(w.status_line.text(), status("2/12"));
        std::string parm;
        expect_parm(r, "w_unit_2", parm);
        r.d.at("w_unit").click("cb_1");
        EXPECT_EQ(parm, code(2) + "%单位2");
        expect_parm(r, "w_unitexpert", parm);
        r.d.at("w_unit").click("cb_2");
        EXPECT_EQ(parm, code(2) + "%单位2");
    });
    EXPECT_EQ(r.value("SELECT item_9 FROM unit WHERE unitcode = ?", {code(3)}).text(), "单位三");
}

TEST(UnitList, Locate) {
    struct Case {
        const char* entry;
        long top_row;  // what w_unit finds; 0: the no-match box; -1: nothing happens
        long sub_row;  // the same in w_unit_2, which trims the entry
    };
    const std::vector<std::string> names = {"Alpha研究所", "alpha二所", "百分%之",
                                            "O'Neil所",    "空 格",     "beta所"};
    const Case cases[] = {
        {"ALPHA", 1, 1},                    // Latin case ignored, the first match from the top
        {"二所", 2, 2},   {"百%之", 3, 3},  // "%" is a wildcard
        {"O_Neil", 4, 4},                   // so is "_"
        {"O'N", 4, 4},                      // a quote is a plain character
        {" ", 5, -1},     {"", -1, -1},    {"gamma", 0, 0},
    };
    AppRun r;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string serial = std::to_string(i + 1);
        add_unit(r, code(static_cast<int>(i + 1)), names[i]);
        add_unit(r, "3450099" + std::string(2 - serial.size(), '0') + serial + "0", names[i]);
    }
    log_in(r);
    for (const char* cls : {"w_unit", "w_unit_2"}) {
        bool top = std::string(cls) == "w_unit";
        auto work = [&](unit_list_window& w) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(cls) + " '" + c.entry + "'");
                long expected = top ? c.top_row : c.sub_row;
                rt::dw::DataWindowActions(r.d.at(cls), "dw_1").click(6, "item_9");
                if (expected == 0) r.d.expect_box(none_box);
                r.d.at(cls).type("sle_1", c.entry);
                for (int press = 0; press < 2; ++press) {
                    r.d.at(cls).click("cb_loca");
                    EXPECT_EQ(w.dw_1.get_row(), expected > 0 ? expected : 6);
                    EXPECT_EQ(var(w, "cur_row"), expected > 0 ? expected : 6);
                    if (expected == 0) break;
                }
            }
            // While modified the grid goes back, and cur_row keeps the found row.
            rt::dw::DataWindowActions dw(r.d.at(cls), "dw_1");
            dw.click(6, "item_9");
            dw.type(6, "item_9", "改名");
            r.d.at(cls).type("sle_1", "alpha");
            r.d.expect_box(moved_box);
            r.d.at(cls).click("cb_loca");
            EXPECT_EQ(w.dw_1.get_row(), 6);
            EXPECT_EQ(var(w, "cur_row"), 1);
        };
        if (top)
            with_units(r, work);
        else
            with_sub_units(r, "3450099000%九九", work);
    }
}

TEST(UnitList, WhatTheListsHandOver) {
    AppRun r;
    add_unit(r, "3450001000", "甲%所");
    add_unit(r, "3450001010", "甲一室");
    add_unit(r, "3450001020", "甲二室");
    add_unit(r, "3450002010", "乙一室");
    r.sql("UPDATE unit SET item_9 = NULL WHERE unitcode = '3450001020'");
    log_in(r);
    std::string parm;
    with_units(r, [&](unit_list_window& w) {
        rt::dw::DataWindowActions dw(r.d.at("w_unit"), "dw_1");
        EXPECT_EQ(w.dw_1.row_count(), 1);
        // Only the name takes the focus: codes and levels are the add's.
        EXPECT_EQ(w.dw_1.column_tab_order(), std::vector<int>{w.dw_1.column_index("item_9")});
        expect_parm(r, "w_unit_detail", parm);
        dw.double_click(1, "item_9");
        EXPECT_EQ(parm, "3450001000/甲%所");
        dw.double_click(0, "item_9_t");  // the heading opens nothing

        // The sub-unit list splits at the first "%" only.
        r.d.expect_window("w_unit_2", [&](rt::ui::Window&) {
            auto& sub = list(r, "w_unit_2");
            rt::dw::DataWindowActions dw2(r.d.at("w_unit_2"), "dw_1");
            EXPECT_EQ(r.d.at("w_unit_2").text("sle_2"), "甲%所");
            EXPECT_EQ(sub.var("upunitcode").text(), "3450001");
            ASSERT_EQ(sub.dw_1.row_count(), 2);
            EXPECT_EQ(sub.dw_1.column_tab_order(),
                      std::vector<int>{sub.dw_1.column_index("item_9")});
            EXPECT_EQ(sub.dw_1.get_item(1, "unitcode").text(), "3450001010");
            EXPECT_EQ(sub.status_line.text(), status("1/2"));
            dw2.click(2, "item_9");
            EXPECT_EQ(sub.status_line.text(), status("2/2"));
            expect_parm(r, "w_unitexpert", parm);
            r.d.at("w_unit_2").click("cb_1");
            EXPECT_EQ(parm, "3450001020%");  // a null name counts as empty
            expect_parm(r, "w_unit_detail_2", parm);
            dw2.double_click(1, "item_9");
            EXPECT_EQ(parm, "3450001010/甲一室");
            r.d.at("w_unit_2").click("cb_exit");
        });
        r.d.at("w_unit").click("cb_1");

        // Help: the text of the window's own key.
        r.d.expect_window("w_help", [&](rt::ui::Window&) {
            EXPECT_EQ(r.d.at("w_help").text("mle_1"),
                      r.value("SELECT help FROM window_h_t WHERE windowname = 'w_unit'").text());
            r.d.at("w_help").click("cb_1");
        });
        r.d.at("w_unit").click("cb_3");
    });

    // No "%": no unit, an empty list.
    with_sub_units(r, "3450001000", [&](unit_list_window& sub) {
        EXPECT_EQ(sub.var("upunitcode").text(), "");
        EXPECT_EQ(sub.status_line.text(), status("0/0"));
        r.d.expect_box(choose_box);
        r.d.at("w_unit_2").click("cb_1");
    });
    // An empty registry.
    r.sql("DELETE FROM unit");
    with_units(r, [&](unit_list_window& w) {
        EXPECT_EQ(w.status_line.text(), status("0/0"));
        r.d.expect_box(choose_box);
        r.d.at("w_unit").click("cb_1");
        r.d.expect_box(choose_box);
        r.d.at("w_unit").click("cb_2");
    });
}

}  // namespace
