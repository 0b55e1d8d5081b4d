// The cross-table printed into a file from its window and written by Qt's print support: the
// pages read back with pdftotext, each with the table's title, its headings and its page line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "qt/pictures.h"
#include "qt/print/print_device.h"
#include "tests/vemo9_vuzo/query/cross_tab_fixture.h"

using testing::HasSubstr;
using testing::Not;

namespace {

using namespace crosstab;

std::optional<std::string> pdftotext(const QStringList& args) {
    QProcess p;
    p.start("pdftotext", args);
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return std::nullopt;
    return p.readAllStandardOutput().toStdString();
}

TEST(CrossTabPdf, EveryPageHasTheTitleHeadingsAndPageLine) {
    if (!pdftotext({"-v"})) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    AppRun r;
    qtfront::Pictures pictures{r.dir};
    with_levels_table(r, 100, [&](Window&) {
        r.d.expect_window("w_print_page", [&](Window&) {
            auto a = r.d.at("w_print_page");
            a.click("cbx_filename");
            a.type("sle_filename", "交叉表.pdf");
            a.click("cb_print");
        });
        r.d.at("w_query_tj").click("cb_print");
    });
    ASSERT_EQ(r.d.printed().size(), 1u);
    const auto& job = r.d.printed().back();
    ASSERT_EQ(job.file, r.dir / "交叉表.pdf");
    auto status = qtfront::print::print_job(job, pictures);
    ASSERT_TRUE(status.ok()) << status.message;

    std::string all =
        pdftotext({"-layout", QString::fromStdString(job.file.string()), "-"}).value_or("");
    std::vector<std::string> pages;
    for (std::size_t start = 0, feed; (feed = all.find('\f', start)) != std::string::npos;
         start = feed + 1)
        pages.push_back(all.substr(start, feed - start));
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_THAT(pages[p], HasSubstr("阶段按水平分类统计"));
        EXPECT_THAT(pages[p], HasSubstr("初期"));
        EXPECT_THAT(pages[p], HasSubstr("第 " + std::to_string(p + 1) + " 页，共 3页"));
    }
    // The rows in the text order of their codes: 1, 10, 100, 11, ..., 99.
    EXPECT_THAT(pages[0], HasSubstr("水平100 "));
    EXPECT_THAT(pages[0], Not(HasSubstr("水平99 ")));
    EXPECT_THAT(pages[2], HasSubstr("水平99 "));
}

}  // namespace
