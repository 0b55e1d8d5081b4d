// The printed pages of the report's two tables and of its cover.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/dw/datawindow.h"
#include "runtime/print/layout.h"
#include "tests/support/statistics.h"
#include "vemo9_vuzo/library.h"

namespace {

using rt::print::Document;
using rt::print::Page;

// A store of the object with `rows` report rows of 2017.
std::unique_ptr<rt::dw::DataStore> report(const char* object, int rows) {
    vemo9_vuzo::load();
    auto ds = std::make_unique<rt::dw::DataStore>(object);
    for (int n = 1; n <= rows; ++n) {
        long row = ds->insert_row(0);
        ds->set_item(row, "xmmc", rt::Value("项目" + std::to_string(n)));
        ds->set_item(row, "year", rt::Value("2017"));
        ds->set_item(row, "xh", rt::Value(vemo9test::report_xh(n)));
    }
    return ds;
}

// The texts of a page.
bool shows(const Page& page, const std::string& text) {
    for (const auto& item : page.items)
        if (item.kind == rt::print::Item::Kind::Text && item.text == text) return true;
    return false;
}
// The pages (1-based) that show the text, as "6" or "2,3".
std::string pages_with(const Document& doc, const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i < doc.pages.size(); ++i)
        if (shows(doc.pages[i], text)) s += (s.empty() ? "" : ",") + std::to_string(i + 1);
    return s;
}

TEST(ReportLayout, TableOnePrintsItsEightyFourRowsOnSixLandscapePages) {
    auto ds = report("d_tj_report_result", 84);
    Document doc = rt::print::lay_out(*ds);
    EXPECT_EQ(doc.paper.name, "A4");
    EXPECT_TRUE(doc.paper.landscape);
    ASSERT_EQ(doc.pages.size(), 6u);
    EXPECT_EQ(doc.pages[5].last_row, 84);
    EXPECT_EQ(pages_with(doc, "统计负责人："), "6");
    EXPECT_EQ(pages_with(doc, " 填表人："), "1,2,3,4,5,6");
    EXPECT_EQ(pages_with(doc, "2017"), "1,2,3,4,5,6");
    EXPECT_EQ(pages_with(doc, "年"), "1,2,3,4,5,6");
    EXPECT_EQ(pages_with(doc, std::string(86, ' ') + "表1 全国科技成果统计汇总表\n"),
              "1,2,3,4,5,6");
    EXPECT_EQ(pages_with(doc, "其他\nJB2790"), "1,2,3,4,5,6");
}

TEST(ReportLayout, TableTwoSignsOnItsLastPage) {
    for (int rows : {40, 3}) {
        SCOPED_TRACE(rows);
        auto ds = report("d_tj_report_pr_yy", rows);
        Document doc = rt::print::lay_out(*ds);
        EXPECT_TRUE(doc.paper.landscape);
        ASSERT_GE(doc.pages.size(), rows > 14 ? 2u : 1u);
        std::string last = std::to_string(doc.pages.size());
        EXPECT_EQ(pages_with(doc, "    单位负责人："), last);
        EXPECT_EQ(pages_with(doc, "填表人："), last);
        EXPECT_EQ(pages_with(doc, "统计负责人："), rows > 14 ? "1,2,3" : "1");
        EXPECT_EQ(pages_with(doc, "\n表2  全国应用技术成果统计汇总表").substr(0, 1), "1");
    }
}

TEST(ReportLayout, TheCoverIsOneLandscapePageWithTheNotice) {
    auto ds = report("d_tjb_pr", 1);
    Document doc = rt::print::lay_out(*ds);
    EXPECT_TRUE(doc.paper.landscape);
    ASSERT_EQ(doc.pages.size(), 1u);
    for (const char* text : {"全国科技成果统计汇总表", "中华人民共和国衡川部制定", "2017年",
                             "单 位 名称（盖章）:", "填　 表　 时　 间 :"})
        EXPECT_TRUE(shows(doc.pages[0], text)) << text;
    bool notice = false;
    for (const auto& item : doc.pages[0].items)
        notice = notice || item.text.starts_with("《中华人民共和国统计法》第七条规定：");
    EXPECT_TRUE(notice);
}

}  // namespace
