// Unit codes: the next code of each level, the end of the serial space, and the presets of a
// new row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vemo9_vuzo/units/unit_fixture.h"

namespace {

using namespace unittest;
using rt::Value;

TEST(UnitCodes, NextCodeOfEachLevel) {
    struct Case {
        const char* what;
        std::vector<std::string> stored;
        const char* sub_units_of;  // nullptr: a top-level unit is added
        const char* code;          // nullptr: the add is refused
    };
    const Case cases[] = {
        {"empty registry", {}, nullptr, "3450001000"},
        {"first sub-unit", {"3450001000"}, "3450001000", "3450001010"},
        {"sub-units do not count",
         {"3450001000", "3450001010", "3450002000"},
         nullptr,
         "3450003000"},
        {"one unit", {"3450001000"}, nullptr, "3450002000"},
        {"a deleted first unit", {"3450002000"}, nullptr, "3450003000"},
        {"another organisation's codes", {"9990001000"}, nullptr, "3450001000"},
        {"after the highest sub-unit",
         {"3450001000", "3450001010", "3450001020"},
         "3450001000",
         "3450001030"},
        {"a gap below", {"3450001000", "3450001020"}, "3450001000", "3450001030"},
        {"a unit without its own row", {}, "3450007000", "3450007010"},
        {"the last top-level serial", {"3459999000"}, nullptr, nullptr},
        {"the last sub-unit serial", {"3450001000", "3450001990"}, "3450001000", nullptr},
    };
    AppRun r;
    log_in(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        r.sql("DELETE FROM unit");
        int n = 0;
        for (const auto& code : c.stored)
            add_unit(r, code, "单位" + std::to_string(++n));
        auto add = [&](unit_list_window& w) {
            const char* cls = c.sub_units_of ? "w_unit_2" : "w_unit";
            long rows = w.dw_1.row_count();
            if (!c.code) r.d.expect_box({"系统提示信息", "单位序号已满，不能再增加单位！"});
            r.d.at(cls).click("cb_add");
            if (!c.code) {
                EXPECT_EQ(w.dw_1.row_count(), rows);
                EXPECT_EQ(var(w, "l_tag"), 0);
                EXPECT_TRUE(w.experts_button.enabled());
                return;
            }
            ASSERT_EQ(w.dw_1.row_count(), rows + 1);
            long row = w.dw_1.get_row();
            EXPECT_EQ(row, rows + 1);
            EXPECT_EQ(var(w, "newrow1"), row);
            EXPECT_EQ(var(w, "pre_row"), row);
            EXPECT_EQ(var(w, "cur_row"), row);
            EXPECT_EQ(var(w, "l_tag"), 1);
            EXPECT_EQ(w.dw_1.get_column_name(), "item_9");
            EXPECT_EQ(w.dw_1.get_item(row, "unitcode").text(), c.code);
            bool top = !c.sub_units_of;
            EXPECT_EQ(w.dw_1.get_item(row, "unitlevel").text(), top ? "1" : "2");
            EXPECT_EQ(w.dw_1.get_item(row, "endlevel").as_long(), top ? 1 : 0);
            Value up = w.dw_1.get_item(row, "upunitcode");
            EXPECT_EQ(up.to_text(), top ? "" : std::string(c.sub_units_of));
            EXPECT_TRUE(w.cb_save.enabled());
            EXPECT_FALSE(w.experts_button.enabled());
            if (top) {
                EXPECT_FALSE(w.control("cb_1").enabled());
            }
            EXPECT_EQ(w.status_line.text(),
                      status(std::to_string(row) + "/" + std::to_string(row)));
        };
        if (c.sub_units_of)
            with_sub_units(r, std::string(c.sub_units_of) + "%上级", add);
        else
            with_units(r, add);
    }
}

TEST(UnitCodes, ProvinceOfANewTopLevelUnit) {
    struct Case {
        const char* own;
        bool ministry;        // the own code is also stored as a ministry
        const char* item_64;  // nullptr: left empty
    };
    const Case cases[] = {
        {"110", false, "110"},  // a shipped province code
        {"345", true, "345"},
        {"345", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.own) + (c.ministry ? " ministry" : ""));
        AppRun r;
        if (c.ministry) r.sql("INSERT INTO lsbw (bwdm, bwmc) VALUES (?, '某部')", {c.own});
        log_in(r, c.own);
        with_units(r, [&](unit_list_window& w) {
            r.d.at("w_unit").click("cb_add");
            EXPECT_EQ(w.dw_1.get_item(1, "item_64").to_text(), c.item_64 ? c.item_64 : "");
            EXPECT_TRUE(w.dw_1.get_item(1, "item_64").is_null() == !c.item_64);
        });
    }
    // A sub-unit never takes it.
    AppRun r;
    log_in(r, "110");
    add_unit(r, "1100001000", "甲");
    with_sub_units(r, "1100001000%甲", [&](unit_list_window&) {
        rt::dw::DataWindowActions dw(r.d.at("w_unit_2"), "dw_1");
        r.d.at("w_unit_2").click("cb_add");
        dw.type(1, "item_9", "甲一室");
        r.d.at("w_unit_2").click("cb_save");
    });
    EXPECT_EQ(rows_of(r,
                      "SELECT unitcode || ',' || upunitcode || ',' || unitlevel || ',' || "
                      "endlevel || ',' || ifnull(item_64, 'null') AS line FROM unit "
                      "WHERE unitlevel = '2'"),
              "1100001010,1100001000,2,0,null");
}

}  // namespace
