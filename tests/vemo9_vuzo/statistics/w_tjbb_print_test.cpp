// The statistics window's print: the chosen page through the print-options dialog, whose
// answer becomes the job's copies, collation, pages and print file; a cancel prints nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/edit_mask.h"
#include "runtime/ui/controls/radio_button.h"
#include "tests/support/statistics.h"

namespace {

using rt::dw::DataWindowControl;
using rt::ui::DriverActions;
using rt::ui::Window;
using vemo9test::AppRun;

// "<where> <page numbers of the sheets>" of the run's last job; "none" when there is none.
std::string last_job(AppRun& r, std::size_t before) {
    if (r.d.printed().size() == before) return "none";
    const auto& job = r.d.printed().back();
    std::string s = job.file.empty() ? job.printer : job.file.lexically_relative(r.dir).string();
    for (std::size_t i = 0; i < job.sheets.size(); ++i)
        s += (i == 0 ? " " : ",") + std::to_string(job.sheets[i].page->number);
    return s;
}

void choose_pages(Window& dialog, const char* code) {
    auto& dw = dialog.control<DataWindowControl>("dw_1");
    dw.user_click(1, "p_rangeinclude");
    ASSERT_TRUE(dw.user_choose(code));
}

TEST(StatisticsPrint, TheDialogsAnswerBecomesTheJob) {
    struct Case {
        const char* name;
        std::function<void(DriverActions&, Window&)> work;
        std::string job;
    };
    const std::string printer = rt::ui::TestDriver::default_printer;
    const std::string all = " 1,2,3,4,5,6";
    const Case cases[] = {
        {"Enter at once", [](DriverActions& a, Window&) { a.enter(); }, printer + all},
        {"打印到文件 ticked and kept",
         [](DriverActions& a, Window& w) {
             a.click("cbx_filename");
             EXPECT_EQ(a.text("sle_filename"), "report1.prn    ");
             EXPECT_TRUE(w.control("sle_filename").visible());
             a.click("cb_print");
         },
         "report1.prn" + all},
        {"打印到文件 ticked and cleared",
         [](DriverActions& a, Window& w) {
             a.click("cbx_filename");
             a.click("cbx_filename");
             EXPECT_FALSE(w.control("sle_filename").visible());
             a.click("cb_print");
         },
         printer + all},
        {"another file name",
         [](DriverActions& a, Window&) {
             a.click("cbx_filename");
             a.type("sle_filename", " 表1.pdf ");
             a.click("cb_print");
         },
         "表1.pdf" + all},
        {"a range",
         [](DriverActions& a, Window& w) {
             a.click("rb_range");
             EXPECT_TRUE(w.control<rt::ui::RadioButton>("rb_range").checked());
             EXPECT_FALSE(w.control<rt::ui::RadioButton>("rb_all").checked());
             a.type("sle_range", "2-3");
             a.click("cb_print");
         },
         printer + " 2,3"},
        {"a range, then 所有页",
         [](DriverActions& a, Window&) {
             a.type("sle_range", "2-3");
             a.click("rb_all");
             EXPECT_EQ(a.text("sle_range"), "2-3");
             a.click("cb_print");
         },
         printer + all},
        {"even pages",
         [](DriverActions& a, Window& w) {
             choose_pages(w, "1");
             a.click("cb_print");
         },
         printer + " 2,4,6"},
        {"odd pages of a range",
         [](DriverActions& a, Window& w) {
             a.type("sle_range", "2-6");
             choose_pages(w, "2");
             a.click("cb_print");
         },
         printer + " 3,5"},
        {"two copies collated",
         [](DriverActions& a, Window&) {
             a.type("em_copies", "2");
             a.click("cbx_collate");
             a.click("cb_print");
         },
         printer + all + "," + all.substr(1)},
        {"two copies, 校勘拷贝 ticked and cleared",
         [](DriverActions& a, Window&) {
             a.type("em_copies", "2");
             a.click("cbx_collate");
             a.click("cbx_collate");
             a.click("cb_print");
         },
         printer + " 1,1,2,2,3,3,4,4,5,5,6,6"},
        {"an emptied copies box",
         [](DriverActions& a, Window&) {
             a.type("em_copies", "");
             a.click("cb_print");
         },
         printer + all},
        {"the printer set-up",
         [](DriverActions& a, Window&) {
             a.click("cb_2");
             EXPECT_EQ(a.text("st_printer"), "HP LaserJet");
             a.enter();
         },
         "HP LaserJet" + all},
        {"取消", [](DriverActions& a, Window&) { a.click("cb_cancel"); }, "none"},
        {"Esc", [](DriverActions& a, Window&) { a.esc(); }, "none"},
        {"the close box", [](DriverActions& a, Window&) { a.close_box(); }, "none"},
        {"0 copies",
         [](DriverActions& a, Window&) {
             a.type("em_copies", "0");
             a.click("cb_print");
         },
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        r.register_as("1");
        vemo9test::store_template(r, 120);
        vemo9test::store_years(r, {"2017"});
        vemo9test::store_report(r, "2017", 120);
        if (std::string(c.name) == "the printer set-up") r.d.expect_print_setup("HP LaserJet");
        vemo9test::in_statistics_window(r, [&](Window& w) {
            r.d.at("w_tjbb").click("rb_b1");
            r.d.expect_window("w_print_page", [&](Window& dialog) {
                auto a = r.d.at("w_print_page");
                c.work(a, dialog);
            });
            r.d.at("w_tjbb").click("cb_print");
            EXPECT_EQ(last_job(r, 0), c.job);
            auto& pr1 = w.control<DataWindowControl>("dw_pr1");
            EXPECT_EQ(pr1.row_count(), 84);
            if (c.job != "none") {
                EXPECT_EQ(pr1.print_settings().orientation, 1);
            }
        });
    }
}

TEST(StatisticsPrint, TheDialogOpensOnItsDefaults) {
    AppRun r;
    r.register_as("1");
    vemo9test::store_template(r, 2);
    vemo9test::store_years(r, {"2017"});
    vemo9test::store_report(r, "2017", 2);
    vemo9test::in_statistics_window(r, [&](Window&) {
        r.d.expect_window("w_print_page", [&](Window& w) {
            auto a = r.d.at("w_print_page");
            EXPECT_EQ(w.title(), "打印");
            EXPECT_EQ(a.text("st_printer"), rt::ui::TestDriver::default_printer);
            EXPECT_EQ(a.text("em_copies"), "1");
            auto& copies = w.control<rt::ui::EditMask>("em_copies");
            EXPECT_EQ(copies.mask(), "#####");
            EXPECT_TRUE(copies.spin());
            copies.user_spin(-3);
            EXPECT_EQ(copies.text(), "1");
            EXPECT_EQ(w.control<DataWindowControl>("dw_1").display_text(1, "p_rangeinclude"),
                      "打印所有选择的页");
            EXPECT_TRUE(w.control<rt::ui::RadioButton>("rb_all").checked());
            EXPECT_FALSE(w.control("sle_filename").visible());
            EXPECT_TRUE(w.control<rt::ui::CommandButton>("cb_print").default_button());
            EXPECT_TRUE(w.control<rt::ui::CommandButton>("cb_cancel").cancel_button());
            a.click("cb_cancel");
        });
        r.d.at("w_tjbb").click("cb_print");
    });
    EXPECT_TRUE(r.d.printed().empty());
}

TEST(StatisticsPrint, AMalformedRangeIsToldOnceAndPrintsNothing) {
    AppRun r;
    r.register_as("1");
    vemo9test::store_template(r, 120);
    vemo9test::store_years(r, {"2017"});
    vemo9test::store_report(r, "2017", 120);
    vemo9test::in_statistics_window(r, [&](Window&) {
        r.d.expect_window("w_print_page", [&](Window&) {
            auto a = r.d.at("w_print_page");
            a.type("sle_range", "x-");
            a.click("cb_print");
        });
        r.d.expect_box({"统计报表", "打印失败：页范围“x-”无效", rt::ui::Icon::Exclamation});
        r.d.at("w_tjbb").click("cb_print");
    });
    EXPECT_TRUE(r.d.printed().empty());
}

}  // namespace
