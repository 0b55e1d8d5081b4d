// The expert list of a unit: serials that follow the rows, birth dates, required names,
// the questions of "退出" and a failed save.
#include <gtest/gtest.h>

#include <string>

#include "tests/vemo9_vuzo/units/unit_fixture.h"

namespace {

using namespace unittest;
using rt::ui::Buttons;
using rt::ui::ExpectedBox;
using rt::ui::Icon;
using vemo9_vuzo::w_unitexpert;

const char* unit = "3450001000";
const char* parm = "3450001000%甲所";
const ExpectedBox exit_question{
    "系统信息", "数据窗中有尚未存盘的信息，是否存盘？", Icon::Question, Buttons::YesNo, 1, 2};

std::string stored(AppRun& r) {
    return rows_of(r,
                   "SELECT item_187 || ':' || item_180 || ':' || quote(item_182) AS line "
                   "FROM unitexpert WHERE unitcode = '3450001000' ORDER BY item_187");
}

std::string listed(w_unitexpert& w) {
    std::string out;
    for (long row = 1; row <= w.dw_1.row_count(); ++row)
        out += (row > 1 ? ";" : "") + w.dw_1.get_item(row, "item_187").to_text() + ":" +
               w.dw_1.get_item(row, "item_180").to_text();
    return out;
}

TEST(UnitExperts, SerialsFollowTheRows) {
    AppRun r;
    add_unit(r, unit, "甲所");
    add_expert(r, unit, 3, "丙");
    add_expert(r, unit, 1, "甲");
    add_expert(r, unit, 2, "乙");
    add_expert(r, "3450002000", 1, "别家");
    log_in(r);
    with_experts(r, parm, [&](w_unitexpert& w) {
        EXPECT_EQ(r.d.at("w_unitexpert").text("sle_1"), "甲所");
        EXPECT_EQ(listed(w), "1:甲;2:乙;3:丙");
        r.d.at("w_unitexpert").click("cb_del");
        EXPECT_EQ(var(w, "l_tag"), 1);
        EXPECT_EQ(listed(w), "1:乙;2:丙");
        r.d.at("w_unitexpert").click("cb_save");
        EXPECT_EQ(var(w, "l_tag"), 0);
    });
    // A row without a year is stored with the empty birth date.
    EXPECT_EQ(stored(r), "1:乙:'';2:丙:''");

    // A gap that an import left: the add does not repeat a serial.
    r.sql("UPDATE unitexpert SET item_187 = 3 WHERE unitcode = ? AND item_187 = 2", {unit});
    with_experts(r, parm, [&](w_unitexpert& w) {
        rt::dw::DataWindowActions dw(r.d.at("w_unitexpert"), "dw_1");
        r.d.at("w_unitexpert").click("cb_add");
        ASSERT_EQ(w.dw_1.row_count(), 3);
        EXPECT_EQ(w.dw_1.get_row(), 3);
        EXPECT_EQ(w.dw_1.get_column_name(), "item_180");
        EXPECT_EQ(w.dw_1.get_item(3, "item_187").as_long(), 4);
        EXPECT_EQ(w.dw_1.get_item(3, "unitcode").text(), unit);
        dw.type(3, "item_180", "丁");
        EXPECT_TRUE(dw.choose(3, "item_181", "女"));
        EXPECT_TRUE(dw.choose(3, "item_124_1", "软件"));
        r.d.at("w_unitexpert").click("cb_save");
    });
    EXPECT_EQ(stored(r), "1:乙:'';3:丙:'';4:丁:''");
    EXPECT_EQ(
        rows_of(r, "SELECT item_181 || item_124_1 AS line FROM unitexpert WHERE item_187 = 4"),
        "102");
}

TEST(UnitExperts, BirthDates) {
    struct Case {
        const char* year;  // typed; nullptr: left as it is
        const char* month;
        const char* stored;  // item_182 afterwards
    };
    const Case cases[] = {
        {"2000", "03", "'2000.03'"}, {"2000", "3", "'2000.3'"},
        {"2000", "", "'2000.01'"},   {"", "05", "''"},
        {nullptr, nullptr, "''"},
    };
    AppRun r;
    add_unit(r, unit, "甲所");
    add_expert(r, unit, 1, "甲");
    log_in(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.year ? c.year : "-") + "/" + (c.month ? c.month : "-"));
        with_experts(r, parm, [&](w_unitexpert&) {
            rt::dw::DataWindowActions dw(r.d.at("w_unitexpert"), "dw_1");
            if (c.year) dw.type(1, "wyy", c.year);
            if (c.month) dw.type(1, "wmm", c.month);
            r.d.at("w_unitexpert").click("cb_save");
            r.d.at("w_unitexpert").click("cb_exit");
        });
        EXPECT_EQ(rows_of(r, "SELECT quote(item_182) AS line FROM unitexpert"), c.stored);
    }
    // Out of range: refused in the field with the rule's message.
    with_experts(r, parm, [&](w_unitexpert& w) {
        rt::dw::DataWindowActions dw(r.d.at("w_unitexpert"), "dw_1");
        for (auto [column, text, message] :
             {std::tuple{"wyy", "1899", "非法年份"}, std::tuple{"wyy", "2001", "非法年份"},
              std::tuple{"wmm", "0", "非法月份"}, std::tuple{"wmm", "13", "非法月份"}}) {
            SCOPED_TRACE(text);
            dw.type(1, column, text);
            r.d.expect_box({"学术带头人（技术专家）", message, Icon::Exclamation});
            dw.tab();
            EXPECT_EQ(w.dw_1.get_column_name(), column);
            EXPECT_EQ(w.dw_1.get_item(1, column).to_text(), "");
            dw.type(1, column, "");
        }
        // A save with a refused entry pending says why once and writes nothing.
        dw.type(1, "wyy", "1800");
        r.d.expect_box({"学术带头人（技术专家）", "非法年份", Icon::Exclamation});
        r.s.user_action([&] { w.cb_save.clicked.trigger(); });
    });
    EXPECT_EQ(rows_of(r, "SELECT quote(item_182) AS line FROM unitexpert"), "''");
}

TEST(UnitExperts, RequiredNamesExitAndFailure) {
    AppRun r;
    add_unit(r, unit, "甲所");
    add_expert(r, unit, 1, "甲");
    add_expert(r, unit, 2, "乙");
    log_in(r);
    with_experts(r, parm, [&](w_unitexpert& w) {
        rt::dw::DataWindowActions dw(r.d.at("w_unitexpert"), "dw_1");
        // An edit alone makes "退出" ask; No closes.
        dw.type(1, "item_186", "说明");
        EXPECT_EQ(var(w, "l_tag"), 1);
        r.d.expect_box(
            {exit_question.title, exit_question.text, Icon::Question, Buttons::YesNo, 2, 2});
        r.d.at("w_unitexpert").click("cb_exit");
        EXPECT_FALSE(r.s.is_valid("w_unitexpert"));
    });
    with_experts(r, parm, [&](w_unitexpert& w) {
        r.d.at("w_unitexpert").click("cb_add");
        r.d.expect_box({"系统提示", "姓名为必填项，不得为空！"});
        r.d.at("w_unitexpert").click("cb_save");
        EXPECT_EQ(w.dw_1.get_row(), 3);
        EXPECT_EQ(w.dw_1.get_column_name(), "item_180");
        EXPECT_EQ(var(w, "l_tag"), 1);
    });
    EXPECT_EQ(stored(r), "1:甲:NULL;2:乙:NULL");

    r.sql(
        "CREATE TRIGGER keep BEFORE INSERT ON unitexpert BEGIN SELECT RAISE(ABORT, '专家表只读'); "
        "END");
    with_experts(r, parm, [&](w_unitexpert& w) {
        rt::dw::DataWindowActions dw(r.d.at("w_unitexpert"), "dw_1");
        r.d.at("w_unitexpert").click("cb_add");
        dw.type(3, "item_180", "丙");
        const ExpectedBox failed{"系统信息",
                                 "数据存盘失败!\n保存数据失败（unitexpert 第 3 行）：专家表只读"};
        r.d.expect_box(failed);
        r.d.at("w_unitexpert").click("cb_save");
        EXPECT_EQ(var(w, "l_tag"), 1);
        r.d.expect_box(exit_question);
        r.d.expect_box(failed);
        r.d.at("w_unitexpert").click("cb_exit");
        EXPECT_TRUE(r.s.is_valid("w_unitexpert"));
    });
    EXPECT_EQ(stored(r), "1:甲:NULL;2:乙:NULL");
}

}  // namespace
