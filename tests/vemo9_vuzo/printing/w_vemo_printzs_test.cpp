// The evaluation-certificate print window and its pages: page names by category, posted
// page loads against the registration form's triggered one, what the pages print for a record
// and for the blank form, the academicians' titles, and printing every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/print/layout.h"
#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/radio_button.h"
#include "tests/vemo9_vuzo/printing/print_window_fixture.h"

namespace {

using namespace printingtest;
using rt::ui::Window;

// Shows page n of the certificate in the open window and answers what its sheets print.
std::vector<std::string> certificate_page(Pages& p, Window& w, long n,
                                          std::size_t* sheets = nullptr) {
    auto d = p.r.d.at("w_vemo_printzs");
    // Page 10 needs its own way in: the route below would have to set the counter to 11, past the
    // last page.
    if (n == 10) {
        d.click("cb_end");
    } else {
        // Puts the counter one page too far and steps back, so the window's own code loads page n:
        // for n = 8 the counter goes to 9 and cb_prior1 brings it to 8. This reaches a page in one
        // click from wherever the window stands.
        w.set_var("l_pages", rt::Value(std::int64_t{n + 1}));
        d.click("cb_prior1");
    }
    // The expected name has no suffix, so for categories 2 and 3 this helper suits pages 2 to 10
    // but not the cover, which is d_jdzs_pr1_jcll there.
    EXPECT_EQ(dw_1(w).data_object(), "d_jdzs_pr" + std::to_string(n));
    auto doc = rt::print::lay_out(dw_1(w));
    if (sheets) *sheets = doc.pages.size();
    return texts(doc.pages);
}

}  // namespace

TEST(CertificatePrintWindow, FirstPageByCategoryAndTenPages) {
    struct Case {
        const char* cglb;
        bool blank;
        const char* first;
    };
    // Only the cover depends on the category. The pages that follow carry the same names for all
    // three, which is why a case lists just its first page.
    for (const Case& c : {Case{"1", false, "d_jdzs_pr1"}, Case{"3", false, "d_jdzs_pr1_jcll"},
                          Case{"2", true, "d_jdzs_pr1_jcll"}}) {
        SCOPED_TRACE(c.cglb);
        in_print_window("w_vemo_printzs", c.cglb, [&](Pages& p, Window& w) {
            auto d = p.r.d.at("w_vemo_printzs");
            EXPECT_EQ(w.title(), "打印科技成果鉴定证书");
            EXPECT_EQ(w.control("gb_1").text(), "共10页, 请选择打印范围：");
            EXPECT_EQ(w.control<rt::ui::CheckBox>("cbx_blank").checked(), c.blank);
            EXPECT_EQ(dw_1(w).data_object(), c.first);
            EXPECT_EQ(dw_1(w).row_count(), 1);
            // Holds the nine pages after the cover, so front() is page 2 and back() is page 10.
            std::vector<std::string> seen;
            for (int i = 2; i <= 10; ++i) {
                d.click("cb_next");
                seen.push_back(dw_1(w).data_object());
            }
            EXPECT_EQ(seen.front(), "d_jdzs_pr2");
            EXPECT_EQ(seen.back(), "d_jdzs_pr10");
            p.r.d.expect_box({"提示", "已到最后一页！"});
            d.click("cb_next");
            d.click("cb_first");
            EXPECT_EQ(dw_1(w).data_object(), c.first);
        });
    }
}

// Inside one event-loop step the certificate's 下一页 has only posted its page load, the
// registration form's has run it; two steps' worth of 下一页 end on page 3 in both.
TEST(CertificatePrintWindow, NextPostsThePageLoadWhereTheFormTriggersIt) {
    struct Case {
        const char* cls;
        const char* page1;
        const char* page2;
        const char* page3;
    };
    // The third value is the page shown right after the first click. For the certificate it is
    // still page 1, as its load is waiting in the queue; the form already shows page 2.
    for (const Case& c : {Case{"w_vemo_printzs", "d_jdzs_pr1", "d_jdzs_pr1", "d_jdzs_pr3"},
                          Case{"w_vemo_print", "d_djbnew_pr1", "d_djbnew_pr2", "d_djbnew_pr3"}}) {
        SCOPED_TRACE(c.cls);
        in_print_window(c.cls, "1", [&](Pages& p, Window& w) {
            auto& next = w.control<rt::ui::CommandButton>("cb_next");
            // Both clicks are triggered inside one user action. With d.click each would be a step
            // of its own, and the posted load would have run before the page could be checked.
            p.r.s.user_action([&] {
                next.clicked.trigger();
                EXPECT_EQ(dw_1(w).data_object(), c.page2);
                EXPECT_TRUE(next.enabled());
                next.clicked.trigger();
            });
            // Once the action has ended the posted loads have run too, so the page shown and the
            // counter agree again.
            EXPECT_EQ(dw_1(w).data_object(), c.page3);
            EXPECT_EQ(w.var("l_pages").as_long(), 3);
        });
    }
}

TEST(CertificatePages, RecordPagesPrintTheirTextsAndLists) {
    in_print_window("w_vemo_printzs", "1", [&](Pages& p, Window& w) {
        auto cover = texts(rt::print::lay_out(dw_1(w)).pages);
        for (const char* t : {"科学技术成果评价证书", "成果名称:", "高效节能换热器",
                              "评 价  日 期:", "（盖章）", "北京热工研究所"})
            EXPECT_TRUE(shows(cover, t)) << t;
        auto page2 = certificate_page(p, w, 2);
        EXPECT_TRUE(shows(page2, "简要技术说明及主要技术性能指标"));
        EXPECT_TRUE(shows(page2, "本成果研制了一种高效节能换热器。"));
        EXPECT_TRUE(shows(page2, "1"));
        // The list numbers the record's own unit 1, so the two cooperating units have to appear as
        // 2 and 3.
        auto page8 = certificate_page(p, w, 8);
        for (const char* t :
             {"科  技  成  果  完  成  单  位  情  况", "北京热工研究所", "北京市海淀区学院路1号",
              "独立科研机构", "合作单位1", "合作单位2", "2", "3"})
            EXPECT_TRUE(shows(page8, t)) << t;
        auto page9 = certificate_page(p, w, 9);
        EXPECT_TRUE(shows(page9, "主   要   研   制   人   员    名   单"));
        EXPECT_TRUE(shows(page9, "中国工程院院士"));  // stored "b"
        EXPECT_TRUE(shows(page9, "女"));
        auto page10 = certificate_page(p, w, 10);
        EXPECT_TRUE(shows(page10, "中国科学院院士"));  // stored "a"
        // The texts come in the order of the laid-out items, so comparing the two positions
        // compares the order of the persons on the page.
        auto first = std::find(page10.begin(), page10.end(), "孙一");
        auto second = std::find(page10.begin(), page10.end(), "钱二");
        EXPECT_LT(first, second);  // by 序号
    });
    in_print_window("w_vemo_printzs", "3", [&](Pages& p, Window& w) {
        auto cover = texts(rt::print::lay_out(dw_1(w)).pages);
        // This label has a single blank in the middle where the category 1 cover has two, which
        // tells the two covers apart.
        EXPECT_TRUE(shows(cover, "评 价 日 期:"));
        (void)p;
    });
}

TEST(CertificatePages, BlankFormAndLongTexts) {
    in_print_window("w_vemo_printzs", "2", [&](Pages& p, Window& w) {
        // With no record the list of units still prints one empty numbered line: a "1" appears and
        // a "2" does not.
        auto page8 = certificate_page(p, w, 8);
        EXPECT_TRUE(shows(page8, "1"));
        EXPECT_FALSE(shows(page8, "2"));
        for (long n : {9L, 10L}) {
            // Called for the navigation and its page check; the returned texts are not needed, as
            // the row count is read from the window.
            certificate_page(p, w, n);
            EXPECT_EQ(dw_1(w).row_count(), 1);
        }
        auto page7 = certificate_page(p, w, 7);
        EXPECT_TRUE(shows(page7, "主管领导签字："));
    });
    // From here on the pages are retrieved directly, without a print window, because the stored
    // record has to be changed before it is read.
    Pages p;
    p.store_records();
    // 6000 characters are more than one sheet takes, so the text must run on to at least a second
    // sheet.
    p.sql("UPDATE vemo SET item_13_1 = ?", {std::string(6000, 'x')});
    // Removes the cooperating units while the vemo record stays, so page 8 must print without the
    // unit names it showed for the full record.
    p.sql("DELETE FROM cgwcdw");
    auto dw = p.page("d_jdzs_pr2", applied);
    EXPECT_GE(rt::print::lay_out(*dw).pages.size(), 2u);
    auto page8 = texts(rt::print::lay_out(*p.page("d_jdzs_pr8", applied)).pages);
    EXPECT_FALSE(shows(page8, "合作单位1"));
}

TEST(CertificatePrintWindow, PrintsEveryPage) {
    in_print_window("w_vemo_printzs", "3", [&](Pages& p, Window& w) {
        auto& loads = record_loads(w);
        p.r.d.expect_box({"系统提示", "打印完成！"});
        p.r.d.at("w_vemo_printzs").click("cb_print");
        EXPECT_EQ(p.r.d.printed().size(), 10u);
        ASSERT_EQ(loads.size(), 10u);
        // Printing picks its pages as navigation does: the cover with the suffix of category 3
        // first, then the shared pages up to page 10.
        EXPECT_EQ(loads.front(), "d_jdzs_pr1_jcll");
        EXPECT_EQ(loads.back(), "d_jdzs_pr10");
    });
}
