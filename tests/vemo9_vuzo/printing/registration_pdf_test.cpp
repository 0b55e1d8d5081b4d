// Pages 1 to 4 and 8 of a category "1" record printed into one PDF by the front end: the
// Chinese texts come back from pdftotext in reading order, the nested patent and unit lists
// and the ticks included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>

#include "qt/pictures.h"
#include "qt/print/print_device.h"
#include "runtime/print/job.h"
#include "tests/vemo9_vuzo/printing/print_window_fixture.h"

using namespace printingtest;

namespace {

std::optional<std::string> pdftotext(const std::filesystem::path& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return std::nullopt;
    return p.readAllStandardOutput().toStdString();
}

// Whether the texts appear in `all` in this order.
testing::AssertionResult in_order(const std::string& all, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const auto& t : texts) {
        std::size_t found = all.find(t, at);
        if (found == std::string::npos)
            return testing::AssertionFailure() << "“" << t << "” not found after offset " << at;
        at = found + t.size();
    }
    return testing::AssertionSuccess();
}

void start_qt() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "registration_pdf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

std::optional<int> pdf_pages(const std::filesystem::path& pdf) {
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(pdf.string())});
    if (!p.waitForStarted() || !p.waitForFinished(30000)) return std::nullopt;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return std::nullopt;
}

}  // namespace

TEST(RegistrationPdf, PagesOfAnAppliedRecordReadBackInOrder) {
    start_qt();
    Pages p;
    p.store_records();
    if (!pdftotext(p.r.dir / "none.pdf")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    rt::print::Job job;
    std::vector<std::unique_ptr<rt::dw::DataWindow>> pages;
    for (const char* page :
         {"d_djbnew_pr1", "d_djbnew_pr2", "d_djbnew_pr3", "d_djbnew_pr4", "d_djbnew_pr8"}) {
        pages.push_back(p.page(page, applied));
        auto one = rt::print::make_job(*pages.back());
        job.sheets.insert(job.sheets.end(), one.sheets.begin(), one.sheets.end());
    }
    job.name = "科技成果登记表";
    job.file = p.r.dir / "登记表.pdf";
    qtfront::Pictures pictures{p.r.dir};
    auto status = qtfront::print::print_job(job, pictures);
    ASSERT_TRUE(status.ok()) << status.message;
    std::string all = pdftotext(job.file).value_or("");
    EXPECT_TRUE(in_order(
        all, {"CG002", "科技成果登记表", "（应用技术类科技成果）", "成果名称:", "高效节能换热器",
              "研究起始日期:", "2004 年 05 月", "中华人民共和国衡川部制定"}));
    EXPECT_TRUE(
        in_order(all, {"\f", "应用技术类科技成果", "一、成果概况", "1.成果名称", "3.成果体现形式",
                       "√", "新技术", "12.成果应用行业", "二、立项情况", "地方投入"}));
    EXPECT_TRUE(
        in_order(all, {"\f", "三、评价情况", "5.已授权专利情况", "ZL201510000001.1", "一种换热管",
                       "6.已授理专利情况", "201610000002.2", "五、成果转移转化情况"}));
    EXPECT_TRUE(in_order(all, {"\f", "六、成果转化需求", "七、成果完成单位情况", "北京热工研究所",
                               "成果合作完成单位情况", "合作单位1", "合作单位2", "单位负责人："}));
    EXPECT_TRUE(in_order(all, {"\f", "成果简介（不少于500字，不超过2000字）", "填报内容要求：",
                               "本成果研制了一种高效节能换热器。"}));
}

// 所有页 to the PDF file chosen in the printer set-up: the seven jobs of the window go to that
// file together, one PDF with every sheet of every page, and then 打印完成！.
TEST(RegistrationPdf, EveryPageToTheFileChosenInTheSetUpMakesOnePdf) {
    start_qt();
    std::filesystem::path pdf;
    std::size_t sheets = 0;
    in_print_window("w_vemo_print", "3", [&](Pages& p, rt::ui::Window&) {
        pdf = p.r.dir / "登记表.pdf";
        auto d = p.r.d.at("w_vemo_print");
        p.r.d.expect_print_setup_file(pdf);
        d.click("cb_2");
        p.r.d.expect_box({"系统提示", "打印完成！"});
        d.click("cb_print");
        ASSERT_EQ(p.r.d.printed().size(), 7u);
        for (const auto& job : p.r.d.printed())
            EXPECT_EQ(job.file, pdf);
        // Each job carries the sheets of the jobs before it to the same file.
        const rt::print::Job& all = p.r.d.printed().back();
        sheets = all.sheets.size();
        qtfront::Pictures pictures{p.r.dir};
        auto status = qtfront::print::print_job(all, pictures);
        ASSERT_TRUE(status.ok()) << status.message;
        auto text = pdftotext(pdf);
        if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        EXPECT_TRUE(
            in_order(*text, {"（基础理论、软科学类科技成果）", "\f", "基础理论、软科学类科技成果",
                             "\f", "三、评价情况", "\f", "成果完成人员名单", "赵六"}));
        EXPECT_EQ(pdf_pages(pdf), static_cast<int>(sheets));
    });
    EXPECT_GE(sheets, 7u);
}
