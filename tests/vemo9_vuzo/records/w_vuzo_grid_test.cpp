// The record grid's events: the check of a row change, Enter as Tab, and the editing state.
#include <gtest/gtest.h>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/ui/parm.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

void with_records(int n, const std::function<void(AppRun&, Window&)>& body) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2031", n));
    vemo9test::in_record_window(r, [&](Window& w) { body(r, w); });
}

rt::dw::DataWindowActions list(AppRun& r) {
    return {r.d.at("w_vuzo"), "dw_vuzo"};
}

const char* unsaved_text = "当前记录已经修改，但未存盘，请存盘后再移动！";

// A move away from the record on row `from`, to row 3, with the state given. Refused moves
// put the grid, cur_row and the status line back on `from`; the click's row stays noted.
TEST(RecordGridRowChange, RefusalsAndTheSecondRun) {
    struct Case {
        const char* name;
        long from;
        int l_tag;
        const char* modified_table;
        long modified_row;
        const char* message;  // nullptr: the move is taken over
        long ends_on;
    };
    const Case cases[] = {
        {"unsaved edit", 1, 1, " ", 0, unsaved_text, 1},
        {"row added not stored", 2, 2, "成果概况, ", 2, unsaved_text, 2},
        {"sections pending", 2, 0, "成果概况,成果完成人员名单, ", 2,
         "当前记录成果概况,成果完成人员名单, 尚未输入！请输入完成后再移动！", 2},
        {"clean", 1, 0, " ", 0, nullptr, 3},
        {"pending on the row moved to", 1, 0, "成果概况, ", 3, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        with_records(4, [&](AppRun& r, Window& w) {
            list(r).click(c.from, "item_120");
            w.set_var("l_tag", c.l_tag);
            w.set_var("modified_table", c.modified_table);
            w.set_var("modified_row", c.modified_row);
            if (c.message) r.d.expect_box({"系统提示", c.message});
            list(r).click(3, "item_120");
            auto& dw = grid(w);
            EXPECT_EQ(dw.get_row(), c.ends_on);
            EXPECT_EQ(number(w, "cur_row"), c.ends_on);
            EXPECT_EQ(status(w), " 当前记录: " + std::to_string(c.ends_on) + "/4");
            EXPECT_EQ(number(w, "pre_row"), c.ends_on);
            EXPECT_EQ(text(w, "sle_clickrow"), "3");
            EXPECT_EQ(var(w, "old_item4"),
                      "203100000" + std::to_string(c.l_tag ? c.from : c.ends_on));
            if (c.message) {
                EXPECT_EQ(dw.get_column_name(), "item_3");
                EXPECT_EQ(w.focused(), &w.control("dw_vuzo"));
                EXPECT_FALSE(dw.is_selected(3));
            }
            EXPECT_EQ(number(w, "l_tag"), c.l_tag);
        });
    }
}

// While "最末页" pages (scroll_id "1") a move with the flag 0 is neither refused nor taken.
TEST(RecordGridRowChange, NothingWhilePagingToTheEnd) {
    with_records(4, [&](AppRun& r, Window& w) {
        w.set_var("scroll_id", "1");
        list(r).click(3, "item_120");
        EXPECT_EQ(grid(w).get_row(), 3);
        EXPECT_EQ(number(w, "pre_row"), 1);
        EXPECT_EQ(var(w, "old_item4"), "2031000001");
    });
}

TEST(RecordGridEdit, TypingSetsTheFlagAndTheEditingState) {
    const std::initializer_list<const char*> buttons = {
        "cb_save",  "cb_locate",  "cb_bott", "cb_top", "cb_next",   "cb_prior", "cb_sort",
        "cb_print", "cb_printzs", "cb_cgzs", "cb_add", "cb_upyear", "cb_del",   "cb_upcglb"};
    for (int before : {0, 2}) {
        SCOPED_TRACE(before);
        with_records(2, [&](AppRun& r, Window& w) {
            w.set_var("l_tag", before);
            EXPECT_TRUE(list(r).type(1, "item_120", "P9"));
            EXPECT_EQ(number(w, "l_tag"), before == 2 ? 2 : 1);
            EXPECT_EQ(states(w, buttons), "10000000000011");
            // The changed value is taken when the cursor leaves the cell.
            list(r).tab();
            EXPECT_EQ(grid(w).get_item(1, "item_120").to_text(), "P9");
            EXPECT_EQ(number(w, "l_tag"), before == 2 ? 2 : 1);
        });
    }
}

// Enter goes on to the next cell in tab order; an emptied name is refused with its message.
TEST(RecordGridEdit, EnterMovesLikeTab) {
    with_records(1, [&](AppRun& r, Window& w) {
        r.sql("INSERT INTO userlist_lr VALUES ('110', '测试单位')");  // so item_dqdm is open
        auto& dw = grid(w);
        dw.retrieve("2031%", "1");
        list(r).click(1, "item_dqdm");
        std::string walked = dw.get_column_name();
        // The picker cell opens the unit picker; the user gives up.
        r.d.expect_window("w_selectunit", [](Window& p) { p.close_with_return(rt::ui::Parm("")); });
        for (int i = 0; i < 4; ++i) {
            list(r).enter();
            walked += " " + dw.get_column_name();
        }
        EXPECT_EQ(walked, "item_dqdm item_120 item_3 item_9 item_9a");
        for (const auto& [column, message] : {std::pair{"item_3", "必填项，不能为空!"},
                                              std::pair{"item_9", "必填项，不能为空！"}}) {
            SCOPED_TRACE(column);
            r.d.expect_box({"", message, rt::ui::Icon::Exclamation});
            list(r).type(1, column, "  ");
            list(r).enter();
            EXPECT_EQ(dw.get_column_name(), column);
            EXPECT_TRUE(list(r).type(1, column, "名称"));
            list(r).enter();
        }
    });
}

// Changes of a row's organisation code: a new number drawn in the record's own year, the
// stored number given back, and the flag.
TEST(RecordGridEdit, OrganisationCodeChanges) {
    FixedClock clock;
    AppRun r;
    management_with_unit(r);
    vemo9test::store_records(r, records_of("2031", 2));
    vemo9test::count_records(r);
    vemo9test::store_counter(r, "2031", "1", "201", 1, "2031000006");
    vemo9test::in_record_window(r, [&](Window& w) {
        auto& dw = grid(w);
        list(r).choose(1, "item_dqdm", "201");
        EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2031000007");
        EXPECT_EQ(dw.get_item(1, "unit_code").to_text(), "201");
        EXPECT_EQ(number(w, "l_tag"), 1);
        EXPECT_EQ(states(w, {"cb_save", "cb_add", "cb_top", "cb_cgzs"}), "1000");
        list(r).choose(1, "item_dqdm", "110");
        EXPECT_EQ(dw.get_item(1, "item_dqdm").to_text(), "110");
        EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2031000001");
        // A refused typed year stays in the year field; the record keeps its own year.
        w.control("sle_year").text("1979");
        list(r).choose(1, "item_dqdm", "201");
        EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2031000007");
    });
}

TEST(RecordGridEdit, OrganisationCodeOfANewRowAndUsedUpSerials) {
    FixedClock clock;
    AppRun r;
    management_with_unit(r);
    vemo9test::store_counter(r, "2031", "1", "201", 1, "2031999999");
    vemo9test::in_record_window(r, [&](Window& w) {
        r.d.expect_window("w_lr_year_lb",
                          [](Window& d) { d.close_with_return(rt::ui::Parm("1%2031")); });
        r.d.at("w_vuzo").click("cb_add");
        auto& dw = grid(w);
        EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2031000001");
        r.d.expect_box({"系统提示", "本年度该单位的系统登记号已用完，不能再编号！"});
        list(r).choose(1, "item_dqdm", "201");
        EXPECT_EQ(dw.get_item(1, "item_dqdm").to_text(), "110");
        EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2031000001");
        EXPECT_EQ(number(w, "l_tag"), 2);
        r.sql("UPDATE vemo_dmtj SET item_4 = '2031000004'");
        list(r).choose(1, "item_dqdm", "201");
        EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2031000005");
        // Back to the first code: a row never stored draws again.
        list(r).choose(1, "item_dqdm", "110");
        EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2031000001");
        EXPECT_EQ(number(w, "l_tag"), 1);
    });
}

// The picker cell: when it opens, and what a pick does to the row and the flag.
TEST(RecordGridPick, Picks) {
    struct Case {
        const char* name;
        int l_tag;
        rt::Value item_9;    // the row's name before the pick
        const char* answer;  // nullptr: the picker is not offered
        const char* item_9_after;
        const char* outcomebelong;
        int l_tag_after;
        bool ifunitchanged;
    };
    const Case cases[] = {
        {"another name", 0, rt::Value("旧单位"), " 1100000001 ", "甲研究所", "1100000001", 1, true},
        {"same name, another code", 0, rt::Value("甲研究所"), "1100000001", "甲研究所",
         "1100000001", 1, false},
        {"null previous name", 0, rt::Value(), "1100000001", "甲研究所", "1100000001", 1, false},
        {"given up", 0, rt::Value("旧单位"), "", "旧单位", "", 0, false},
        {"not offered while edited", 1, rt::Value("旧单位"), nullptr, "旧单位", "", 1, false},
        {"code no longer in the registry", 0, rt::Value("旧单位"), "1100000009", "旧单位", "", 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        r.register_as("1");
        vemo9test::store_records(r, {{.item_4 = "2031000001", .item_9 = c.item_9}});
        r.sql(
            "INSERT INTO unit (unitcode, item_9, item_62, unitlevel) "
            "VALUES ('1100000001 ', '甲研究所', '1', '1')");
        vemo9test::in_record_window(r, [&](Window& w) {
            w.set_var("l_tag", c.l_tag);
            if (c.answer) {
                r.d.expect_window("w_selectunit", [&](Window& p) {
                    const auto& levels = p.parm().get<vemo9_vuzo::str_multifl>();
                    EXPECT_EQ(levels.fl1_dwname + levels.fl2_dwname + levels.fl_label,
                              "d_cdxx_unit1d_cdxx_unit2单位名称");
                    p.close_with_return(rt::ui::Parm(c.answer));
                });
            }
            if (std::string(c.name) == "code no longer in the registry")
                r.d.expect_box({"系统提示", "所选单位在单位库中不存在！"});
            list(r).click(1, "item_9a");
            auto& dw = grid(w);
            EXPECT_EQ(dw.get_item(1, "item_9").to_text(), c.item_9_after);
            EXPECT_EQ(dw.get_item(1, "outcomebelong").to_text(), c.outcomebelong);
            EXPECT_EQ(number(w, "l_tag"), c.l_tag_after);
            EXPECT_EQ(w.var("ifunitchanged").boolean(), c.ifunitchanged);
            if (*c.outcomebelong) {
                EXPECT_EQ(dw.get_column_name(), "item_3");
                EXPECT_EQ(var(w, "vitem_62"), "1");
                EXPECT_EQ(var(w, "unitname"), "甲研究所");
            }
        });
    }
}

}  // namespace
