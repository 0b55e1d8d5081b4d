// Deleting units: the guard of the records, the cascade to sub-units and experts in one unit
// of work, and the list afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/vemo9_vuzo/units/unit_fixture.h"

namespace {

using namespace unittest;
using rt::ui::Buttons;
using rt::ui::ExpectedBox;
using rt::ui::Icon;

const char* top_question = "删除本单位信息将同时其二级单位信息及所属所有学科带头人信息，确认吗？";
const char* sub_question = "删除本单位信息将同时其所属所有学科带头人信息，确认吗？";
const ExpectedBox owned_box{"系统信息",
                            "有成果归属到该单位，必须改变成果的归属后方可删除该单位！！！"};

ExpectedBox question(const char* text, int answer) {
    return {"系统信息", text, Icon::Question, Buttons::YesNo, answer, 2};
}

std::string units(AppRun& r) {
    return rows_of(r, "SELECT unitcode AS line FROM unit ORDER BY unitcode");
}
std::string experts(AppRun& r) {
    return rows_of(r,
                   "SELECT unitcode || '/' || item_187 AS line FROM unitexpert "
                   "ORDER BY unitcode, item_187");
}

// T with its sub-units S1 and S2, another top-level unit U, two experts under each, and a
// record that belongs to S1.
void store_registry(AppRun& r) {
    for (const char* c : {"3450001000", "3450001010", "3450001020", "3450002000"}) {
        add_unit(r, c, std::string("单位") + c);
        add_expert(r, c, 1, "专家一");
        add_expert(r, c, 2, "专家二");
    }
    add_record(r, "2024000001", "3450001010");
}

TEST(UnitDelete, GuardAndCascade) {
    AppRun r;
    store_registry(r);
    log_in(r);

    // A sub-unit goes with its experts, nothing else.
    with_sub_units(r, "3450001000%T", [&](unit_list_window& w) {
        rt::dw::DataWindowActions(r.d.at("w_unit_2"), "dw_1").click(2, "item_9");
        r.d.expect_box(question(sub_question, 1));
        r.d.at("w_unit_2").click("cb_del");
        EXPECT_EQ(w.dw_1.row_count(), 1);
        EXPECT_EQ(var(w, "cur_row"), 1);
        EXPECT_EQ(w.status_line.text(), status("1/1"));
        EXPECT_TRUE(w.cb_del.enabled());
        EXPECT_FALSE(w.cb_save.enabled());
        // A row added and not saved is dropped; nothing is stored for it.
        r.d.at("w_unit_2").click("cb_add");
        r.d.expect_box(question(sub_question, 1));
        r.d.at("w_unit_2").click("cb_del");
        EXPECT_EQ(w.dw_1.row_count(), 1);
        EXPECT_EQ(var(w, "l_tag"), 0);
        EXPECT_TRUE(w.experts_button.enabled());
    });
    EXPECT_EQ(units(r), "3450001000;3450001010;3450002000");
    EXPECT_EQ(experts(r),
              "3450001000/1;3450001000/2;3450001010/1;3450001010/2;3450002000/1;"
              "3450002000/2");

    with_units(r, [&](unit_list_window& w) {
        // A record of the sub-unit S1 keeps T.
        r.d.expect_box(owned_box);
        r.d.at("w_unit").click("cb_del");
        EXPECT_EQ(w.dw_1.row_count(), 2);
        EXPECT_EQ(units(r), "3450001000;3450001010;3450002000");

        // Moved away: T goes with S1 and the experts of both.
        r.sql("UPDATE vemo SET outcomebelong = '9990001000'");
        r.d.expect_box(question(top_question, 1));
        r.d.at("w_unit").click("cb_del");
        EXPECT_EQ(units(r), "3450002000");
        EXPECT_EQ(experts(r), "3450002000/1;3450002000/2");
        ASSERT_EQ(w.dw_1.row_count(), 1);
        EXPECT_EQ(var(w, "pre_row"), 1);
        EXPECT_EQ(w.var("oldcgwcdw").text(), "单位3450002000");

        // Two records naming U.
        add_record(r, "2024000002", "3450002000");
        add_record(r, "2024000003", "3450002000");
        r.d.expect_box(owned_box);
        r.d.at("w_unit").click("cb_del");
        r.sql("DELETE FROM vemo");

        // No: nothing deleted, the list refreshed.
        w.status_line.text("");
        r.d.expect_box(question(top_question, 2));
        r.d.at("w_unit").click("cb_del");
        EXPECT_EQ(units(r), "3450002000");
        EXPECT_EQ(w.status_line.text(), status("1/1"));

        // The only row.
        r.d.expect_box(question(top_question, 1));
        r.d.at("w_unit").click("cb_del");
        EXPECT_EQ(w.dw_1.row_count(), 0);
        EXPECT_FALSE(w.cb_del.enabled());
        EXPECT_EQ(var(w, "cur_row"), 0);
        EXPECT_EQ(w.status_line.text(), status("0/0"));
    });
    EXPECT_EQ(units(r), "");
    EXPECT_EQ(experts(r), "");
}

TEST(UnitDelete, AFailedCascadeUndoesAll) {
    AppRun r;
    store_registry(r);
    add_unit(r, "3450003000", "单位3450003000");
    r.sql("DELETE FROM vemo");
    r.sql(
        "CREATE TRIGGER keep BEFORE DELETE ON unitexpert BEGIN SELECT RAISE(ABORT, '专家表只读'); "
        "END");
    log_in(r);
    const std::string before_units = units(r), before_experts = experts(r);
    with_units(r, [&](unit_list_window& w) {
        rt::dw::DataWindowActions dw(r.d.at("w_unit"), "dw_1");
        dw.click(2, "item_9");
        r.d.expect_box(question(top_question, 1));
        r.d.expect_box({"系统信息", "数据存盘失败!\n专家表只读"});
        r.d.at("w_unit").click("cb_del");
        EXPECT_EQ(units(r), before_units);
        EXPECT_EQ(experts(r), before_experts);
        // The row is back in its place, nothing pending.
        ASSERT_EQ(w.dw_1.row_count(), 3);
        EXPECT_EQ(w.dw_1.get_item(2, "unitcode").text(), "3450002000");
        EXPECT_EQ(w.dw_1.get_row(), 2);
        EXPECT_EQ(w.dw_1.deleted_count(), 0);
        EXPECT_EQ(var(w, "cur_row"), 2);
        EXPECT_EQ(var(w, "l_tag"), 0);
        EXPECT_EQ(w.status_line.text(), status("2/3"));
        // A later write of the list deletes nothing without its cascade.
        r.s.user_action([&] { w.cb_save.clicked.trigger(); });
    });
    EXPECT_EQ(units(r), before_units);
}

}  // namespace
