// The windows, the menu and the structure that nothing in the system opens, attaches or uses,
// worked directly.
#include <gtest/gtest.h>

#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/test_driver.h"
#include "tests/support/app_fixture.h"
#include "vemo9/maintenance/m_login.h"

using rt::ui::Window;
using vemo9test::AppRun;

TEST(UnopenedObjects, TheConditionLabelFollowsTheChosenButton) {
    AppRun r;
    r.d.expect_window("w_condition", [&](Window& w) {
        auto c = r.d.at("w_condition");
        EXPECT_EQ(w.kind(), rt::ui::WindowKind::Response);
        EXPECT_TRUE(dynamic_cast<rt::ui::RadioButton&>(w.control("rb_nf")).checked());
        EXPECT_EQ(c.text("st_2"), "年份:");
        const std::pair<const char*, const char*> clicks[] = {{"rb_sbdw", "申报单位:"},
                                                              {"rb_nf", "年份:"},
                                                              {"rb_ztfl", "中图分类号:"},
                                                              {"rb_yyhy", "应用行业:"}};
        for (const auto& [button, label] : clicks) {
            c.click(button);
            EXPECT_EQ(c.text("st_2"), label) << button;
            int checked = 0;
            for (const char* rb : {"rb_nf", "rb_ztfl", "rb_yyhy", "rb_sbdw"})
                checked += dynamic_cast<rt::ui::RadioButton&>(w.control(rb)).checked();
            EXPECT_EQ(checked, 1);
        }
        c.type("sle_1", "2010");
        EXPECT_EQ(c.text("st_2"), "应用行业:");
        c.close_box();
    });
    r.s.open("w_condition");
    EXPECT_FALSE(r.s.is_valid("w_condition"));
}

TEST(UnopenedObjects, TheButtonWindowDoesNothingAndTheMenuClosesTheLogin) {
    AppRun r;
    r.register_as("1");
    r.start();
    ASSERT_TRUE(r.s.is_valid("w_login"));
    r.s.open("w_sk");
    ASSERT_TRUE(r.s.is_valid("w_sk"));
    for (const char* cb : {"cb_1", "cb_2", "cb_3", "cb_4"})
        r.d.at("w_sk").click(cb);  // an unexpected box or window would fail the driver
    EXPECT_TRUE(r.s.is_valid("w_sk"));
    EXPECT_TRUE(r.s.is_valid("w_login"));

    r.s.open("w_mywin");
    Window& mywin = r.s.get("w_mywin");
    EXPECT_EQ(mywin.kind(), rt::ui::WindowKind::Main);
    vemo9::m_login menu(mywin);
    EXPECT_EQ(menu.m_2.toolbar_picture(), "Exit!");
    r.d.at("w_mywin").menu("m_2");
    EXPECT_FALSE(r.s.is_valid("w_login"));
    r.d.at("w_mywin").menu("m_2");  // with the login closed: nothing
    EXPECT_TRUE(r.s.is_valid("w_mywin"));
}

TEST(UnopenedObjects, TheConversionWritesTwentyDigitNumbersIntoTheApplicationDirectory) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    r.s.open("w_vemogmjj");
    auto& dw = dynamic_cast<rt::dw::DataWindowControl&>(r.s.get("w_vemogmjj").control("dw_1"));
    EXPECT_EQ(dw.row_count(), 0);  // nothing feeds it
    for (const char* id : {"7", "123456789012345678"}) {
        long row = dw.insert_row(0);
        dw.set_item(row, "rept_cgid", rt::Value(rt::Decimal::parse(id).value()));
    }
    r.d.at("w_vemogmjj").click("cb_1");
    EXPECT_EQ(Scratch::read(r.dir / "vemogmjj.txt"),
              "7\t00000000000000000007\r\n123456789012345678\t00123456789012345678\r\n");
    // No update table: the grid's changes are refused with the runtime's report.
    r.d.expect_box({"数据库错误", "数据窗口 d_vemogmjj 不能更新数据库", rt::ui::Icon::StopSign});
    r.d.at("w_vemogmjj").click("cb_2");
}
