// The registration-form print window opened from the record window: the pages of each
// category and the blank form, navigation and its messages, the zoom field, the range rules,
// the range rules of both print windows, and printing every page or stopping at a failed one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/radio_button.h"
#include "tests/vemo9_vuzo/printing/print_window_fixture.h"

using namespace printingtest;
using rt::ui::Window;

// Walks each category from the first page to the last with the navigation buttons and compares the
// sequence of data objects. Trying to go past either end must bring up a message and leave the
// page as it is.
TEST(RegistrationPrintWindow, PagesOfEachCategoryAndTheEndMessages) {
    struct Case {
        const char* cglb;
        bool blank;
        const char* group;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"1",
         false,
         "共8页, 请选择打印范围：",
         {"d_djbnew_pr1", "d_djbnew_pr2", "d_djbnew_pr3", "d_djbnew_pr4", "d_djbnew_pr5",
          "d_djbnew_pr6", "d_djbnew_pr7", "d_djbnew_pr8"}},
        {"3",
         false,
         "共7页, 请选择打印范围：",
         {"d_djbnew_pr1", "d_djbnew_pr2_jcll", "d_djbnew_pr3_jcll", "d_djbnew_pr4_jcll",
          "d_djbnew_pr5_jcll", "d_djbnew_pr6_jcll", "d_djbnew_pr7_jcll"}},
        // No record of category "2" is stored: the blank form.
        {"2",
         true,
         "共7页, 请选择打印范围：",
         {"d_djbnew_pr1", "d_djbnew_pr2_jcll", "d_djbnew_pr3_jcll", "d_djbnew_pr4_jcll",
          "d_djbnew_pr5_jcll", "d_djbnew_pr6_jcll", "d_djbnew_pr7_jcll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cglb);
        in_print_window("w_vemo_print", c.cglb, [&](Pages& p, Window& w) {
            auto d = p.r.d.at("w_vemo_print");
            EXPECT_EQ(w.title(), "打印科技成果登记表");
            EXPECT_EQ(w.control("gb_1").text(), c.group);
            EXPECT_EQ(w.control<rt::ui::CheckBox>("cbx_blank").checked(), c.blank);
            EXPECT_EQ(w.var("l_pages").as_long(), 1);
            // The suffix is set for categories 2 and 3, yet their page 1 is still the shared
            // d_djbnew_pr1; it takes effect from page 2 on.
            EXPECT_EQ(w.var("jcll").to_text(), std::string(c.cglb) == "1" ? "" : "_jcll");
            EXPECT_TRUE(dw_1(w).print_settings().preview);
            // The blank cover carries the category; a record's cover its own.
            ASSERT_EQ(dw_1(w).row_count(), 1);
            EXPECT_EQ(dw_1(w).get_item(1, "item_cglb").to_text(), c.cglb);
            p.r.d.expect_box({"提示", "已到第一页！"});
            d.click("cb_prior1");
            // The list starts with the page shown after the refused step back, so the comparison
            // below also proves that cb_prior1 did not move.
            std::vector<std::string> seen{dw_1(w).data_object()};
            for (std::size_t i = 1; i < c.pages.size(); ++i) {
                d.click("cb_next");
                seen.push_back(dw_1(w).data_object());
            }
            EXPECT_EQ(seen, c.pages);
            p.r.d.expect_box({"提示", "已到最后一页！"});
            d.click("cb_next");
            EXPECT_EQ(dw_1(w).data_object(), c.pages.back());
            d.click("cb_first");
            EXPECT_EQ(dw_1(w).data_object(), "d_djbnew_pr1");
        });
    }
}

TEST(RegistrationPrintWindow, TicksOnScreenBlankFormAndZoom) {
    in_print_window("w_vemo_print", "1", [&](Pages& p, Window& w) {
        auto d = p.r.d.at("w_vemo_print");
        d.click("cb_next");
        EXPECT_EQ(dw_1(w).get_item(1, "hydm10").to_text(), "√");
        d.type("sle_factor", "50");
        d.enter();
        EXPECT_EQ(dw_1(w).print_settings().preview_zoom, 50);
        // Moving on loads another data object into the same control, and the zoom typed on page 2
        // must survive that load.
        d.click("cb_next");
        EXPECT_EQ(dw_1(w).print_settings().preview_zoom, 50);
        EXPECT_EQ(dw_1(w).get_item(1, "zytj4").to_text(), "√");
        // No number, a number too small, one too large and a blank: each must leave the last
        // accepted zoom of 50 in force, without a message being expected.
        for (const char* ignored : {"abc", "5", "2000", " "}) {
            d.type("sle_factor", ignored);
            d.enter();
            EXPECT_EQ(dw_1(w).print_settings().preview_zoom, 50) << ignored;
        }
        // The blank form reloads the page shown without data and without ticks.
        d.click("cbx_blank");
        // The blank form still has one row, an inserted one; with no row at all there would be
        // nothing to read zytj4 from.
        ASSERT_EQ(dw_1(w).row_count(), 1);
        EXPECT_NE(dw_1(w).get_item(1, "zytj4").to_text(), "√");
    });
    in_print_window("w_vemo_print", "3", [&](Pages& p, Window& w) {
        p.r.d.at("w_vemo_print").click("cb_next");
        EXPECT_EQ(dw_1(w).data_object(), "d_djbnew_pr2_jcll");
        EXPECT_EQ(dw_1(w).get_item(1, "hydm1").to_text(), "√");
    });
}

TEST(PrintWindows, RangeRules) {
    const char* const refused = "输入范围超出了实际范围，或者起始范围大于终止范围!";
    const char* const form = "w_vemo_print";
    const char* const certificate = "w_vemo_printzs";
    struct Case {
        const char* cls;
        const char* from;
        const char* to;
        std::vector<std::string> pages;  // empty: refused
    };
    // An end left empty or given as 0 takes the value of the other end, so "0" to "2" prints page
    // 2 alone and "3" to "" page 3 alone. If both ends are empty or 0 the range is refused, as are
    // a negative start, a start above the end, text that is no number, and an end past the last
    // page: 9 on the form with its 8 pages, 12 on the certificate with its 10.
    const Case cases[] = {
        {form, "", "", {}},
        {form, "0", "2", {"d_djbnew_pr2"}},
        {form, "", "6", {"d_djbnew_pr6"}},
        {form, "3", "", {"d_djbnew_pr3"}},
        {form, "-1", "2", {}},
        {form, "5", "3", {}},
        {form, "2", "9", {}},
        {form, "x", "y", {}},
        {form, "8", "8", {"d_djbnew_pr8"}},
        {form, "3", "5", {"d_djbnew_pr3", "d_djbnew_pr4", "d_djbnew_pr5"}},
        {certificate, "0", "0", {}},
        {certificate, "9", "12", {}},
        {certificate, "10", "10", {"d_jdzs_pr10"}},
        {certificate, "3", "5", {"d_jdzs_pr3", "d_jdzs_pr4", "d_jdzs_pr5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.from + "/" + c.to);
        in_print_window(c.cls, "1", [&](Pages& p, Window& w) {
            auto d = p.r.d.at(c.cls);
            // Recording starts once the window is open, so the page load of the opening is not in
            // the list. The reference is taken before the click and read after it.
            auto& loads = record_loads(w);
            d.type("sle_range1", c.from);
            d.type("sle_range2", c.to);
            // The test never clicks this button: it must be on once the two range fields have been
            // typed in, even when the text typed is empty.
            EXPECT_TRUE(w.control<rt::ui::RadioButton>("rb_range").checked());
            if (c.pages.empty())
                p.r.d.expect_box({"输入范围错误！", refused});
            else
                p.r.d.expect_box({"系统提示", "打印完成！"});
            d.click("cb_print");
            // For a refused range the expected list is empty, so this and the next check also
            // prove that nothing was loaded or printed before the message.
            EXPECT_EQ(loads, c.pages);
            EXPECT_EQ(p.r.d.printed().size(), c.pages.size());
            if (c.pages.size() == 3) {
                // The page printed last stays shown; navigation goes on from page 1.
                EXPECT_EQ(dw_1(w).data_object(), c.pages.back());
                // Printing 3 to 5 loads pages without moving the navigation counter. It still
                // stands at 1, so the next click leads to page 2 and not to page 6.
                EXPECT_EQ(w.var("l_pages").as_long(), 1);
                d.click("cb_next");
                EXPECT_EQ(dw_1(w).data_object(),
                          std::string(c.cls) == form ? "d_djbnew_pr2" : "d_jdzs_pr2");
            }
        });
    }
}

TEST(RegistrationPrintWindow, PrintsEveryPageOrStopsAtAFailedOne) {
    in_print_window("w_vemo_print", "3", [&](Pages& p, Window& w) {
        auto d = p.r.d.at("w_vemo_print");
        auto& loads = record_loads(w);
        p.r.d.expect_box({"系统提示", "打印完成！"});
        // No range is typed here, so the click prints the whole form: seven pages for category 3,
        // each loaded once.
        d.click("cb_print");
        ASSERT_EQ(p.r.d.printed().size(), 7u);
        ASSERT_EQ(loads.size(), 7u);
        EXPECT_EQ(loads.back(), "d_djbnew_pr7_jcll");
        // The first failed page ends the loop, with the runtime's box and no completion.
        p.r.d.fail_prints("没有打印机");
        p.r.d.expect_box({"打印科技成果登记表", "打印失败：没有打印机", rt::ui::Icon::Exclamation});
        d.click("cb_print");
        // The list of printed pages is not cleared between the two runs. It stays at the 7 of the
        // first run because the failed page does not count as printed.
        EXPECT_EQ(p.r.d.printed().size(), 7u);
        // 7 loads from the first run plus 1: a page is loaded before it is printed, so the failing
        // first page still adds its load, and the six after it are never reached.
        EXPECT_EQ(loads.size(), 8u);
    });
}

TEST(RegistrationPrintWindow, WordExportControlsAndHiddenPreviewButtons) {
    in_print_window("w_vemo_print", "1", [&](Pages&, Window& w) {
        EXPECT_EQ(w.control("cb_word").text(), "生成word文档");
        EXPECT_FALSE(w.control("dw_2").visible());
        EXPECT_FALSE(w.control("cb_preview").visible());
    });
}
