// Saving the unit lists: empty and duplicate names, names stored as typed, and a failed write.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/vemo9_vuzo/units/unit_fixture.h"

namespace {

using namespace unittest;
using rt::ui::Buttons;
using rt::ui::ExpectedBox;
using rt::ui::Icon;

const ExpectedBox taken_box{"系统提示", "所输入的单位名称库中已经存在，请重新修改！"};
const ExpectedBox empty_box{"系统提示信息", "单位名称不能为空"};

std::string names(AppRun& r) {
    return rows_of(r,
                   "SELECT unitcode || ':' || quote(item_9) AS line FROM unit ORDER BY unitcode");
}

void store_three(AppRun& r) {
    add_unit(r, "3450001000", "甲所");
    add_unit(r, "3450002000", "乙所");
    add_unit(r, "3450001010", "丙室");
}

TEST(UnitSave, NamesMustBeFilledAndUnique) {
    struct Case {
        const char* what;
        const char* cls;
        // Edits the list; answers the row the refusal names (0: the save passes).
        std::function<long(AppRun&, rt::dw::DataWindowActions&)> edit;
        const ExpectedBox* refusal;
        const char* stored;  // what the table holds afterwards; nullptr: as before
    };
    auto added = [](const char* cls, const char* name) {
        return [cls, name](AppRun& r, rt::dw::DataWindowActions& dw) -> long {
            r.d.at(cls).click("cb_add");
            long row = dw.control().get_row();
            if (name) dw.type(row, "item_9", name);
            return row;
        };
    };
    const Case cases[] = {
        {"a new row without a name", "w_unit", added("w_unit", nullptr), &empty_box, nullptr},
        {"a name of blanks", "w_unit", added("w_unit", "   "), &empty_box, nullptr},
        {"a stored name", "w_unit", added("w_unit", "甲所"), &taken_box, nullptr},
        {"a stored name with a trailing blank", "w_unit", added("w_unit", "甲所 "), &taken_box,
         nullptr},
        {"a sub-unit's name", "w_unit", added("w_unit", "丙室"), &taken_box, nullptr},
        {"a top-level unit's name in the sub-unit list", "w_unit_2", added("w_unit_2", "乙所"),
         &taken_box, nullptr},
        {"a unit renamed to another's name", "w_unit",
         [](AppRun&, rt::dw::DataWindowActions& dw) -> long {
             dw.type(2, "item_9", "甲所");
             return 2;
         },
         &taken_box, nullptr},
        {"a name typed back to its stored value", "w_unit",
         [](AppRun&, rt::dw::DataWindowActions& dw) -> long {
             dw.type(1, "item_9", "乙所");
             dw.type(1, "item_9", "甲所");
             return 0;
         },
         nullptr, nullptr},
        {"blanks at both ends are kept", "w_unit", added("w_unit", " 丁所 "), nullptr,
         "3450001000:'甲所';3450001010:'丙室';3450002000:'乙所';3450003000:' 丁所 '"},
    };
    const std::string before = "3450001000:'甲所';3450001010:'丙室';3450002000:'乙所'";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppRun r;
        store_three(r);
        log_in(r);
        auto work = [&](unit_list_window& w) {
            rt::dw::DataWindowActions dw(r.d.at(c.cls), "dw_1");
            long row = c.edit(r, dw);
            // Refused on the first save and on the second alike.
            for (int save = 0; save < (c.refusal ? 2 : 1); ++save) {
                if (c.refusal) r.d.expect_box(*c.refusal);
                r.d.at(c.cls).click("cb_save");
                EXPECT_EQ(var(w, "l_tag"), c.refusal ? 1 : 0);
                if (!c.refusal) continue;
                EXPECT_EQ(w.dw_1.get_row(), row);
                EXPECT_EQ(w.dw_1.get_column_name(), "item_9");
                EXPECT_TRUE(w.cb_save.enabled());
            }
        };
        if (std::string(c.cls) == "w_unit")
            with_units(r, work);
        else
            with_sub_units(r, "3450001000%甲所", work);
        EXPECT_EQ(names(r), c.stored ? c.stored : before);
    }
}

TEST(UnitSave, AFailedWriteKeepsTheChange) {
    AppRun r;
    store_three(r);
    log_in(r);
    r.sql(
        "CREATE TRIGGER refuse BEFORE UPDATE ON unit BEGIN SELECT RAISE(ABORT, '单位表只读'); END");
    const ExpectedBox failed{"系统信息", "数据存盘失败!\n保存数据失败（unit 第 2 行）：单位表只读"};
    const ExpectedBox question{
        "系统提示信息", "已做改动,希望存储所做的更新吗?", Icon::Question, Buttons::YesNo, 1, 1};
    on_open(r, "w_unit", [&](rt::ui::Window&) {
        auto& w = list(r, "w_unit");
        rt::dw::DataWindowActions dw(r.d.at("w_unit"), "dw_1");
        dw.type(2, "item_9", "乙所新");
        r.d.expect_box(failed);
        r.d.at("w_unit").click("cb_save");
        EXPECT_EQ(var(w, "l_tag"), 1);
        EXPECT_TRUE(w.cb_save.enabled());
        EXPECT_FALSE(w.cb_add.enabled());
        EXPECT_EQ(w.dw_1.modified_count(), 1);
        // "退出", Yes: the save fails again and the window stays.
        r.d.expect_box(question);
        r.d.expect_box(failed);
        r.d.at("w_unit").click("cb_exit");
        ASSERT_TRUE(r.s.is_valid("w_unit"));
        // The write goes through once the table takes it.
        r.sql("DROP TRIGGER refuse");
        r.d.expect_box(question);
        r.d.at("w_unit").click("cb_exit");
        EXPECT_FALSE(r.s.is_valid("w_unit"));
    });
    r.d.menu("m_vuzo_unit");
    EXPECT_EQ(r.value("SELECT item_9 FROM unit WHERE unitcode = '3450002000'").text(), "乙所新");
}

}  // namespace
