// The statistics report printed into a file from its window and written by Qt's print support:
// the pages of Table 1, Table 2 and the cover read back with pdftotext and pdfinfo.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "qt/pictures.h"
#include "qt/print/print_device.h"
#include "runtime/ui/window.h"
#include "tests/support/statistics.h"

using testing::HasSubstr;
using testing::Not;

namespace {

std::optional<std::string> poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return std::nullopt;
    return p.readAllStandardOutput().toStdString();
}

class StatisticsPdf : public testing::Test {
  protected:
    void SetUp() override {
        if (!poppler("pdfinfo", {"-v"}) || !poppler("pdftotext", {"-v"}))
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
        r.register_as("1");
        vemo9test::store_template(r, 120);
        vemo9test::store_years(r, {"2017"});
        vemo9test::store_report(r, "2017", 120);
    }
    // Prints the page chosen by `radio` into "report1.prn" of the application directory with
    // the range typed in the dialog, and writes the job as Qt prints it.
    std::filesystem::path print(const char* radio, const std::string& range = "") {
        std::size_t before = r.d.printed().size();
        vemo9test::in_statistics_window(r, [&](rt::ui::Window&) {
            r.d.at("w_tjbb").click(radio);
            r.d.expect_window("w_print_page", [&](rt::ui::Window&) {
                auto a = r.d.at("w_print_page");
                a.click("cbx_filename");
                if (!range.empty()) a.type("sle_range", range);
                a.click("cb_print");
            });
            r.d.at("w_tjbb").click("cb_print");
        });
        auto file = r.dir / "report1.prn";
        std::filesystem::remove(file);
        if (r.d.printed().size() == before) return file;
        const auto& job = r.d.printed().back();
        EXPECT_EQ(job.file, file);
        auto status = qtfront::print::print_job(job, pictures);
        EXPECT_TRUE(status.ok()) << status.message;
        return file;
    }
    // The text of each page.
    std::vector<std::string> pages(const std::filesystem::path& pdf) {
        std::string all =
            poppler("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"})
                .value_or("");
        std::vector<std::string> out;
        for (std::size_t start = 0, feed; (feed = all.find('\f', start)) != std::string::npos;
             start = feed + 1)
            out.push_back(all.substr(start, feed - start));
        return out;
    }
    std::string info(const std::filesystem::path& pdf) {
        return poppler("pdfinfo", {"-f", "1", "-l", "99", QString::fromStdString(pdf.string())})
            .value_or("");
    }
    // The pages (from 1) whose text holds `text`, as "6" or "1,2".
    std::string pages_with(const std::vector<std::string>& texts, const std::string& text) {
        std::string s;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].find(text) != std::string::npos)
                s += (s.empty() ? "" : ",") + std::to_string(i + 1);
        return s;
    }

    vemo9test::AppRun r;
    qtfront::Pictures pictures{r.dir};
};

TEST_F(StatisticsPdf, TableOnePrintsSixLandscapePagesSignedOnTheLast) {
    auto file = print("rb_b1");
    auto texts = pages(file);
    ASSERT_EQ(texts.size(), 6u);
    for (int p = 1; p <= 6; ++p)
        EXPECT_THAT(info(file),
                    HasSubstr("Page    " + std::to_string(p) + " size:  842 x 595 pts"));
    EXPECT_EQ(pages_with(texts, "统计负责人："), "6");
    EXPECT_EQ(pages_with(texts, "全国科技成果统计汇总表"), "1,2,3,4,5,6");
    EXPECT_THAT(texts[0], HasSubstr("项目1 "));
    EXPECT_THAT(texts[5], HasSubstr("项目84"));
    EXPECT_THAT(texts[5], Not(HasSubstr("项目85")));

    texts = pages(print("rb_b1", "2-3"));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], HasSubstr("项目15"));
    EXPECT_EQ(pages_with(texts, "统计负责人："), "");
}

TEST_F(StatisticsPdf, TableTwoSignsOnItsLastPageAndTheCoverIsOnePage) {
    auto texts = pages(print("rb_b2"));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(pages_with(texts, "单位负责人："), "3");
    EXPECT_EQ(pages_with(texts, "填表人："), "3");
    EXPECT_EQ(pages_with(texts, "全国应用技术成果统计汇总表"), "1,2,3");
    EXPECT_THAT(texts[0], HasSubstr("项目85"));

    auto cover = print("rb_1");
    texts = pages(cover);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(info(cover), HasSubstr("Page    1 size:  842 x 595 pts"));
    EXPECT_THAT(texts[0], HasSubstr("中华人民共和国衡川部制定"));
}

TEST_F(StatisticsPdf, AMalformedRangeIsToldAndWritesNoFile) {
    r.d.expect_box({"统计报表", "打印失败：页范围“x-”无效", rt::ui::Icon::Exclamation});
    auto file = print("rb_b1", "x-");
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
