// Adding a record: the guards, the year and category chosen, the number and the new row.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/ui/parm.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;

// The year and category dialog answers `answer`; nullopt closes it without one.
void answer_dialog(AppRun& r, std::optional<std::string> answer) {
    r.d.expect_window("w_lr_year_lb", [answer](Window& w) {
        if (answer)
            w.close_with_return(rt::ui::Parm(*answer));
        else
            w.close();
    });
}

TEST(RecordAdd, AnswersOfTheDialog) {
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        const char* number;  // nullptr: nothing added
        const char* category;
        const char* year;
        long rows;  // rows of the grid afterwards
        const char* pending;
    };
    const char* applied =
        "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况,"
        "成果完成人员名单, ";
    const char* other = "成果概况,课题立项、评价情况,第一完成单位情况,成果完成人员名单, ";
    const Case cases[] = {
        {"cancelled", "***", nullptr, "应用技术", "2031", 2, " "},
        {"closed without an answer", std::nullopt, nullptr, "应用技术", "2031", 2, " "},
        {"position out of range", "4%2031", nullptr, "应用技术", "2031", 2, " "},
        {"year out of range", "1%1979", nullptr, "应用技术", "2031", 2, " "},
        {"the list's year and category", "1%2031", "2031000013", "应用技术", "2031", 3, applied},
        {"another category", "2%2031", "2031000013", "软科学", "2031", 2, other},
        {"another year", "3%2030", "2030000001", "基础理论", "2030", 1, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock;
        AppRun r;
        r.register_as("1");
        auto records = records_of("2031", 2);
        records.push_back({.item_4 = "2031000012", .item_cglb = "2", .item_3 = rt::Value("软")});
        vemo9test::store_records(r, records);
        vemo9test::store_counter(r, "2031", "1", "110", 2, "2031000007");
        vemo9test::store_counter(r, "2031", "2", "110", 1, "2031000012");
        vemo9test::in_record_window(r, [&](Window& w) {
            answer_dialog(r, c.answer);
            r.d.at("w_vuzo").click("cb_add");
            auto& dw = grid(w);
            EXPECT_EQ(text(w, "ddlb_zblb"), c.category);
            EXPECT_EQ(text(w, "sle_year"), c.year);
            EXPECT_EQ(dw.row_count(), c.rows);
            EXPECT_EQ(var(w, "modified_table"), c.pending);
            if (!c.number) {
                EXPECT_EQ(number(w, "l_tag"), 0);
                return;
            }
            long row = dw.row_count();
            EXPECT_EQ(dw.get_item(row, "item_4").to_text(), c.number);
            EXPECT_EQ(dw.get_row(), row);
            EXPECT_EQ(dw.get_column_name(), "item_dqdm");
            EXPECT_EQ(number(w, "l_tag"), 2);
            EXPECT_EQ(number(w, "modified_row"), row);
            EXPECT_EQ(number(w, "pre_row"), row);
            EXPECT_EQ(var(w, "old_item4"), "");
            EXPECT_EQ(var(w, "oldcgmc"), "");
            EXPECT_EQ(w.var("rec_count").as_long(), row);
            std::string fixed;
            for (const char* col :
                 {"item_dqdm", "item_cglb", "item_sjdr", "item_sjdc", "item_110", "outcomebelong"})
                fixed += dw.get_item(row, col).to_text() + "|";
            EXPECT_EQ(fixed, std::string("110|") + c.answer->substr(0, 1) + "|1|0|0||");
            EXPECT_TRUE(dw.get_item(row, "item_9").is_null());
            EXPECT_TRUE(dw.get_item(row, "unit_code").is_null());
            EXPECT_EQ(states(w, {"cb_save", "cb_locate", "cb_bott", "cb_top", "cb_next", "cb_prior",
                                 "cb_sort", "cb_print", "cb_printzs", "cb_upyear"}),
                      "1000000000");
            EXPECT_EQ(w.control("rb_1").text_colour(), rt::ui::rgb(0, 0, 255));
            EXPECT_EQ(w.control("rb_jdzs").text_colour(), rt::ui::rgb(0, 0, 255));
            // The add stores nothing.
            EXPECT_EQ(r.value("SELECT count(*) FROM vemo").as_long(), 3);
        });
    }
}

TEST(RecordAdd, CompletingUnitAndUnitsEnteredHere) {
    FixedClock clock;
    {
        AppRun r;
        r.register_as("2");
        vemo9test::in_record_window(r, [&](Window& w) {
            answer_dialog(r, "1%2031");
            r.d.at("w_vuzo").click("cb_add");
            auto& dw = grid(w);
            EXPECT_EQ(dw.get_item(1, "item_9").to_text(),
                      r.value("SELECT unit_name FROM userid").to_text());
            EXPECT_EQ(dw.get_item(1, "item_4").to_text(), "2031000001");
        });
    }
    AppRun r;
    management_with_unit(r);
    vemo9test::in_record_window(r, [&](Window& w) {
        answer_dialog(r, "1%2031");
        r.d.at("w_vuzo").click("cb_add");
        EXPECT_EQ(grid(w).get_item(1, "unit_code").to_text(), "110");
        EXPECT_TRUE(grid(w).get_item(1, "item_9").is_null());
    });
}

TEST(RecordAdd, Refusals) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2031", 3));
    vemo9test::store_counter(r, "2031", "1", "110", 3, "2031999999");
    vemo9test::in_record_window(r, [&](Window& w) {
        auto on = r.d.at("w_vuzo");
        // Sections pending on row 3.
        w.set_var("modified_table", "第一完成单位情况,成果完成人员名单, ");
        w.set_var("modified_row", 3);
        r.d.expect_box({"系统提示",
                        "第3行第一完成单位情况,成果完成人员名单, "
                        "尚未输入！请输入完成后再加入新一条！"});
        on.click("cb_add");
        EXPECT_EQ(grid(w).get_row(), 3);
        w.set_var("modified_table", " ");
        // The serials of the year are used up.
        answer_dialog(r, "1%2031");
        r.d.expect_box({"系统提示", "本年度该单位的系统登记号已用完，不能再编号！"});
        on.click("cb_add");
        EXPECT_EQ(grid(w).row_count(), 3);
        EXPECT_EQ(number(w, "l_tag"), 0);
        // An unsaved edit whose save is refused ends the add silently.
        rt::dw::DataWindowActions list(on, "dw_vuzo");
        list.type(1, "item_3", "成果2");
        list.tab();
        r.d.expect_box({"系统提示", "所输入的成果名称库中已经存在，请重新修改！"});
        w.control<rt::ui::CommandButton>("cb_add").clicked.trigger();
        EXPECT_EQ(grid(w).row_count(), 3);
        EXPECT_EQ(number(w, "l_tag"), 1);
    });
}

// A unit picked and not saved leaves the add on: the add saves it first.
TEST(RecordAdd, AnUnsavedPickIsSavedFirst) {
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::store_records(r, records_of("2031", 1));
    vemo9test::count_records(r);
    r.sql(
        "INSERT INTO unit (unitcode, item_9, item_38, unitlevel) "
        "VALUES ('1100000001', '甲研究所', '100081', '1')");
    vemo9test::in_record_window(r, [&](Window& w) {
        r.d.expect_window("w_selectunit",
                          [](Window& p) { p.close_with_return(rt::ui::Parm("1100000001")); });
        rt::dw::DataWindowActions(r.d.at("w_vuzo"), "dw_vuzo").click(1, "item_9a");
        EXPECT_EQ(number(w, "l_tag"), 1);
        EXPECT_TRUE(enabled(w, "cb_add"));
        r.d.expect_box({"系统信息", "数据存盘成功!"});
        answer_dialog(r, "1%2031");
        r.d.at("w_vuzo").click("cb_add");
        EXPECT_EQ(r.value("SELECT item_9 || '/' || item_38 FROM vemo").to_text(),
                  "甲研究所/100081");
        EXPECT_EQ(grid(w).row_count(), 2);
        EXPECT_EQ(grid(w).get_item(2, "item_4").to_text(), "2031000002");
        EXPECT_EQ(number(w, "l_tag"), 2);
    });
}

}  // namespace
